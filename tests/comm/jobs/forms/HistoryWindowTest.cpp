// The queue windows: the "History" list with its colours, Retry, Delete and Properties,
// and a port's pending list.
#include "JobsFixture.h"
#include "ShownDateTimes.h"

#include "ActnDoubles.h"
#include "comm/actions/tActnPrgRec.h"
#include "comm/actions/tActnPrgSnd.h"
#include "comm/actions/tActnRpt.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/JobForms.h"
#include "comm/jobs/forms/JobsForms.h"
#include "comm/jobs/forms/TfmHistoryEventMaint.h"
#include "comm/jobs/forms/TfmHistoryMaint.h"
#include "model/EcrForms.h"
#include "model/MachineList.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TDateTime.h"
#include "store/settings/SettingsFile.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Ended jobs default to Com1; Com2 gives a second port for Retry and for the pending window.
const QString Com1 = QStringLiteral("Direct to COM1");
const QString Com2 = QStringLiteral("Direct to COM2");

class HistoryWindowTest : public JobsFixture {
protected:
  // RegisterJobsForms makes the job windows available to ShowQueue and to the Properties button.
  void SetUp() override {
    RegisterJobsForms();
    ActnDoubles::StoreMachine(QStringLiteral("Till 1"));
    ActnDoubles::StoreMachine(QStringLiteral("Till 2"));
  }
  // Unregisters the history queue form so that this suite's registration does not carry into other
  // tests.
  void TearDown() override { FormRegistry::Unregister<HistoryQueueRequest>(); }

  // An ended job of the machine on the port, with the given outcome; its history id.
  QString Ended(const QString& machineId, const QString& port, qint32 status, const TClass& kind) {
    std::unique_ptr<tMachine> machine = FindMachine(machineId);
    std::unique_ptr<tActn> actn = tActn::New(kind, machine.get(), machine->Ecr());
    // A report action needs a report and a program action needs a program, or the Type and Event
    // name columns have nothing to show; both take entry 1 of the machine's ECR.
    if (auto* poll = dynamic_cast<tActnRpt*>(actn.get())) poll->SetRpt(machine->Ecr()->Rpt(1));
    if (auto* prg = dynamic_cast<tActnPrg*>(actn.get())) prg->SetPrg(machine->Ecr()->Prg(1));
    // The job is queued Active at level -1, then given the outcome and Mode "History" and moved
    // out of the queue.
    const QString id = Queue(machineId, port, -1, HisStatus::Active, actn.get());
    std::unique_ptr<tHistoryEvent> job = Pending(id);
    job->Status = status;
    job->Mode = QStringLiteral("History");
    history().MoveToHistory(*job);
    return job->EventId;
  }
  // Shorthand for a report job of Till 1.
  QString Ended(qint32 status, const QString& port = Com1) {
    return Ended(QStringLiteral("Till 1"), port, status, tActnRpt::StaticClass());
  }

  // The grid is found by its object name, so renaming the widget breaks every test here.
  static QTableWidget* Grid(QWidget& form) { return form.findChild<QTableWidget*>(QStringLiteral("grdHistory")); }
  static void Click(QWidget& form, const char* button) {
    QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
  }
  static void SelectRows(QTableWidget* grid, int top, int bottom) {
    grid->clearSelection();
    grid->setRangeSelected(QTableWidgetSelectionRange(top, 0, bottom, grid->columnCount() - 1), true);
  }
  // Saves a screenshot only when TB_SHOT_DIR is set; otherwise it does nothing.
  static void Shoot(QWidget& widget, const char* name) {
    const QByteArray folder = qgetenv("TB_SHOT_DIR");
    if (!folder.isEmpty()) widget.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name));
  }
};

// With no history the grid still shows one row, whose id is empty; Delete leaves that row in
// place.
TEST_F(HistoryWindowTest, AnEmptyHistoryShowsOneEmptyRowAndDeleteDoesNothing) {
  TfmHistoryMaint form(nullptr, QStringLiteral("History"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("History"));
  QTableWidget* grid = Grid(form);
  ASSERT_TRUE(grid);
  // The ninth column, COLOR, is hidden.
  EXPECT_EQ(grid->columnCount(), 9);
  EXPECT_TRUE(grid->isColumnHidden(8));
  EXPECT_EQ(grid->horizontalHeaderItem(8)->text(), QStringLiteral("COLOR"));
  EXPECT_GE(grid->columnWidth(7), 65);
  EXPECT_EQ(form.RowIds(), QStringList{QString()});
  Click(form, "btnDelete");
  EXPECT_EQ(form.RowIds(), QStringList{QString()});
}

// Each row is painted in a fill chosen by its status code; the rows appear in the order the jobs
// ended, so cases[row] gives the colour expected for that row.
TEST_F(HistoryWindowTest, RowsShowTheirJobsInTheColourOfTheirOutcome) {
  const struct {
    qint32 status;
    QColor colour;
    QColor text;
  } cases[] = {{6, QColor(128, 0, 0), Qt::white},     {5, QColor(0, 0, 128), Qt::white},
               {10, QColor(0, 128, 128), Qt::white},  {3, QColor(128, 128, 0), Qt::white},
               {4, QColor(128, 128, 128), Qt::white}, {14, QColor(128, 0, 128), Qt::white},
               {8, QColor(255, 255, 255), Qt::black}, {13, QColor(255, 255, 255), Qt::black}};
  for (const auto& c : cases) Ended(c.status);
  TfmHistoryMaint form(nullptr, QStringLiteral("History"));
  form.resize(900, 400);
  form.show();
  QTableWidget* grid = Grid(form);
  // With no selection and no current item, no highlight covers a row's own fill.
  grid->clearSelection();
  grid->setCurrentItem(nullptr);
  ASSERT_EQ(grid->rowCount(), int(std::size(cases)));
  EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("Report"));
  EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("Financial"));
  // Row 0, ended with status code 6, reads "Active", and row 6, with code 8, reads "Successful".
  EXPECT_EQ(grid->item(0, 5)->text(), QStringLiteral("Active"));
  EXPECT_EQ(grid->item(6, 5)->text(), QStringLiteral("Successful"));
  // The viewport is grabbed once after show, and every row's pixel is read from that image.
  const QImage image = grid->viewport()->grab().toImage();
  for (int row = 0; row < grid->rowCount(); ++row) {
    SCOPED_TRACE(row);
    const QRect cell = grid->visualItemRect(grid->item(row, 2));
    // The fill just inside the cell's corner, away from the text.
    EXPECT_EQ(image.pixelColor(cell.right() - 2, cell.bottom() - 1), cases[row].colour);
  }
  Shoot(form, "history.png");
}

// A job's date and time read as every window shows them, in the user's locale as the
// program's start loads it.
TEST_F(HistoryWindowTest, AJobsDateAndTimeShowAsEveryWindowShowsThem) {
  // A report job of Till 1, created at a fixed date and time, moved to history as Successful.
  std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("Till 1"));
  std::unique_ptr<tActn> actn = tActn::New(tActnRpt::StaticClass(), machine.get(), machine->Ecr());
  static_cast<tActnRpt*>(actn.get())->SetRpt(machine->Ecr()->Rpt(1));
  std::unique_ptr<tHistoryEvent> job = Pending(Queue(QStringLiteral("Till 1"), Com1, -1, HisStatus::Active, actn.get()));
  job->Created = TDateTime::FromQDateTime(QDateTime(QDate(2026, 12, 11), QTime(23, 1, 44)));
  job->Status = HisStatus::Successful;
  history().MoveToHistory(*job);
  for (const ShownDateTime& c : ShownDateTimes()) {
    // The form is built inside the locale's scope, so it formats the Date and Time columns with
    // that locale.
    const ScopedProgramRegion region(c.locale);
    TfmHistoryMaint form(nullptr, QStringLiteral("History"));
    QTableWidget* grid = Grid(form);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->horizontalHeaderItem(6)->text(), "Date");
    EXPECT_EQ(grid->item(0, 6)->text().toStdString(), c.date);
    EXPECT_EQ(grid->item(0, 7)->text().toStdString(), c.time);
  }
}

// Every outcome's text fits its column, the longest ("Success With Retry") too, and so do
// the widest date and time.
TEST_F(HistoryWindowTest, TheStatusDateAndTimeColumnsShowTheirTextsWhole) {
  // The outcomes with the longest texts, plus one job created at a wide date and time, so that
  // columns 5, 6 and 7 hold their widest values.
  const qint32 codes[] = {HisStatus::SuccessWithRetry, HisStatus::LogonSuccessful, HisStatus::UserCancel,
                          HisStatus::Successful};
  for (qint32 code : codes) Ended(code);
  {
    const QString id = Queue(QStringLiteral("Till 1"), Com1, -1, HisStatus::Active);
    std::unique_ptr<tHistoryEvent> job = Pending(id);
    job->Status = HisStatus::Successful;
    job->Created = TDateTime::FromQDateTime(QDateTime(QDate(2026, 12, 28), QTime(12, 58, 58)));
    history().MoveToHistory(*job);
  }
  TfmHistoryMaint form(nullptr, QStringLiteral("History"));
  form.show();
  QTableWidget* grid = Grid(form);
  ASSERT_EQ(grid->rowCount(), int(std::size(codes)) + 1);
  for (int column : {5, 6, 7}) {
    for (int row = 0; row < grid->rowCount(); ++row) {
      const QModelIndex index = grid->model()->index(row, column);
      QStyleOptionViewItem option;
      option.initFrom(grid->viewport());
      // The delegate's size hint gives the width the cell needs to show its text without cutting
      // it.
      const int needed = grid->itemDelegate()->sizeHint(option, index).width();
      EXPECT_GE(grid->columnWidth(column), needed) << column << ": " << index.data().toString().toStdString();
    }
  }
}

// The steps run: Last goes to row 2, Next stays at 2 at the end, Prior goes to 1, First to 0,
// Prior stays at 0, and Next goes to 1.
TEST_F(HistoryWindowTest, TheNavigationButtonsMoveTheCurrentRowWithinTheData) {
  for (int i = 0; i < 3; ++i) Ended(HisStatus::Successful);
  TfmHistoryMaint form(nullptr, QStringLiteral("History"));
  QTableWidget* grid = Grid(form);
  const struct {
    const char* button;
    int row;
  } steps[] = {{"btnLast", 2}, {"btnNext", 2}, {"btnPrior", 1}, {"btnFirst", 0}, {"btnPrior", 0}, {"btnNext", 1}};
  for (const auto& step : steps) {
    Click(form, step.button);
    EXPECT_EQ(grid->currentRow(), step.row) << step.button;
  }
}

TEST_F(HistoryWindowTest, LoadingAndDeletingShowTheirProgress) {
  for (int i = 0; i < 4; ++i) Ended(HisStatus::Successful);
  QStringList shown;
  // Records each progress request as caption, percent and a closed mark, and returns 1.
  ScopedForm<SaveProgressRequest> progress([&](SaveProgressRequest& r) {
    shown << QStringLiteral("%1 %2%3").arg(r.caption).arg(r.percent).arg(r.close ? QStringLiteral(" closed") : QString());
    return 1;
  });
  TfmHistoryMaint form(nullptr, QStringLiteral("History"));
  // Loading 4 rows reports 0, 25, 50, 75 and 100, then closes.
  EXPECT_EQ(shown, (QStringList{"Getting History List 0", "Getting History List 25", "Getting History List 50",
                                "Getting History List 75", "Getting History List 100",
                                "Getting History List 100 closed"}));
  shown.clear();
  SelectRows(Grid(form), 0, 2);
  Click(form, "btnDelete");
  // Deleting 3 rows truncates the percentages: 1 of 3 gives 33 and 2 of 3 gives 66.
  EXPECT_EQ(shown, (QStringList{"Deleting Entries 0", "Deleting Entries 33", "Deleting Entries 66",
                                "Deleting Entries 100", "Deleting Entries 100 closed"}));
}

TEST_F(HistoryWindowTest, AHistoryRecordThatCannotBeReadIsLeftOut) {
  const QString broken = Ended(HisStatus::Failed);
  const QString good = Ended(HisStatus::Successful);
  FreeTheHistory();
  // The stored Object of the first record is overwritten with bytes that cannot be read as a job.
  TQuery(TSession::Default().Database(GetDataAlias()))
      .Exec(QStringLiteral("UPDATE \"History\" SET \"Object\" = ? WHERE \"HisEvId\" = ?"),
            {QByteArray("TPF0garbage"), broken});
  TfmHistoryMaint form(nullptr, QStringLiteral("History"));
  // Only the readable record gets a row; the unreadable one is left out and adds no empty row.
  EXPECT_EQ(form.RowIds(), QStringList{good});
}

// The selection holds Com2, Com1 and Com2 jobs, so Retry starts Com2 first and Com1 second, and
// starts each port once.
TEST_F(HistoryWindowTest, RetryRequeuesEndedJobsAndStartsEachPortOnceInOrderOfFirstAppearance) {
  const QString a = Ended(QStringLiteral("Till 1"), Com2, HisStatus::Failed, tActnPrgSnd::StaticClass());
  const QString b = Ended(QStringLiteral("Till 2"), Com1, HisStatus::Successful, tActnRpt::StaticClass());
  const QString c = Ended(QStringLiteral("Till 1"), Com2, HisStatus::UserCancel, tActnPrgRec::StaticClass());
  // The window is made on the heap with WA_DeleteOnClose, and the QPointer shows whether Retry
  // closed and deleted it.
  auto* form = new TfmHistoryMaint(nullptr, QStringLiteral("History"));
  QPointer<TfmHistoryMaint> guard(form);
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->show();
  SelectRows(Grid(*form), 0, 2);
  Click(*form, "btnRetry");
  // Lets the deferred deletion of the closed window run before the checks.
  QApplication::processEvents();

  EXPECT_TRUE(HistoryJobs().empty());
  const QStringList pending = history().GetPendingList();
  ASSERT_EQ(pending.size(), 3);
  for (const QString& id : pending) {
    std::unique_ptr<tHistoryEvent> job = Pending(id);
    EXPECT_EQ(job->ScriptId, QStringLiteral("User Retry"));
    EXPECT_EQ(job->ScheduleId, QStringLiteral("User"));
    // A requeued job's Mode is its port.
    EXPECT_EQ(job->Mode, job->ComPort);
    EXPECT_EQ(job->InitRetryCount, -1);
    EXPECT_EQ(job->DefRetryCount, -1);
    EXPECT_TRUE(job->Status == HisStatus::Pending);
  }
  ASSERT_EQ(starter.started.size(), 2);
  EXPECT_EQ(starter.started[0].port, Com2);
  EXPECT_EQ(starter.started[1].port, Com1);
  EXPECT_EQ(starter.started[0].pendingId, pending[0]);
  EXPECT_TRUE(guard.isNull()); // the window closed
}

TEST_F(HistoryWindowTest, RetryRefusesAJobStillQueuedOrRunning) {
  // A history record with a queued or running status must not be requeued.
  for (qint32 status : {HisStatus::Active, HisStatus::Pending, HisStatus::Retry}) {
    SCOPED_TRACE(status);
    prompter.shown.clear();
    FreeTheHistory();
    const QString id = Ended(status);
    TfmHistoryMaint form(nullptr, QStringLiteral("History"));
    SelectRows(Grid(form), 0, 0);
    form.Retry();
    EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Event ") + id + QStringLiteral(" must be canceled first")});
    EXPECT_TRUE(history().GetPendingList().isEmpty());
    // Removes the record so that the next status starts with an empty history.
    history().DeleteHistoryEvent(id);
  }
}

// Deleting rows 1 and 2 leaves job a; deleting that last row brings back the single empty row.
TEST_F(HistoryWindowTest, DeleteRemovesTheSelectedJobsAndTheLastRowLeavesOneEmptyRow) {
  const QString a = Ended(HisStatus::Failed);
  const QString b = Ended(HisStatus::Successful);
  const QString c = Ended(HisStatus::Successful);
  TfmHistoryMaint form(nullptr, QStringLiteral("History"));
  SelectRows(Grid(form), 1, 2);
  Click(form, "btnDelete");
  EXPECT_EQ(form.RowIds(), QStringList{a});
  ASSERT_EQ(HistoryJobs().size(), 1u);
  EXPECT_EQ(HistoryJobs()[0]->EventId, a);
  SelectRows(Grid(form), 0, 0);
  Click(form, "btnDelete");
  EXPECT_EQ(form.RowIds(), QStringList{QString()});
  EXPECT_TRUE(HistoryJobs().empty());
}

TEST_F(HistoryWindowTest, PropertiesShowTheJobReadOnly) {
  const QString id = Ended(QStringLiteral("Till 2"), Com2, HisStatus::SuccessWithRetry, tActnPrgSnd::StaticClass());
  // DefRetryCount is set to 1 in memory only; the dialog shows it as "2".
  std::unique_ptr<tHistoryEvent> job = history().LoadHistoryEvent(id);
  job->DefRetryCount = 1;
  TfmHistoryEventMaint dialog(nullptr, *job);
  // The dialog's title is the event name.
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Alpha"));
  const struct {
    const char* control;
    QString text;
  } fields[] = {{"edtEventId", id},
                {"edtMachineId", QStringLiteral("Till 2")},
                {"edtType", QStringLiteral("Program Send")},
                {"edtEventName", QStringLiteral("Alpha")},
                {"edtSuccessful", QStringLiteral("Success With Retry")},
                {"edtStartedByCalendar", QStringLiteral("False")},
                {"edtScheduleId", QStringLiteral("User")},
                {"edtScriptId", QStringLiteral("Prompted")},
                {"edtComPort", Com2},
                {"edtMode", QStringLiteral("History")},
                {"edtState", QStringLiteral("Ended (last phase: Pending)")},
                {"edtInitRetryCount", QStringLiteral("0")},
                {"edtDefRetryCount", QStringLiteral("2")}};
  for (const auto& f : fields) {
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(f.control));
    ASSERT_TRUE(edit) << f.control;
    EXPECT_EQ(edit->text(), f.text) << f.control;
    EXPECT_TRUE(edit->isReadOnly());
  }
  dialog.show();
  Shoot(dialog, "properties.png");

  // The history window opens it for the selected row.
  TfmHistoryMaint form(nullptr, QStringLiteral("History"));
  SelectRows(Grid(form), 0, 0);
  QString shown;
  // Runs once the modal dialog's event loop is up: it reads the dialog's event id and clicks Close
  // so that the Properties click returns.
  QTimer::singleShot(0, [&] {
    if (auto* modal = qobject_cast<TfmHistoryEventMaint*>(QApplication::activeModalWidget())) {
      shown = modal->findChild<QLineEdit*>(QStringLiteral("edtEventId"))->text();
      Click(*modal, "btnClose");
    }
  });
  Click(form, "btnProperties");
  EXPECT_EQ(shown, id);
}

// A job's State is the phase it reached: as it is while the job waits or runs, and marked
// as ended once the job has an outcome, so that a finished poll never reads "Polling".
TEST_F(HistoryWindowTest, PropertiesSayWhetherTheJobHasEnded) {
  // Ended outcomes read "Ended (last phase: …)", and Active, Retry and Pending show the phase
  // alone.
  const struct {
    qint32 status, phase;
    const char* text;
  } cases[] = {{HisStatus::Successful, HisStatus::Polling, "Ended (last phase: Polling)"},
               {HisStatus::Failed, HisStatus::Logon, "Ended (last phase: Logon)"},
               {HisStatus::Failed, HisStatus::PhoneBusy, "Ended (last phase: Phone Busy)"},
               {HisStatus::UserCancel, HisStatus::Pending, "Ended (last phase: Pending)"},
               {HisStatus::Active, HisStatus::Polling, "Polling"},
               {HisStatus::Retry, HisStatus::Logon, "Logon"},
               {HisStatus::Pending, HisStatus::Pending, "Pending"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<tHistoryEvent> job = Pending(Queue(QStringLiteral("Till 1"), Com1, -1, c.status));
    job->State = c.phase;
    // The dialog is built from the pending job as it is in memory, with State set just before.
    TfmHistoryEventMaint dialog(nullptr, *job);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edtState"))->text(), QLatin1String(c.text));
  }
}

// The marker column shows the selected row in the selection colour, the others in the
// button face.
TEST_F(HistoryWindowTest, TheSelectedRowsMarkerIsInTheSelectionColour) {
  Ended(HisStatus::Successful);
  Ended(HisStatus::Failed);
  TfmHistoryMaint form(nullptr, QStringLiteral("History"));
  form.show();
  QTableWidget* grid = Grid(form);
  SelectRows(grid, 1, 1);
  const QImage image = grid->viewport()->grab().toImage();
  // Samples the centre of a row's cell in column 0, the marker column.
  auto marker = [&](int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    return image.pixelColor(cell.center());
  };
  const QPalette palette = grid->palette();
  const QColor selected = marker(1);
  // The selected marker must be painted, not left black.
  EXPECT_NE(selected, QColor(Qt::black));
  EXPECT_TRUE(selected == palette.color(QPalette::Active, QPalette::Highlight) ||
              selected == palette.color(QPalette::Inactive, QPalette::Highlight))
      << selected.name().toStdString();
  const QColor other = marker(0);
  EXPECT_TRUE(other == palette.color(QPalette::Active, QPalette::Button) ||
              other == palette.color(QPalette::Inactive, QPalette::Button))
      << other.name().toStdString();
  Shoot(form, "history-selected.png");
}

// The Com1 window lists only Com1 jobs and disables Retry; Delete cancels the waiting job into
// history as UserCancel and refuses the running one with a prompt.
TEST_F(HistoryWindowTest, APortsPendingWindowListsItsJobsAndCancelsAllButTheRunningOne) {
  const QString running = Queue(QStringLiteral("Till 1"), Com1, -1, HisStatus::Active);
  const QString other = Queue(QStringLiteral("Till 2"), Com2);
  const QString waiting = Queue(QStringLiteral("Till 1"), Com1, 0, HisStatus::Retry);
  TfmHistoryMaint form(nullptr, Com1);
  EXPECT_EQ(form.RowIds(), (QStringList{running, waiting}));
  EXPECT_EQ(Grid(form)->item(0, 5)->text(), QStringLiteral("Active"));
  EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("btnRetry"))->isEnabled());
  SelectRows(Grid(form), 0, 1);
  Click(form, "btnDelete");
  EXPECT_EQ(form.RowIds(), QStringList{running});
  EXPECT_EQ(history().GetPendingList(), (QStringList{running, other}));
  EXPECT_EQ(callbacks[waiting], QList<int>{4});
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Event ") + running + QStringLiteral(" is running")});
  ASSERT_EQ(HistoryJobs().size(), 1u);
  EXPECT_EQ(HistoryJobs()[0]->Status, HisStatus::UserCancel);

  // The "Pending" window lists the jobs of every port.
  TfmHistoryMaint all(nullptr, QStringLiteral("Pending"));
  EXPECT_EQ(all.RowIds(), (QStringList{running, other}));
  all.show();
  Shoot(all, "pending.png");
}

// A second ShowQueue for the same queue opens no second window; PortIndex knows "History" only
// while its window is open.
TEST_F(HistoryWindowTest, ShowQueueOpensTheWindowOnceAndClosingItTellsTheQueue) {
  history().ShowQueue(QStringLiteral("History"));
  auto windows = QApplication::topLevelWidgets();
  QPointer<TfmHistoryMaint> form;
  for (QWidget* w : windows)
    if (auto* f = qobject_cast<TfmHistoryMaint*>(w); f && f->isVisible()) form = f;
  ASSERT_TRUE(form);
  history().ShowQueue(QStringLiteral("History"));
  int open = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TfmHistoryMaint*>(w) && w->isVisible()) ++open;
  EXPECT_EQ(open, 1);
  EXPECT_NE(history().PortIndex(QStringLiteral("History")), -1);
  form->close();
  // Lets the window's close reach the queue before the check.
  QApplication::processEvents();
  EXPECT_EQ(history().PortIndex(QStringLiteral("History")), -1);
}
} // namespace

// At its first size the window shows every column of a job, the time too, without scrolling.
TEST_F(HistoryWindowTest, EveryColumnIsInViewAtTheFirstSize) {
  Ended(HisStatus::SuccessWithRetry);
  Ended(QStringLiteral("Till 2"), Com2, HisStatus::Failed, tActnPrgRec::StaticClass());
  TfmHistoryMaint form(nullptr, QStringLiteral("History"));
  form.show();
  QApplication::processEvents();
  QTableWidget* grid = Grid(form);
  // Sums the widths of the visible columns only, so the hidden COLOR column does not count.
  int widths = 0;
  for (int column = 0; column < grid->columnCount(); ++column)
    if (!grid->isColumnHidden(column)) widths += grid->columnWidth(column);
  EXPECT_LE(widths, grid->viewport()->width());
}
