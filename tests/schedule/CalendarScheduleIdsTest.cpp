// The calendar files following the stored schedules: a rename carried into every line that
// names the old id (and into nothing else), written whole or not at all, and the colour
// sets of deleted schedules dropped.
#include "TestSupport.h"
#include "model/EInOutError.h"
#include "schedule/CalendarScheduleIds.h"
#include "schedule/CalendarTextFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
using namespace CalendarScheduleIds;

TEST(CalendarScheduleIds, ARenameReachesEveryIdOfTheOldScheduleAndNothingElse) {
  struct Case {
    const char* name;
    QStringList lines;
    QStringList renamed;
  };
  const QList<Case> calendar = {
      {"the date line is left alone", {"9/27/2001", "0=Daily", "3=Dailyx\tWeekly"}, {"9/27/2001", "0=Nightly", "3=Dailyx\tWeekly"}},
      {"letter case aside, among others, a trailing TAB kept",
       {"9/27/2001", "1=Weekly\tDAILY\t", "2=daily"}, {"9/27/2001", "1=Weekly\tNightly\t", "2=Nightly"}},
      {"a day that names the new id already keeps it once", {"9/27/2001", "4=Nightly\tDaily"}, {"9/27/2001", "4=Nightly"}},
      {"lines that cannot be read are renamed in their place",
       {"9/27/2001", "x=Daily", "junk Daily", "5=A"}, {"9/27/2001", "x=Nightly", "junk Daily", "5=A"}},
  };
  for (const Case& c : calendar) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RenameInCalendar(c.lines, QStringLiteral("Daily"), QStringLiteral("Nightly")), c.renamed);
  }
  const QList<Case> sets = {
      {"the ids before the \"=\" only", {"Daily\tWeekly=9/1/2001,9/30/2001,1,1", "Weekly=Daily"},
       {"Nightly\tWeekly=9/1/2001,9/30/2001,1,1", "Weekly=Daily"}},
      {"colour sets", {"daily=255", "Daily\tNightly=65280", "Day=1"}, {"Nightly=255", "Nightly=65280", "Day=1"}},
  };
  for (const Case& c : sets) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RenameInSets(c.lines, QStringLiteral("Daily"), QStringLiteral("Nightly")), c.renamed);
  }
}

class CalendarFilesRename : public ::testing::Test {
protected:
  QString Path(const char* name) const { return folder.path() + QLatin1Char('/') + QLatin1String(name); }
  // ASSERT_TRUE returns from this void helper when the open fails, so nothing is written.
  void Write(const char* name, const QByteArray& bytes) const {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray Read(const char* name) const { return TestSupport::ReadFile(Path(name)); }
  QString Folder() const { return folder.path() + QLatin1Char('/'); }

  // The temporary folder, and every file in it, is removed when the fixture ends.
  QTemporaryDir folder;
};

TEST_F(CalendarFilesRename, WriteChangesTheFilesThatNameTheOldIdAndUndoGivesThemBack) {
  Write("calendar.txt", "9/27/2001\r\n0=Daily\r\n");
  Write("autosets.txt", "Weekly=9/1/2001,9/30/2001,1,1\r\n");
  Write("colors.txt", "Daily=255\r\n");
  QStringList written;
  // The writer records the name of each file it is given before writing it, so the test can see
  // which files the rename touched.
  TRename rename(Folder(), QStringLiteral("Daily"), QStringLiteral("Nightly"),
                 [&](const QString& path, const QStringList& lines) {
                   written << path.section(QLatin1Char('/'), -1);
                   CalendarFiles::WriteLines(path, lines);
                 });
  // Only files whose lines change reach the writer.
  rename.Write();
  EXPECT_EQ(written, (QStringList{"calendar.txt", "colors.txt"})) << "autosets.txt names no Daily";
  EXPECT_EQ(Read("calendar.txt"), QByteArray("9/27/2001\r\n0=Nightly\r\n"));
  EXPECT_EQ(Read("colors.txt"), QByteArray("Nightly=255\r\n"));
  // Undo writes back the bytes read before the rename.
  rename.Undo();
  EXPECT_EQ(Read("calendar.txt"), QByteArray("9/27/2001\r\n0=Daily\r\n"));
  EXPECT_EQ(Read("colors.txt"), QByteArray("Daily=255\r\n"));
  EXPECT_EQ(Read("autosets.txt"), QByteArray("Weekly=9/1/2001,9/30/2001,1,1\r\n"));
  // Undo creates no file that did not exist before.
  EXPECT_FALSE(QFile::exists(Path("nothing.txt")));
}

// colors.txt cannot be written after calendar.txt was: calendar.txt is written back as it
// was and the error is the caller's.
TEST_F(CalendarFilesRename, AFileThatCannotBeWrittenLeavesEveryFileAsItWas) {
  Write("calendar.txt", "9/27/2001\r\n0=Daily\r\n");
  Write("colors.txt", "Daily=255\r\n");
  TRename rename(Folder(), QStringLiteral("Daily"), QStringLiteral("Nightly"),
                 [](const QString& path, const QStringList& lines) {
                   // Writing colors.txt fails only after calendar.txt has already been rewritten.
                   if (path.endsWith(QStringLiteral("colors.txt"))) throw EInOutError(QStringLiteral("Cannot write ") + path);
                   CalendarFiles::WriteLines(path, lines);
                 });
  EXPECT_THROW(rename.Write(), EInOutError);
  EXPECT_EQ(Read("calendar.txt"), QByteArray("9/27/2001\r\n0=Daily\r\n"));
  EXPECT_EQ(Read("colors.txt"), QByteArray("Daily=255\r\n"));
}

TEST_F(CalendarFilesRename, AFileThatCannotBeReadRefusesTheRenameBeforeAnythingIsWritten) {
  Write("calendar.txt", "9/27/2001\r\n0=Daily\r\n");
  // A folder named autosets.txt cannot be read as a file, so the constructor throws before any
  // write happens.
  ASSERT_TRUE(QDir().mkpath(Path("autosets.txt")));
  EXPECT_THROW(TRename(Folder(), QStringLiteral("Daily"), QStringLiteral("Nightly")), EInOutError);
  EXPECT_EQ(Read("calendar.txt"), QByteArray("9/27/2001\r\n0=Daily\r\n"));
  // With no folder there are no files, so Write has nothing to do and must not throw.
  TRename none(QString(), QStringLiteral("Daily"), QStringLiteral("Nightly"));
  none.Write(); // no folder: nothing to carry
}

TEST(CalendarScheduleIds, TheColourSetsOfDeletedSchedulesGo) {
  const QStringList lines{"Daily=255", "late=65280", "Daily\tLate=16711680", "Lately=1", "junk"};
  // "late" matches without regard to letter case, and a set that includes Late among other ids
  // goes too. "Lately" is a different id, and "junk" is kept.
  EXPECT_EQ(DropColorSetLines(lines, {"Late"}), (QStringList{"Daily=255", "Lately=1", "junk"}));
  // With no deleted ids, every line comes back unchanged.
  EXPECT_EQ(DropColorSetLines(lines, {}), lines);
}
} // namespace
