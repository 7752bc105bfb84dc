// The stored-poll browser on a data folder of stored polls: the heads-only view of financial
// polls, Shift selection by "Poll Id", the delete of a financial poll and the refusal of a
// section, printing the selection, and one preview at a time.
#include "ColumnTitled.h"
#include "PollFixture.h"
#include "ShownDateTimes.h"

#include "model/EcrForms.h"
#include "model/ZeroSkip.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TDateTime.h"
#include "reports/forms/AllPollsFilter.h"
#include "reports/forms/PollExportFile.h"
#include "reports/forms/TfrmAllPolls.h"
#include "reports/RptPollPresenter.h"
#include "reports/engine/RptPreviewRequest.h"
#include "reports/engine/RptReport.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace {
// Section report classes of a financial poll, in the order they are stored. Financial(n) stores
// the first n after the head, so their Poll Ids follow the head's by 1 to n.
const char* const kSections[] = {"tEcrRptCrs3000SalesTest", "tEcrRptCrs3000RcptsTest", "tEcrRptCrs3000MemoTest",
                                 "tEcrRptCrs3000SysBalTest", "tEcrRptCrs3000TblSrvcTest"};
// Report names, paired index by index with kSections.
const char* const kSectionNames[] = {"Sales", "Receipts", "Memo", "System Balancing", "Table Service"};

class AllPollsBrowser : public PollFixture {
protected:
  // Each test starts with every poll shown, whatever an earlier test wrote to the setting.
  AllPollsBrowser() { SetHeadsOnly(false); }

  // Writes the CRS3000Fncl flag to the Reporting settings file. The tests set it before they build
  // the form that is to see it.
  static void SetHeadsOnly(bool on) { OpenSettingsFile(QStringLiteral("Reporting"))->WriteBoolean(QStringLiteral("CRS3000Fncl"), on); }

  // Stores one poll with the single value 100 and returns its Poll Id. In these tests the ids run
  // 1, 2, 3 in store order, as the export test asserts.
  qint32 Store(const char* reportClass = "tPollTestRpt", const char* reportName = "Poll Test") {
    PollHeader header;
    header.reportClass = QString::fromLatin1(reportClass);
    header.reportName = QString::fromLatin1(reportName);
    return StorePoll(header, {100});
  }
  // Returns the head's id. With 5 sections the poll spans head to head + 5.
  qint32 Financial(int sections) {
    const qint32 head = Store("tEcrRptCrs3000FinancialTest", "Financial");
    for (int i = 0; i < sections; ++i) Store(kSections[i], kSectionNames[i]);
    return head;
  }

  // The Poll Ids the grid shows, top to bottom.
  static QList<qint32> Shown(TfrmAllPolls& form) {
    // FetchAll is called before rowCount so that the count covers every row the filter holds.
    auto* filter = static_cast<AllPollsFilter*>(Grid(form).model());
    filter->FetchAll();
    QList<qint32> ids;
    for (int row = 0; row < filter->rowCount(); ++row) ids.append(filter->PollId(row));
    return ids;
  }
  static QTableView& Grid(TfrmAllPolls& form) { return *form.findChild<QTableView*>(QStringLiteral("DBGrid1")); }
  // Clicks the centre of the poll's cell in the first column, with the given modifiers. The poll
  // must be in a row the filter shows, or the ASSERT fails.
  static void Click(TfrmAllPolls& form, qint32 pollId, Qt::KeyboardModifiers modifiers = {}) {
    auto* filter = static_cast<AllPollsFilter*>(Grid(form).model());
    const int row = filter->RowOf(pollId);
    ASSERT_GE(row, 0) << pollId;
    // visualRect is in viewport coordinates, so the click goes to the viewport, not to the table.
    const QRect cell = Grid(form).visualRect(filter->index(row, 0));
    QTest::mouseClick(Grid(form).viewport(), Qt::LeftButton, modifiers, cell.center());
  }
  // click() runs the button's handlers directly, without a mouse event.
  static void Press(TfrmAllPolls& form, const char* button) {
    form.findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
  }
  // Inclusive at both ends: Range(7, 12) holds six ids.
  static QList<qint32> Range(qint32 from, qint32 to) {
    QList<qint32> ids;
    for (qint32 id = from; id <= to; ++id) ids.append(id);
    return ids;
  }
  // Clicks the title of the grid's column that shows the field.
  static void ClickTitle(TfrmAllPolls& form, const char* field) {
    // Compares each logical column's header text with the field name and clicks the middle of the
    // matching section. A name that no column has fails the test.
    QHeaderView& header = *Grid(form).horizontalHeader();
    for (int logical = 0; logical < header.count(); ++logical)
      if (Grid(form).model()->headerData(logical, Qt::Horizontal).toString() == QLatin1String(field)) {
        // sectionViewportPosition gives the section's left edge in the header viewport, so adding
        // half its size lands in the middle.
        const QPoint at(header.sectionViewportPosition(logical) + header.sectionSize(logical) / 2, header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, at);
        return;
      }
    FAIL() << field;
  }
};

// Records what the browser asks the report forms to present.
struct Presented {
  // Each request as its print flag and Poll Id, in the order asked.
  QList<std::pair<bool, qint32>> requests;
  QList<bool> zeroSkip;
  // Answers requests to the TQrPollTest form with this lambda. It records the ZeroSkip value in
  // force at each request and returns FormOk.
  ScopedForm<RptPresentRequest> form{[this](RptPresentRequest& request) {
                                       requests.append({request.print, request.pollId});
                                       zeroSkip.append(ZeroSkip);
                                       return EcrForms::FormOk;
                                     },
                                     QStringLiteral("TQrPollTest")};
};
} // namespace

TEST_F(AllPollsBrowser, FinancialPollsShowAsTheirHeadsAloneWhenSetSo) {
  // The ids run day, the head, five sections, then labour, so showing every poll gives Range(day,
  // labour), eight ids.
  const qint32 day = Store("tEcrRptCrs3000DayShiftTest", "Day/Shift");
  const qint32 head = Financial(5);
  const qint32 labour = Store("tEcrRptCrs3000SalesLaborTest", "Sales and Labor");
  {
    TfrmAllPolls all;
    EXPECT_EQ(Shown(all), Range(day, labour));
  }
  // Heads only hides the five section rows and keeps the financial head.
  SetHeadsOnly(true);
  TfrmAllPolls heads;
  EXPECT_EQ(Shown(heads), (QList<qint32>{day, head, labour}));
  EXPECT_EQ(heads.CurrentPollId(), labour);  // the browser opens on the newest poll
}

// Dates read as the reports print them, short date and long time, in the user's locale as
// the program's start loads it, as in every other window.
TEST_F(AllPollsBrowser, APollsDateShowsAsTheReportsPrintIt) {
  // Stores one poll, then overwrites its Poll Date in the AllPolls table with the day count that
  // TDateTime gives for the date and time.
  const qint32 poll = Store();
  TQuery(QString::fromLatin1(EngineConfig::kDataAlias))
      .Exec(QStringLiteral("UPDATE \"AllPolls\" SET \"Poll Date\" = ? WHERE \"Poll Id\" = ?"),
            {TDateTime::FromQDateTime(QDateTime(QDate(2026, 12, 11), QTime(23, 1, 44))).Days(), poll});
  // A new form is built under each region, so the grid formats the date in that locale. c.dateTime
  // holds the text expected there.
  for (const ShownDateTime& c : ShownDateTimes()) {
    const ScopedProgramRegion region(c.locale);
    TfrmAllPolls form;
    const QAbstractItemModel& grid = *Grid(form).model();
    ASSERT_EQ(Shown(form), QList<qint32>{poll});
    const int date = ColumnTitled(grid, QStringLiteral("Poll Date"));
    ASSERT_GE(date, 0);
    EXPECT_EQ(grid.index(0, date).data().toString().toStdString(), c.dateTime);
  }
}

TEST_F(AllPollsBrowser, AShiftClickSelectsByPollIdBetweenTheTwoClicksAndMovesTheAnchorUp) {
  // Stores polls 1 to 14.
  for (int i = 0; i < 14; ++i) Store();
  TfrmAllPolls form;
  form.show();
  // The first, plain click sets the anchor at 12.
  Click(form, 12);
  EXPECT_EQ(form.LastClickedPollId(), 12);
  // A Shift-click above the anchor selects 7 to 12 and leaves LastClickedPollId at 12.
  Click(form, 7, Qt::ShiftModifier);
  EXPECT_EQ(form.SelectedPollIds(), Range(7, 12));
  EXPECT_EQ(form.LastClickedPollId(), 12);
  // From the anchor on: a Shift-click below it adds 12..14.
  Click(form, 14, Qt::ShiftModifier);
  EXPECT_EQ(form.SelectedPollIds(), Range(7, 14));
  EXPECT_EQ(form.LastClickedPollId(), 14);
}

TEST_F(AllPollsBrowser, AShiftRangeSkipsRowsTheViewHides) {
  // Polls 1 to 3, then a head at 4 with sections 5 to 9, then last at 10.
  for (int i = 0; i < 3; ++i) Store();
  const qint32 head = Financial(5);
  const qint32 last = Store();
  SetHeadsOnly(true);
  TfrmAllPolls form;
  form.show();
  Click(form, last);
  // The Shift range from 10 to 2 passes over the hidden sections 5 to 9, yet the selection holds
  // only the shown rows 2, 3, 4 and 10.
  Click(form, 2, Qt::ShiftModifier);
  EXPECT_EQ(form.SelectedPollIds(), (QList<qint32>{2, 3, head, last}));
}

TEST_F(AllPollsBrowser, DeletingAHeadWithoutSectionsLeavesTheNextFinancialPollWhole) {
  // A head with no sections (id 1), then a whole financial poll from 2 to 7.
  const qint32 broken = Financial(0);
  const qint32 whole = Financial(5);
  // One Ok, for the one confirmation the delete asks.
  prompter.answers = {Prompter::Ok};
  TfrmAllPolls form;
  form.show();
  Click(form, broken);
  Press(form, "nbDelete");
  EXPECT_EQ(prompter.Texts(), QStringList{"Confirm Delete"});
  // After the delete, the grid shows the whole poll's six ids and nothing of the broken one.
  EXPECT_EQ(Shown(form), Range(whole, whole + 5));
  // ReportRows counts the poll's rows in that report class's table. Only the broken head's row is
  // gone.
  EXPECT_EQ(ReportRows(QStringLiteral("tEcrRptCrs3000FinancialTest"), broken), 0);
  EXPECT_EQ(ReportRows(QStringLiteral("tEcrRptCrs3000FinancialTest"), whole), 1);
  // The whole one goes with its five sections.
  prompter.answers = {Prompter::Ok};
  // Deleting the head removes its sections with it, leaving no poll stored.
  Click(form, whole);
  Press(form, "nbDelete");
  EXPECT_TRUE(Shown(form).isEmpty());
  EXPECT_TRUE(PollIds().isEmpty());
}

TEST_F(AllPollsBrowser, ASelectionHoldingASectionIsRefusedAndNothingIsDeleted) {
  // other is 1, the head is 2 and its sections are 3 to 7, so head + 3 is a section.
  const qint32 other = Store();
  const qint32 head = Financial(5);
  TfrmAllPolls form;
  form.show();
  Click(form, other);
  // A Control-click adds to the selection without clearing it.
  Click(form, head + 3, Qt::ControlModifier);
  ASSERT_EQ(form.SelectedPollIds(), (QList<qint32>{other, head + 3}));
  Press(form, "nbDelete");
  ASSERT_EQ(prompter.shown.size(), 1);  // no confirmation asked
  EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("You can not delete the individual parts")));
  // All seven polls are still stored.
  EXPECT_EQ(PollIds().size(), 7);
}

TEST_F(AllPollsBrowser, ACancelledDeleteDeletesNothing) {
  Store();
  // With Cancel as the answer, the delete must leave the one poll.
  prompter.answers = {Prompter::Cancel};
  TfrmAllPolls form;
  Press(form, "nbDelete");
  EXPECT_EQ(PollIds().size(), 1);
}

TEST_F(AllPollsBrowser, PrintPrintsTheSelectionInPollIdOrderWithTheZeroSkipOfTheBox) {
  for (int i = 0; i < 5; ++i) Store();
  Presented presented;
  TfrmAllPolls form;
  form.show();
  // Unticks Zero Skip before printing. Each request must then see ZeroSkip false, and the Reports
  // setting is checked at the end.
  form.findChild<QAbstractButton*>(QStringLiteral("cbxZeroSkip"))->setChecked(false);
  Press(form, "btnPrint");
  EXPECT_TRUE(presented.requests.isEmpty());  // nothing selected, nothing printed
  // Selected as 4 and then 2, the polls are still requested in Poll Id order, 2 before 4, each
  // with print true.
  Click(form, 4, Qt::ControlModifier);
  Click(form, 2, Qt::ControlModifier);
  Press(form, "btnPrint");
  EXPECT_EQ(presented.requests, (QList<std::pair<bool, qint32>>{{true, 2}, {true, 4}}));
  EXPECT_EQ(presented.zeroSkip, (QList<bool>{false, false}));
  // Reading with a default of true shows that the false came from the settings file, not from the
  // default.
  EXPECT_FALSE(OpenSettingsFile(QStringLiteral("Reports"))->ReadBoolean(QStringLiteral("Zero Skip"), true));
}

TEST_F(AllPollsBrowser, WhileAPreviewIsOpenNoSecondOneStarts) {
  Store();
  const qint32 poll = Store();
  // Counts presentations. The lambda below runs while the first preview is still open.
  int previews = 0;
  TfrmAllPolls form;
  form.show();
  Click(form, poll);
  // While it runs, the handler asks for a preview three more ways: by the button, by a direct call
  // and by a grid double-click. None of them may start a second preview, so previews is 1 after
  // the outer Press.
  ScopedForm<RptPresentRequest> preview(
      [&](RptPresentRequest& request) {
        ++previews;
        EXPECT_FALSE(request.print);
        EXPECT_EQ(request.pollId, poll);
        // The user clicks Preview again and double-clicks the grid while this one is open.
        Press(form, "BtnPreview");
        form.BtnPreviewClick();
        const QRect cell = Grid(form).visualRect(Grid(form).currentIndex());
        QTest::mouseDClick(Grid(form).viewport(), Qt::LeftButton, {}, cell.center());
        return EcrForms::FormOk;
      },
      QStringLiteral("TQrPollTest"));
  Press(form, "BtnPreview");
  EXPECT_EQ(previews, 1);
  Press(form, "BtnPreview");  // once closed, the next one opens
  EXPECT_EQ(previews, 2);
}

TEST_F(AllPollsBrowser, APreviewOfAPollWhoseMachineIsGoneShowsItsForm) {
  const qint32 poll = Store();
  // Registers the report presentation forms, so the preview reaches the RptPreviewRequest handler
  // below.
  RegisterReportPresentations();
  QStringList texts;
  ScopedForm<RptPreviewRequest> preview([&](RptPreviewRequest& request) {
    // Collects the item texts of the first page. If no page was generated, pages.value(0) gives an
    // empty page and texts stays empty.
    for (const RptItem& item : request.report.Generate()->pages.value(0).items) texts.append(item.text);
    return 0;
  });
  TfrmAllPolls form;
  form.show();
  Click(form, poll);
  Press(form, "BtnPreview");
  // The stored value 100 is expected on the page as $1.00.
  EXPECT_TRUE(texts.contains(QStringLiteral("$1.00"))) << texts.join(QLatin1Char('|')).toStdString();
  // The preview must open without any prompt.
  EXPECT_TRUE(prompter.shown.isEmpty());
  // Removes the TQrPollTest registration so that later tests do not see it.
  FormRegistry::Unregister<RptPresentRequest>(QStringLiteral("TQrPollTest"));
}

TEST_F(AllPollsBrowser, ATitleClickSortsByTheColumnsIndexOrByPollId) {
  // Stored as zulu 1, alpha 2, mike 3, so the Poll Id order differs from the name order.
  const qint32 zulu = Store("tPollTestRpt", "Zulu");
  const qint32 alpha = Store("tPollTestRpt", "Alpha");
  const qint32 mike = Store("tPollTestRpt", "Mike");
  TfrmAllPolls form;
  form.show();
  const auto clickTitle = [&form](const char* field) { ClickTitle(form, field); };
  clickTitle("Report Name");
  EXPECT_EQ(Shown(form), (QList<qint32>{alpha, mike, zulu}));
  clickTitle("Poll Type");  // no index of its own: the order stays
  EXPECT_EQ(Shown(form), (QList<qint32>{alpha, mike, zulu}));
  // All three share one machine id, and the grid then shows them in Poll Id order: 1, 2, 3.
  clickTitle("Machine Id");
  EXPECT_EQ(Shown(form), (QList<qint32>{zulu, alpha, mike}));
}

// A machine id longer than its column stays on its line, cut with "…" as the grid cuts
// any text, instead of breaking onto a second line the row has no room for.
TEST_F(AllPollsBrowser, ALongMachineIdIsCutOnItsLineNotWrapped) {
  PollHeader header;
  header.reportClass = QStringLiteral("tPollTestRpt");
  header.reportName = QStringLiteral("Poll Test");
  // shortId keeps the header's default machine id. longId's id is too wide for the column, which
  // the ASSERT below confirms first.
  const qint32 shortId = StorePoll(header, {100});
  header.machineId = QStringLiteral("Warehouse Dial-Up North Side Store");
  const qint32 longId = StorePoll(header, {100});
  TfrmAllPolls form;
  form.show();
  QTableView& grid = Grid(form);
  auto* filter = static_cast<AllPollsFilter*>(grid.model());
  filter->FetchAll();
  const int column = ColumnTitled(*filter, QStringLiteral("Machine Id"));
  ASSERT_GE(column, 0);
  const QModelIndex cell = filter->index(filter->RowOf(longId), column);
  ASSERT_GT(grid.fontMetrics().horizontalAdvance(cell.data().toString()), grid.columnWidth(column)) << "too long for it";
  const QAbstractItemView& view = grid;
  // Equal row size hints show that the long text did not wrap onto a second line.
  EXPECT_EQ(view.sizeHintForRow(filter->RowOf(longId)), view.sizeHintForRow(filter->RowOf(shortId)));
  EXPECT_EQ(grid.textElideMode(), Qt::ElideRight);
  // Sends a ToolTip help event to the viewport at the cell's centre and returns the tooltip text,
  // or an empty string if none shows. hideText comes first so an earlier tooltip is not read.
  const auto toolTip = [&grid](const QModelIndex& index) {
    QToolTip::hideText();
    const QPoint place = grid.visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, place, grid.viewport()->mapToGlobal(place));
    QCoreApplication::sendEvent(grid.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(toolTip(filter->index(filter->RowOf(shortId), column)), QString()) << "a text shown whole has none";
  EXPECT_EQ(toolTip(cell), cell.data().toString()) << "the whole id in the cell's tooltip";
  // Hides the last tooltip so it does not outlive the test.
  QToolTip::hideText();
}

// A range of polls exported from the grid, in each of its orders: every poll of the range
// once, each financial poll whole (its head and its five sections, whichever of them the
// range holds), a section whose head lies outside the range alone. Two financial polls of
// two registers lie apart in the Poll Id order, side by side in the Report Name order, and
// in the date orders one above the other or the other way round.
TEST_F(AllPollsBrowser, ARangeExportsEveryPollOfItOnceAndEachFinancialPollWhole) {
  // Stores a poll with the given class, name and machine id. The ids come out 1 to 14 in store
  // order.
  const auto store = [this](const char* reportClass, const char* reportName, const char* machine) {
    PollHeader header;
    header.reportClass = QString::fromLatin1(reportClass);
    header.reportName = QString::fromLatin1(reportName);
    header.machineId = QString::fromLatin1(machine);
    return StorePoll(header, {100});
  };
  const qint32 day = store("tEcrRptCrs3000DayShiftTest", "Day/Shift", "Phone");
  const qint32 phone = store("tEcrRptCrs3000FinancialTest", "Financial", "Phone");
  for (int i = 0; i < 5; ++i) store(kSections[i], kSectionNames[i], "Phone");
  const qint32 labour = store("tEcrRptCrs3000SalesLaborTest", "Sales and Labor", "Back");
  const qint32 back = store("tEcrRptCrs3000FinancialTest", "Financial", "Back");
  for (int i = 0; i < 5; ++i) store(kSections[i], kSectionNames[i], "Back");
  // Phone's financial poll is 2 to 7, labour is 8 and Back's financial poll is 9 to 14.
  ASSERT_EQ((QList<qint32>{day, phone, labour, back}), (QList<qint32>{1, 2, 8, 9}));
  // The Poll Date order is the Poll Id order reversed; the Ecr Date order puts Back's
  // financial poll (9 to 14) before the others (1 to 8).
  for (qint32 poll = 1; poll <= 14; ++poll)
    TQuery(QString::fromLatin1(EngineConfig::kDataAlias))
        .Exec(QStringLiteral("UPDATE \"AllPolls\" SET \"Poll Date\" = ?, \"Ecr Date\" = ? WHERE \"Poll Id\" = ?"),
              {TDateTime::FromQDateTime(QDateTime(QDate(2026, 3, 4), QTime(9, 0).addSecs(60 * (20 - poll)))).Days(),
               TDateTime::FromDate(QDate(2026, 3, 1).addDays(poll >= back ? poll - back : poll + 6)).Days(), poll});
  // With format 0, each line written starts with the Poll Id and ends in ",1,1\r", as the loop
  // below checks.
  OpenSettingsFile(QStringLiteral("ExportFormat"))->WriteInteger(QStringLiteral("Format"), 0);
  const QString file = QDir(dir.path()).filePath(QStringLiteral("range.txt"));
  // The chooser returns the same path without a dialog. The scope guard clears it when the test
  // ends, even after a failed ASSERT.
  PollExportFile::SetChooser([&file](QWidget*) { return file; });
  const auto restore = qScopeGuard([] { PollExportFile::SetChooser({}); });
  // Each case sorts by a column, clicks one poll, Shift-clicks another and lists the Poll Ids the
  // file must hold, in file order.
  const struct {
    const char* order;
    qint32 click, shiftClick;
    QList<qint32> exported;
  } cases[] = {
      {"Poll Id", phone, back, Range(2, 14)},
      {"Poll Id", labour, day, Range(1, 8)},
      {"Report Name", phone, back, Range(2, 7) + Range(9, 14)},
      {"Report Name", labour, day, Range(1, 14)},
      {"Poll Date", phone, back, Range(2, 14)},
      {"Poll Date", day, labour, Range(1, 8)},
      {"Ecr Date", phone, back, Range(1, 7) + Range(9, 14)},
      {"Ecr Date", back + 4, labour, Range(1, 8) + QList<qint32>{back + 4, back + 5}},
  };
  // In the Report Name order the heads 2 and 9 sit side by side, so phone to back exports 2 to 7
  // and 9 to 14, without labour's 8. In the Ecr Date order, 13 to 8 covers 13, 14 and 1 to 8, and
  // the sections 13 and 14 go out alone because their head 9 lies outside.
  for (const auto& c : cases) {
    TfrmAllPolls form;
    form.show();
    ClickTitle(form, c.order);
    Click(form, c.click);
    Click(form, c.shiftClick, Qt::ShiftModifier);
    // The file is removed before each export so the read below sees only this export.
    QFile::remove(file);
    // Clearing the prompts leaves only this export's message to compare.
    prompter.shown.clear();
    Press(form, "btnExport");
    EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Data exported to ") + file}) << c.order;
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.order;
    QList<qint32> polls;
    for (const QByteArray& line : written.readAll().split('\n'))
      if (!line.isEmpty()) {
        // Lines are split on '\n', so each keeps its '\r'. The number before the first comma is
        // the Poll Id.
        EXPECT_TRUE(line.endsWith(",1,1\r")) << line.toStdString();
        polls << line.left(line.indexOf(',')).toInt();
      }
    EXPECT_EQ(polls, c.exported) << c.order << ": " << c.click << ", Shift+" << c.shiftClick;
  }
}
