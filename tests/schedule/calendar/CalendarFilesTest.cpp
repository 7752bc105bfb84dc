// The calendar files around the calendar editor: read (a missing file is empty), the
// auto-schedule sets naming no stored schedule dropped, written back with CR LF whatever
// the editor did, and left alone when the editor fails.
#include "CalendarFixture.h"
#include "PlantedName.h"

#include "TestSupport.h"
#include "model/EConvertError.h"
#include "model/EInOutError.h"
#include "schedule/SchedulePlan.h"
#include "schedule/calendar/CalendarFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <tuple>

namespace {
using TestSupport::ReadFile;
using TestSupport::WriteFile;

// Each test gets its own temporary folder, removed with the fixture, so the calendar files from
// one test never reach another.
class CalendarFilesTest : public CalendarFixture {
protected:
  QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }
  // The ids stand for the stored schedules. They are handed to the editor and decide which
  // auto-schedule sets survive.
  void Edit(const QStringList& ids) { CalendarFiles::EditCalendar(folder.path() + QLatin1Char('/'), ids); }
  QTemporaryDir folder;
};

// A missing file reads as an empty list rather than throwing.
TEST_F(CalendarFilesTest, LinesAreReadWithEitherLineEndInWindows1252) {
  EXPECT_TRUE(CalendarFiles::ReadLines(Path("none.txt")).isEmpty());
  const struct {
    QByteArray bytes;
    QStringList lines;
  } cases[] = {{"9/27/2001\r\n0=A\tB\r\n", {"9/27/2001", "0=A\tB"}},
               {"9/27/2001\n0=A", {"9/27/2001", "0=A"}},
               {"\r\n\r\n", {"", ""}},
               {"", {}},
               {"Caf\xe9=255\r\n", {QString::fromUtf8("Caf\u00e9=255")}}};
  // From the table: CR LF and a bare LF both end a line. A trailing line end adds no extra empty
  // line, since "\r\n\r\n" gives two lines. The single byte 0xE9 reads as é.
  for (const auto& c : cases) {
    WriteFile(Path("lines.txt"), c.bytes);
    EXPECT_EQ(CalendarFiles::ReadLines(Path("lines.txt")), c.lines) << c.bytes.toStdString();
  }
}

TEST_F(CalendarFilesTest, EveryLineEndsInCrLfAndAnEmptyListMakesAnEmptyFile) {
  // é is written back as the single byte 0xE9, and the last line gets its CR LF as well.
  CalendarFiles::WriteLines(Path("out.txt"), {"9/27/2001", QString::fromUtf8("0=Caf\u00e9\tB")});
  EXPECT_EQ(ReadFile(Path("out.txt")), QByteArray("9/27/2001\r\n0=Caf\xe9\tB\r\n"));
  // Even an empty list leaves a file, truncated to zero bytes.
  CalendarFiles::WriteLines(Path("out.txt"), {});
  EXPECT_TRUE(QFile::exists(Path("out.txt")));
  EXPECT_EQ(ReadFile(Path("out.txt")), QByteArray());
  // A folder that does not exist raises EInOutError instead of passing silently.
  EXPECT_THROW(CalendarFiles::WriteLines(Path("no/such/folder.txt"), {"x"}), EInOutError);
}

TEST_F(CalendarFilesTest, SetsThatNameNoStoredScheduleAreDropped) {
  QStringList sets{"Open=9/1/2001,9/2/2001,1,1",      "open=9/1/2001,9/2/2001,1,1",
                   "Opening=9/1/2001,9/2/2001,1,1",   "Gone\tNoon=9/1/2001,9/2/2001,1,1",
                   "Gone=9/1/2001,9/2/2001,1,1,Noon", "Gone=9/1/2001,9/2/2001,1,1"};
  // Traced from the expected list: "Opening" survives though "Open" is only part of it. "Noon"
  // after a tab or after the last comma keeps its line. The lowercase "open" line and the bare
  // "Gone" line are dropped.
  CalendarFiles::PruneAutoSets(sets, {"Open", "Noon"});
  // Any piece of the line counts, letter case too.
  EXPECT_EQ(sets, (QStringList{"Open=9/1/2001,9/2/2001,1,1", "Opening=9/1/2001,9/2/2001,1,1",
                               "Gone\tNoon=9/1/2001,9/2/2001,1,1", "Gone=9/1/2001,9/2/2001,1,1,Noon"}));
  // With no stored ids, every set is dropped.
  CalendarFiles::PruneAutoSets(sets, {});
  EXPECT_TRUE(sets.isEmpty());
}

TEST_F(CalendarFilesTest, TheEditorGetsTheFilesAndTheyAreWrittenBack) {
  WriteFile(Path("calendar.txt"), "9/26/2001\r\n1=A\r\n");
  WriteFile(Path("autosets.txt"), "B=9/1/2001,9/2/2001,1,1\r\nGone=9/1/2001,9/2/2001,1,1\r\n");
  CalendarEditRequest* seen = nullptr;
  QStringList gotCalendar, gotSets, gotColors, gotIds;
  // The registered handler stands in for the editor window for as long as the object lives. It
  // records what the request carried and then runs a real TCalendarEditor on it.
  ScopedForm<CalendarEditRequest> window([&](CalendarEditRequest& r) {
    seen = &r;
    gotCalendar = r.calendarLines;
    gotSets = r.autoSets;
    gotColors = r.colorSets;
    gotIds = r.scheduleIds;
    TCalendarEditor editor;
    editor.Execute(r, [](TCalendarEditor& e) { e.DropSchedule({5, 2}, 1); });
    return 1;
  });
  Edit({"A", "B"});
  ASSERT_TRUE(seen);
  EXPECT_EQ(gotCalendar, (QStringList{"9/26/2001", "1=A"}));
  EXPECT_EQ(gotSets, QStringList{"B=9/1/2001,9/2/2001,1,1"});
  EXPECT_TRUE(gotColors.isEmpty()) << "no colors.txt";
  EXPECT_EQ(gotIds, (QStringList{"A", "B"}));
  // The base line moves from 9/26 to 9/27/2001. The day 1 of the old base becomes day 0, and the
  // dropped schedule adds "1=B". The "Gone" set never reached the editor and is absent from the
  // rewritten file.
  EXPECT_EQ(ReadFile(Path("calendar.txt")), QByteArray("9/27/2001\r\n0=A\r\n1=B\r\n"));
  EXPECT_EQ(ReadFile(Path("colors.txt")), QByteArray("A=8421631\r\nB=8454143\r\n"));
  EXPECT_EQ(ReadFile(Path("autosets.txt")), QByteArray("B=9/1/2001,9/2/2001,1,1\r\n"));
}

// Closed at once, the calendar is still written back: counted from today, the sets
// naming no stored schedule gone, and an empty calendar as an empty file.
TEST_F(CalendarFilesTest, AnEditorClosedAtOnceStillRewritesTheFiles) {
  WriteFile(Path("calendar.txt"), "9/20/2001\r\n");
  WriteFile(Path("autosets.txt"), "Gone=9/1/2001,9/2/2001,1,1\r\n");
  WriteFile(Path("colors.txt"), "A=255\r\n");
  ScopedForm<CalendarEditRequest> window([&](CalendarEditRequest& r) {
    TCalendarEditor editor;
    editor.Execute(r, [](TCalendarEditor&) {});
    return 1;
  });
  // Saving bumps the plan version. The failing case below checks that it stays put when nothing is
  // saved.
  const quint64 version = SchedulePlanVersion();
  Edit({"A"});
  EXPECT_NE(SchedulePlanVersion(), version) << "the main timer loads today's plan again";
  for (const char* name : {"calendar.txt", "autosets.txt", "colors.txt"}) {
    EXPECT_TRUE(QFile::exists(Path(name))) << name;
    EXPECT_EQ(ReadFile(Path(name)), QByteArray()) << name;
  }
}

TEST_F(CalendarFilesTest, AFailingEditorLeavesTheFilesAsTheyWere) {
  // The base date here is unreadable. The file must still come back unchanged, because the
  // editor's exception leaves Edit before anything is written.
  WriteFile(Path("calendar.txt"), "27.9.2001\r\n0=A\r\n");
  WriteFile(Path("autosets.txt"), "Gone=9/1/2001,9/2/2001,1,1\r\n");
  ScopedForm<CalendarEditRequest> window([&](CalendarEditRequest& r) {
    TCalendarEditor editor;
    editor.Execute(r, [](TCalendarEditor&) { throw EConvertError(QStringLiteral("'x' is not a valid integer value")); });
    return 1;
  });
  const quint64 version = SchedulePlanVersion();
  EXPECT_THROW(Edit({"A"}), EConvertError);
  EXPECT_EQ(SchedulePlanVersion(), version) << "nothing was saved";
  EXPECT_EQ(ReadFile(Path("calendar.txt")), QByteArray("27.9.2001\r\n0=A\r\n"));
  EXPECT_EQ(ReadFile(Path("autosets.txt")), QByteArray("Gone=9/1/2001,9/2/2001,1,1\r\n"));
  EXPECT_FALSE(QFile::exists(Path("colors.txt")));
}

TEST_F(CalendarFilesTest, WithoutTheWindowNothingIsWritten) {
  // With no window registered, Edit throws before creating any file, so the folder stays empty.
  EXPECT_THROW(Edit({"A"}), EFormNotRegistered);
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}
// What stands at a calendar file's name is replaced when the file is written, never written
// through or waited on: a link's target, another account's file stay as they were; a folder
// cannot be replaced. A read takes a regular file only (through a link too), and never
// waits on a FIFO.
class ACalendarFilePlanted : public CalendarFilesTest, public ::testing::WithParamInterface<std::tuple<const char*, PlantedName::Kind>> {};

TEST_P(ACalendarFilePlanted, IsReplacedNeverWrittenThroughOrWaitedOn) {
  const char* name = std::get<0>(GetParam());
  const PlantedName::Kind kind = std::get<1>(GetParam());
  const PlantedName planted(folder.path(), QLatin1String(name), kind, QByteArray("9/27/2001\r\n"));
  const QStringList lines{"9/28/2001", "0=Open"};
  // A FIFO or a folder at the name is refused on reading rather than opened.
  if (kind == PlantedName::Kind::Fifo || kind == PlantedName::Kind::Folder) {
    EXPECT_THROW(CalendarFiles::ReadLines(Path(name)), EInOutError) << "not read, never waited on";
  }
  // A folder cannot be replaced. The write throws, the planted folder must be untouched, and the
  // test ends there.
  if (kind == PlantedName::Kind::Folder) {
    EXPECT_THROW(CalendarFiles::WriteLines(Path(name), lines), EInOutError);
    EXPECT_TRUE(planted.Untouched());
    return;
  }
  CalendarFiles::WriteLines(Path(name), lines);
  const QByteArray bytes("9/28/2001\r\n0=Open\r\n");
  // Every other kind is replaced by a file of our own holding the new bytes. Reading that file
  // back yields the written lines.
  EXPECT_TRUE(planted.ReplacedByOwnFile(&bytes));
  EXPECT_EQ(CalendarFiles::ReadLines(Path(name)), lines);
}

// Each name is combined with every planted kind, so every calendar file is checked against every
// kind.
const char* const kCalendarFileNames[] = {"calendar.txt", "colors.txt", "autosets.txt"};

INSTANTIATE_TEST_SUITE_P(Planted, ACalendarFilePlanted,
                         ::testing::Combine(::testing::ValuesIn(kCalendarFileNames), ::testing::ValuesIn(PlantedName::AllKinds())),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, PlantedName::Kind>>& param) {
                           // The test name is the file name up to its first dot, joined to the
                           // kind's name, for example "calendar" and "_" and the kind. gtest
                           // allows only letters, digits and underscores in parameter names, so
                           // the dot cannot stay.
                           return std::string(std::get<0>(param.param)).substr(0, std::string(std::get<0>(param.param)).find('.')) +
                                  "_" + PlantedName::KindName(std::get<1>(param.param));
                         });
} // namespace
