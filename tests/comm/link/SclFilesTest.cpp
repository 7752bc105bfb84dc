// The ports' diagnostic files are the program's own: what a prober planted at a file's name
// (a link, a FIFO, a folder, another user's file) is neither written through, cut nor
// waited on; the write is refused as access denied.
#include "LinkTestSupport.h"
#include "PlantedName.h"
#include "comm/link/SclFiles.h"

#include <gtest/gtest.h>

namespace {
class APlantedDiagnosticFile : public ::testing::TestWithParam<PlantedName::Kind> {};

TEST_P(APlantedDiagnosticFile, IsRefusedAsAccessDeniedAndLeftAsItWas) {
  const ScopedSclFolder folder;
  const QString name = QStringLiteral("SCOMM-COM3.TRC");
  const PlantedName planted(folder.Path(), name, GetParam());
  EXPECT_EQ(WriteSclFile(name, false, QByteArray("trace")), -5);
  EXPECT_EQ(WriteSclFile(name, true, QByteArray("trace")), -5);
  EXPECT_TRUE(planted.Untouched());
}

INSTANTIATE_TEST_SUITE_P(Planted, APlantedDiagnosticFile, ::testing::ValuesIn(PlantedName::Kinds()),
                         &PlantedName::CaseName);

TEST(SclFiles, AFileOfItsOwnIsReplacedOrAppendedTo) {
  const ScopedSclFolder folder;
  const QString name = QStringLiteral("SCOMM-COM3.LOG");
  EXPECT_EQ(WriteSclFile(name, true, QByteArray("one\n")), 0);
  EXPECT_EQ(WriteSclFile(name, true, QByteArray("two\n")), 0);
  EXPECT_EQ(folder.Text(name), "one\ntwo\n");
  EXPECT_EQ(WriteSclFile(name, false, QByteArray("new\n")), 0);
  EXPECT_EQ(folder.Text(name), "new\n");
}
} // namespace
