// crs-decode's run in this process, where another program's poll can be made to land in the
// data folder in the middle of the save, between two of its blocks: what the run prints
// as saved is its own poll only.
#include "CouponWork.h"
#include "DecodeOptions.h"
#include "DecodeRun.h"

#include "TestSupport.h"
#include "platform/engine/EngineConfig.h"
#include "model/TdmAllPolls.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>

namespace {
QStringList Lines(std::FILE* file) {
  std::rewind(file);
  QByteArray text;
  char buffer[4096];
  while (const size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, qsizetype(n));
  return QString::fromLocal8Bit(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

TEST(CrsDecodeRun, APollAnotherProgramSavesMeanwhileIsNotPrintedAsThisRunsOwn) {
  QTemporaryDir dir;
  const QString work = dir.filePath(QStringLiteral("coupon.blk"));
  TestSupport::WriteFile(work, CouponWork::File(CouponWork::Poll(400)));
  const DecodeOptions options = DecodeOptions::Parse(
      {"crs-decode", "--rom", "3.02", "--report", "Coupon", "--work", work, "--data", dir.filePath(QStringLiteral("data"))});
  // Events run only where the run lets them: while it opens the stored polls, and in the
  // save, which makes the coupon table before its first block.
  const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
  bool inserted = false;
  QTimer other;
  QObject::connect(&other, &QTimer::timeout, [&] {
    const TdmAllPolls* polls = TdmAllPolls::Instance();
    if (!polls || !polls->tblAllPolls.Active()) return;
    if (!TSession::Default().Database(alias).TableExists(QStringLiteral("tEcrRptCrs3000Coupon"))) return;
    other.stop();
    TQuery(alias).Exec(QStringLiteral("INSERT INTO \"AllPolls\" (\"EcrRptClass\", \"Report Name\", \"Machine Id\") VALUES (?, ?, ?)"),
                       {QStringLiteral("tEcrRptCrs3000Coupon"), QStringLiteral("Coupon"), QStringLiteral("Back")});
    inserted = true;
  });
  other.start(0);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_TRUE(out && err);

  EXPECT_EQ(DecodeRun(options, out, err).Exec(), 0) << Lines(err).join('\n').toStdString();
  ASSERT_TRUE(inserted);
  EXPECT_EQ(Lines(out), QStringList{QStringLiteral("Poll Id 2: Coupon (tEcrRptCrs3000Coupon), 400 rows in tEcrRptCrs3000Coupon")});
  std::fclose(out);
  std::fclose(err);
}
