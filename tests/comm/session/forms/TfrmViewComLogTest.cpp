// "View Comm Log": the grid over the log, the current row's text and its export.
#include "FileDialogProbe.h"
#include "ShownDateTimes.h"
#include "comm/session/CommLogForms.h"
#include "comm/session/TQrLogTable.h"
#include "model/CommLogTable.h"
#include "comm/session/forms/CommLogPrinting.h"
#include "reports/engine/RptPreviewRequest.h"
#include "reports/engine/RptReport.h"
#include "reports/engine/RptTextRenderer.h"
#include "reports/engine/forms/TRptPreviewForm.h"
#include "platform/engine/TTable.h"
#include "comm/session/TCommLogRow.h"
#include "comm/session/forms/SessionForms.h"
#include "comm/session/forms/TfrmViewComLog.h"
#include "model/ScopedDataFolder.h"
#include "model/tMachine.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Fixture for each test: a fresh temporary folder serves as the data folder, a fake clock drives
// session times, and a scripted prompter records every message. Because gtest builds a new fixture
// per test, rows recorded in one test never reach another.
class ViewCommLog : public ::testing::Test {
protected:
  // A session's row: machine, how long, how it ended, its lines.
  void Session(const QString& machineId, qint64 ms, tMpMessage result, const QStringList& lines) {
    tMachine machine;
    machine.MachineId = machineId;
    // Store 7 and machine 2 appear as "7 2" in the printed listing's row.
    machine.StoreNumber = 7;
    machine.MachineNumber = 2;
    TCommLogRow row;
    // This comm type is listed as "Get Single Report" in the printed table.
    row.Start(machine, CtGetSingleReport);
    // Advancing between Start and End is what gives the row its duration. For example, 3723000 ms
    // is 1 h 2 min 3 s, which the grid shows as "1:02:03".
    clock.Advance(ms);
    row.End(result, lines);
  }
  // Reads headings in on-screen order by mapping each visual position to its logical section and
  // skipping hidden sections. The result matches what the user sees, not the model's column order.
  QStringList Headings(QTableView& grid) {
    QStringList headings;
    QHeaderView* header = grid.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
      const int logical = header->logicalIndex(visual);
      if (!header->isSectionHidden(logical))
        headings << grid.model()->headerData(logical, Qt::Horizontal).toString();
    }
    return headings;
  }
  // Takes a visual column position, so tests address cells as they appear on screen even if the
  // header reorders sections.
  QString Cell(QTableView& grid, int row, int visual) {
    const int logical = grid.horizontalHeader()->logicalIndex(visual);
    return grid.model()->index(row, logical).data().toString();
  }
  // A printer that writes a PDF file instead.
  std::function<std::unique_ptr<QPrinter>()> PdfPrinter(const QString& path) {
    return [path] {
      auto printer = std::make_unique<QPrinter>();
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(path);
      return printer;
    };
  }
  int PdfPages(const QString& path) {
    // Counts page objects in the raw PDF. The "[^s]" keeps the "/Pages" tree node out of the
    // count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(FileBytes(path)).count(page));
  }
  QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // A missing file reads as "<missing>" rather than empty. That way a check for an empty export
    // cannot pass when no file was written.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  // Members construct in declaration order, so that order matters: the data folder needs dir's
  // path, and the scoped clock and prompter need the objects declared just before them.
  QTemporaryDir dir;
  ScopedDataFolder data{dir.path()};
  // All sessions start from this fake time unless a test moves it, so the first row starts at
  // "3/4/2026 10:30:00 AM".
  FakeClock clock{QDateTime(QDate(2026, 3, 4), QTime(10, 30))};
  ScopedClock useClock{clock};
  ScriptedPrompter prompter;
  ScopedPrompter usePrompter{prompter};
};

TEST_F(ViewCommLog, ShowsTheLogUnderItsLabelsAndTheCurrentRowsText) {
  // This session lasts 59.6 s and the next one 3723000 ms, which tests short and hour-long
  // durations.
  Session(QStringLiteral("Front Till"), 59600, MpmSuccessfull,
          {QStringLiteral("10:30:00 AM Initiating Communications"),
           QStringLiteral("10:30:59 AM Terminating Communications")});
  Session(QStringLiteral("Back Till"), 3723000, MpmFailed, {QStringLiteral("10:31:00 AM F")});
  TfrmViewComLog form;
  EXPECT_EQ(form.windowTitle(), "View Comm Log");
  QTableView& grid = *form.findChild<QTableView*>(QStringLiteral("DBGrid1"));
  EXPECT_EQ(Headings(grid), (QStringList{"ID", "Result", "Machine ID", "Store Number", "Machine Number", "Comm Type",
                                         "StartTime", "EndTime", "Duration"}));
  ASSERT_EQ(grid.model()->rowCount(), 2);
  EXPECT_EQ(Cell(grid, 0, 1), "Successful");
  EXPECT_EQ(Cell(grid, 0, 2), "Front Till");
  // The start is the fake clock's initial time. The end, 59.6 s later, shows as 10:30:59 while the
  // duration shows as 0:01:00.
  EXPECT_EQ(Cell(grid, 0, 6), "3/4/2026 10:30:00 AM");
  EXPECT_EQ(Cell(grid, 0, 7), "3/4/2026 10:30:59 AM");
  EXPECT_EQ(Cell(grid, 0, 8), "0:01:00");
  EXPECT_EQ(Cell(grid, 1, 8), "1:02:03");
  auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("DBMemo1"));
  // The memo joins lines with "\n", whereas CurrentLogEntry below ends every line, the last one
  // included, with "\r\n".
  EXPECT_EQ(memo->toPlainText(),
            "10:30:00 AM Initiating Communications\n10:30:59 AM Terminating Communications");
  // Moving the grid's current row to the second session makes the memo follow it.
  QTest::mouseClick(form.findChild<QToolButton*>(QStringLiteral("btnNext")), Qt::LeftButton);
  EXPECT_EQ(memo->toPlainText(), "10:31:00 AM F");
  QTest::mouseClick(form.findChild<QToolButton*>(QStringLiteral("btnFirst")), Qt::LeftButton);
  EXPECT_EQ(form.CurrentLogEntry(),
            "10:30:00 AM Initiating Communications\r\n10:30:59 AM Terminating Communications\r\n");

  // A screenshot is taken only when TB_SCREENSHOTS names a folder; otherwise the form is never
  // shown.
  const QString folder = qEnvironmentVariable("TB_SCREENSHOTS");
  if (!folder.isEmpty()) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.grab().save(folder + QStringLiteral("/TfrmViewComLog.png"));
  }
}

// Start and end read as every window shows a date-time, in the user's locale as the
// program's start loads it.
TEST_F(ViewCommLog, StartAndEndShowAsEveryWindowShowsADateTime) {
  // A late-evening time makes 12-hour and 24-hour forms differ visibly.
  clock.SetNow(QDateTime(QDate(2026, 12, 11), QTime(23, 1, 44)));
  Session(QStringLiteral("Front Till"), 1000, MpmSuccessfull, {});
  for (const ShownDateTime& c : ShownDateTimes()) {
    // The region is set before the form is built, so the grid reads this locale when it loads the
    // log.
    const ScopedProgramRegion region(c.locale);
    TfrmViewComLog form;
    QTableView& grid = *form.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    ASSERT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(Cell(grid, 0, 6).toStdString(), c.dateTime);
  }
}

TEST_F(ViewCommLog, ExportWritesTheCurrentRowsLines) {
  Session(QStringLiteral("Front Till"), 1000, MpmSuccessfull, {QStringLiteral("first"), QStringLiteral("second")});
  Session(QStringLiteral("Back Till"), 1000, MpmFailed, {});
  TfrmViewComLog form;
  QStringList asked;
  QString path = dir.filePath(QStringLiteral("LogExp.TXT"));
  // Replaces the file dialog. Each export appends the path it was given, so the test can count how
  // often a file was asked for.
  form.SetChooseExportFile([&](QWidget*) {
    asked << path;
    return path;
  });
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnExport")), Qt::LeftButton);
  EXPECT_EQ(FileBytes(path), QByteArray("first\r\nsecond\r\n"));

  // The second session left no lines: its export is an empty file.
  QTest::mouseClick(form.findChild<QToolButton*>(QStringLiteral("btnLast")), Qt::LeftButton);
  // The chooser lambda captures path by reference, so the next export writes to this new name.
  path = dir.filePath(QStringLiteral("Empty.TXT"));
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnExport")), Qt::LeftButton);
  EXPECT_EQ(FileBytes(path), QByteArray());
  // Exactly one file choice per export, with no extra confirmation prompts.
  EXPECT_EQ(asked.size(), 2);
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// The export's file dialog opens in the user's home, then where the last file was chosen.
TEST_F(ViewCommLog, TheExportDialogOpensInTheHomeFolderThenWhereTheLastFileWasChosen) {
  Session(QStringLiteral("Front Till"), 1000, MpmSuccessfull, {QStringLiteral("first")});
  TfrmViewComLog form;
  FileDialogProbe probe;
  const QString chosen = QDir(probe.Elsewhere()).filePath(QStringLiteral("LogExp.TXT"));
  // The probe answers the next file dialog with a file in its other folder.
  probe.AnswerNext(chosen);
  form.ExportLog();
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Home().toStdString());
  EXPECT_EQ(FileBytes(chosen), QByteArray("first\r\n"));
  // An empty answer cancels. The point is where this second dialog opened: in the folder of the
  // file chosen before.
  probe.AnswerNext({});
  form.ExportLog();
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Elsewhere().toStdString());
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(ViewCommLog, AnExportThatCannotWriteSaysFileIOError) {
  Session(QStringLiteral("Front Till"), 1000, MpmSuccessfull, {QStringLiteral("x")});
  TfrmViewComLog form;
  // The "missing" subfolder does not exist, so opening the file for writing fails and the form
  // must report it.
  form.SetChooseExportFile([&](QWidget*) { return dir.filePath(QStringLiteral("missing/LogExp.TXT")); });
  form.ExportLog();
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].text, "File I/O error.");
  EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Error);
}

TEST_F(ViewCommLog, ACancelledExportWritesNothing) {
  Session(QStringLiteral("Front Till"), 1000, MpmSuccessfull, {QStringLiteral("x")});
  TfrmViewComLog form;
  // An empty path from the chooser counts as a cancel, so no file is created and no message is
  // shown.
  form.SetChooseExportFile([](QWidget*) { return QString(); });
  form.ExportLog();
  EXPECT_TRUE(QDir(dir.path()).entryList(QStringList{"*.TXT"}).isEmpty());
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(ViewCommLog, WithoutALogTheGridIsEmptyAndNothingCanBeExported) {
  TfrmViewComLog form;
  // With no log rows recorded, the grid has no model at all, so export stays disabled and
  // navigation has nothing to move.
  EXPECT_EQ(form.Grid()->model(), nullptr);
  EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("btnExport"))->isEnabled());
  QTest::mouseClick(form.findChild<QToolButton*>(QStringLiteral("btnNext")), Qt::LeftButton);
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(ViewCommLog, PrintLogPrintsTheCurrentRowsLinesOnAsManyPagesAsTheyNeed) {
  QStringList many;
  // 150 lines are enough to overflow one printed page. The seconds cycle as two zero-padded
  // digits; for example, i = 75 gives "10:30:15 AM APPPPE".
  for (int i = 0; i < 150; ++i) many << QStringLiteral("10:30:%1 AM APPPPE").arg(i % 60, 2, 10, QLatin1Char('0'));
  Session(QStringLiteral("Front Till"), 1000, MpmSuccessfull, {QStringLiteral("one line")});
  Session(QStringLiteral("Back Till"), 1000, MpmSuccessfull, many);
  TfrmViewComLog form;
  const QString one = dir.filePath(QStringLiteral("one.pdf")), all = dir.filePath(QStringLiteral("all.pdf"));
  form.SetPrinterFactory(PdfPrinter(one));
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnPrintLog")), Qt::LeftButton);
  EXPECT_EQ(PdfPages(one), 1);
  QTest::mouseClick(form.findChild<QToolButton*>(QStringLiteral("btnLast")), Qt::LeftButton);
  // A new factory for the last row keeps the two PDFs apart.
  form.SetPrinterFactory(PdfPrinter(all));
  form.PrintLog();
  EXPECT_GT(PdfPages(all), 1);
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// With TB_SCREENSHOTS set, the preview's first page is saved there as "LogTable.png".
TEST_F(ViewCommLog, PrintTablePreviewsTheListingOnLetterPages) {
  // One row more than a page holds, so exactly one row spills onto page 2.
  for (int i = 0; i < TQrLogTable::kRowsPerPage + 1; ++i)
    Session(QStringLiteral("Till %1").arg(i), 1000, MpmSuccessfull, {});
  TfrmViewComLog form;
  std::optional<RptPageModel> model;
  // Intercepts the preview request in place of the preview window. It uses the request's model if
  // present and otherwise generates one from the report. Returning 1 ends the request.
  ScopedForm<RptPreviewRequest> preview([&](RptPreviewRequest& r) {
    model = r.model ? r.model : r.report.Generate();
    const QString folder = qEnvironmentVariable("TB_SCREENSHOTS");
    if (model && !folder.isEmpty()) {
      TRptPreviewForm window(r.report, *model);
      window.resize(800, 900);
      window.show();
      window.grab().save(folder + QStringLiteral("/LogTable.png"));
    }
    return 1;
  });
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnPrintTable")), Qt::LeftButton);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->setup, RptPageSetup::LetterPortrait().WithMargins(10, 10, 10, 10));
  ASSERT_EQ(model->pages.size(), 2);
  const QStringList last = RptTextRenderer::PageLines(model->pages[1], model->setup);
  // Page 2 repeats the title, the print time and the headings before its single row.
  ASSERT_EQ(last.size(), 4) << "the title, the time, the headings and the last row";
  EXPECT_TRUE(last[3].contains(QStringLiteral("Till 54"))) << last[3].toStdString();
  // The grid's current row stays where it was.
  EXPECT_EQ(form.Grid()->currentIndex().row(), 0);
}

// The listing prints when it was printed and each row's start and end in the user's forms.
TEST_F(ViewCommLog, PrintTableListsTheTimesInTheUsersForms) {
  clock.SetNow(QDateTime(QDate(2026, 12, 11), QTime(23, 1, 44)));
  // A zero-length session makes start and end equal to the print time, so one date-time checks all
  // three.
  Session(QStringLiteral("Front Till"), 0, MpmSuccessfull, {});
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  TfrmViewComLog form;
  std::optional<RptPageModel> model;
  ScopedForm<RptPreviewRequest> preview([&](RptPreviewRequest& r) {
    model = r.report.Generate();
    return 1;
  });
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnPrintTable")), Qt::LeftButton);
  ASSERT_TRUE(model);
  const QStringList page = RptTextRenderer::PageLines(model->pages.value(0), model->setup, 1.5);
  ASSERT_EQ(page.size(), 4);
  // German order and 24-hour time: day.month.year, then 23:01:44.
  EXPECT_TRUE(page[1].startsWith(QStringLiteral("11.12.2026 23:01:44"))) << page[1].toStdString();
  EXPECT_EQ(page[3].simplified().toStdString(),
            "1 Successful Front Till 7 2 Get Single Report 11.12.2026 23:01:44 11.12.2026 23:01:44 0:00:00");
}

TEST_F(ViewCommLog, TheRegistryOpensIt) {
  RegisterSessionForms();
  ViewCommLogRequest request;
  FormRegistry::Show(request);
  TfrmViewComLog* shown = nullptr;
  // Finds the form the registry showed by looking for a visible top-level TfrmViewComLog.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<TfrmViewComLog*>(widget); form && form->isVisible()) shown = form;
  ASSERT_NE(shown, nullptr);
  shown->close();
  // Processes pending deferred deletions, so a form deleted on close is destroyed before the test
  // ends.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace
