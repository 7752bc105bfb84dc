// A poll saved on a disk without room: the save says that the disk is full and that nothing
// of the poll was stored, and no table is called damaged for it, neither the one that could
// not be made nor one that could not grow; once there is room the same work file is saved.
#include "model/ModelFixture.h"
#include "model/ScopedFullDisk.h"
#include "TestReports.h"

#include "platform/engine/EDBEngineError.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TTable.h"

#include <QFile>

namespace {
const QString kData = QString::fromLatin1(EngineConfig::kDataAlias);

QByteArray Header() { return QByteArray("\x10\x02\x01\x01", 4) + QByteArray(36, '\0'); }
// A block of a hundred 4-byte values, the most a block of the test report holds.
QByteArray HundredValues(int first) {
  QByteArray bytes;
  for (int v = first; v < first + 100; ++v) bytes += Bcd(v, 4);
  return bytes;
}

class FullDiskSave : public SaveFixture {
protected:
  // A poll of two thousand rows: more than the free room of the pages the database has.
  QString BigPoll() {
    QList<QByteArray> blocks{Header()};
    for (int block = 0; block < 20; ++block) blocks << HundredValues(block * 100 + 1);
    return WorkFile(QStringLiteral("big.blk"), blocks);
  }
  // The message of the save's failure; empty when it did not fail as the disk's.
  static QString DiskFullMessage(tEcrRpt& report, const QString& path) {
    QFile file(path);
    try {
      report.ReadBlockFile(file);
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.ErrorCode(), EngineError::DiskFull) << e.Message().toStdString();
      return e.Message();
    }
    ADD_FAILURE() << "the save did not fail";
    return QString();
  }
  QStringList DamageSaid() const {
    return prompter.Texts().filter(QStringLiteral("corrupted"), Qt::CaseInsensitive);
  }
};

struct FullDiskCase {
  const char* name;
  bool tableStored; // the report's table was made by an earlier poll
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }

class FullDiskSaves : public FullDiskSave, public ::testing::WithParamInterface<FullDiskCase> {};

const FullDiskCase kFullDiskCases[] = {
    {"ATableTheCheckCannotMake", false},
    {"AStoredTableThatCannotGrow", true},
};

TEST_P(FullDiskSaves, TheSaveSaysTheDiskIsFullAndStoresThePollOnceThereIsRoom) {
  auto report = tEcrFnct::New<tTestRpt>(nullptr);
  QList<qint64> before;
  if (GetParam().tableStored) {
    QFile earlier(WorkFile(QStringLiteral("earlier.blk"), {Header(), Bcd(7, 4)}));
    report->ReadBlockFile(earlier);
    before = PollIds();
    ASSERT_EQ(before.size(), 1);
  } else {
    tEcrRpt::OpenAllPolls();
  }
  const QString path = BigPoll();
  {
    const ScopedFullDisk full;
    const QString message = DiskFullMessage(*report, path);
    const QStringList lines = message.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.first().toStdString(), "The disk is full.");
    EXPECT_EQ(lines.last().toStdString(), "Nothing of the Test Report poll was stored.");
    EXPECT_FALSE(message.contains(QStringLiteral("Corrupt"), Qt::CaseInsensitive)) << message.toStdString();
  }
  EXPECT_TRUE(DamageSaid().isEmpty()) << DamageSaid().join('\n').toStdString();
  EXPECT_EQ(report->PollId, 0);
  EXPECT_EQ(PollIds(), before);

  QFile again(path);
  report->ReadBlockFile(again);
  ASSERT_GT(report->PollId, 0);
  EXPECT_EQ(PollIds(), before + QList<qint64>{report->PollId});
  EXPECT_EQ(Rows(kData, QStringLiteral("tTestRpt"), QStringLiteral("\"Poll Id\" = ?"), {report->PollId}), 2000);
}

INSTANTIATE_TEST_SUITE_P(Tables, FullDiskSaves, ::testing::ValuesIn(kFullDiskCases),
                         [](const ::testing::TestParamInfo<FullDiskCase>& param) { return std::string(param.param.name); });

// A stored poll shown while the disk is full and its report's table was never made: the
// table stays closed and the full disk is said, not damage.
TEST_F(FullDiskSave, AReportTableTheCheckCannotMakeIsNotCalledDamagedWhenOpened) {
  tEcrRpt::OpenAllPolls();
  auto report = tEcrFnct::New<tTestRpt>(nullptr);
  const ScopedFullDisk full;
  TTable table;
  report->OpenTable(table);
  EXPECT_FALSE(table.Active());
  ASSERT_FALSE(prompter.Texts().isEmpty());
  EXPECT_TRUE(prompter.Texts().last().startsWith(QStringLiteral("The disk is full.\n"))) << prompter.Texts().last().toStdString();
  EXPECT_TRUE(DamageSaid().isEmpty()) << DamageSaid().join('\n').toStdString();
}
} // namespace
