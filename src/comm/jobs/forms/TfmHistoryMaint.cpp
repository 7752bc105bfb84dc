/*
 * Shows one job queue in a grid window: either History, for ended jobs, or a pending queue. A
 * pending queue shows every pending job when named "Pending", or only the jobs whose Mode equals
 * the window's name. The constructor builds the grid, legend and buttons, then loads the rows. The
 * grid holds only texts: each action reads a row's id from column 1 and loads the job afresh from
 * the history store. Retry requeues ended jobs, Delete removes ended jobs or cancels pending ones,
 * and closing reports the window gone.
 */
#include "comm/jobs/forms/TfmHistoryMaint.h"

#include "comm/jobs/HisStatus.h"
#include "comm/jobs/JobProgress.h"
#include "comm/jobs/MenuJobNames.h"
#include "comm/jobs/forms/HistoryCellDelegate.h"
#include "comm/jobs/forms/HistoryColours.h"
#include "comm/jobs/forms/JobText.h"
#include "comm/jobs/forms/TfmHistoryEventMaint.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/PumpDelay.h"
#include "reports/engine/RptDateTimeText.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString HistoryQueue = QStringLiteral("History");
const QString AllPending = QStringLiteral("Pending");
} // namespace

TfmHistoryMaint::TfmHistoryMaint(QWidget* parent, const QString& queueName)
    : QWidget(parent, Qt::Window), queueName_(queueName) {
  setObjectName(QStringLiteral("fmHistoryMaint"));
  setWindowTitle(queueName);
  BuildGrid();
  auto* top = new QHBoxLayout;
  top->addWidget(grid_, 1);
  top->addWidget(BuildLegend());
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(BuildButtons());
  resize(793, 300);
  // The size is fixed at 793 by 300. The window is centred across the screen and placed below the
  // middle: on a 1920 by 1080 screen it lands at (563, 532).
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    move((area.width() - 793) / 2, (area.height() - 600) / 2 + 292);
  }
  Load();
}

// Any other queue name is treated as a pending queue.
bool TfmHistoryMaint::ShowsHistory() const { return queueName_ == HistoryQueue; }

void TfmHistoryMaint::BuildGrid() {
  // The grid starts with one row so an empty queue still shows a blank row. The column count
  // reaches the hidden colour column.
  grid_ = new QTableWidget(1, ColourColumn + 1, this);
  grid_->setObjectName(QStringLiteral("grdHistory"));
  grid_->setHorizontalHeaderLabels({QString(), QStringLiteral("Id"), QStringLiteral("Machine Id"),
                                    QStringLiteral("Type"), QStringLiteral("Event Name"),
                                    QStringLiteral("Successful"), QStringLiteral("Date"), QStringLiteral("Time"),
                                    QStringLiteral("COLOR")});
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setItemDelegate(new HistoryCellDelegate(ColourColumn, grid_));
  grid_->setColumnWidth(0, 12);
  // At least its 65 pixels, and wide enough for a time with two-digit hours.
  grid_->setColumnWidth(TimeColumn, std::max(65, ColumnWidth(TimeColumn, {RptDateTimeText::ShownTime(QTime(12, 58, 58))})));
  grid_->setColumnWidth(StatusColumn, StatusColumnWidth());
  grid_->setColumnHidden(ColourColumn, true);
  // A double click acts on the selected rows, or on the current row when nothing is selected.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Properties(); });
}

// Wide enough for each text with the cell's margins, and for the heading.
int TfmHistoryMaint::ColumnWidth(int column, const QStringList& texts) const {
  // The margin is each side's focus-frame margin plus one pixel. For a text 100 pixels wide with a
  // margin metric of 2, the width is 106; if that beats the header hint, 4 more pixels make it
  // 110.
  const int margins = 2 * (grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1);
  int widest = grid_->horizontalHeader()->sectionSizeHint(column);
  for (const QString& text : texts) widest = std::max(widest, grid_->fontMetrics().horizontalAdvance(text) + margins);
  return widest + 4;
}

// The longest status text is "Success With Retry".
int TfmHistoryMaint::StatusColumnWidth() const {
  QStringList texts;
  // Codes 0 to 14 include the unused ones, which give "Undefined", so that text is measured too.
  for (qint32 code = 0; code <= HisStatus::SuccessWithRetry; ++code) texts << HisStatus::StatusText(code);
  return ColumnWidth(StatusColumn, texts);
}

QWidget* TfmHistoryMaint::BuildLegend() {
  auto* legend = new QWidget(this);
  legend->setObjectName(QStringLiteral("pnlLegend"));
  auto* layout = new QVBoxLayout(legend);
  for (const HistoryLegendEntry& entry : HistoryLegend()) {
    auto* label = new QLabel(entry.caption, legend);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, entry.colour);
    // The text colours follow the same rule as the grid's delegate: black on white and white on
    // any other colour.
    palette.setColor(QPalette::WindowText, entry.colour == QColor(Qt::white) ? Qt::black : Qt::white);
    label->setPalette(palette);
    label->setMargin(3);
    layout->addWidget(label);
  }
  layout->addStretch();
  return legend;
}

QWidget* TfmHistoryMaint::BuildButtons() {
  auto* bar = new QWidget(this);
  auto* layout = new QHBoxLayout(bar);
  const struct {
    const char* name;
    const char* text;
    std::function<void()> action;
  } buttons[] = {
      {"btnFirst", "|<", [this] { MoveTo(0); }},
      {"btnPrior", "<", [this] { MoveTo(qMax(0, grid_->currentRow() - 1)); }},
      {"btnNext", ">", [this] { MoveTo(qMin(grid_->rowCount() - 1, grid_->currentRow() + 1)); }},
      {"btnLast", ">|", [this] { MoveTo(grid_->rowCount() - 1); }},
      {"btnRetry", "Retry", [this] { Retry(); }},
      {"btnDelete", "Delete", [this] { Delete(); }},
      {"btnProperties", "Properties", [this] { Properties(); }},
      {"btnClose", "Close", [this] { close(); }},
  };
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QString::fromLatin1(b.text), bar);
    button->setObjectName(QString::fromLatin1(b.name));
    connect(button, &QPushButton::clicked, this, b.action);
    layout->addWidget(button);
    // The stretch after btnLast separates the navigation buttons from the action buttons.
    if (QLatin1String(b.name) == QLatin1String("btnLast")) layout->addStretch();
  }
  // Only ended jobs can be run again.
  bar->findChild<QPushButton*>(QStringLiteral("btnRetry"))->setEnabled(ShowsHistory());
  // In a pending queue this button cancels jobs instead of deleting them (see Delete).
  if (!ShowsHistory()) bar->findChild<QPushButton*>(QStringLiteral("btnDelete"))->setText(QStringLiteral("Cancel"));
  return bar;
}

void TfmHistoryMaint::Load() {
  tHistory& history = TheHistory();
  std::vector<std::unique_ptr<tHistoryEvent>> jobs;
  if (ShowsHistory()) {
    const QStringList ids = history.HistoryIds();
    if (!ids.isEmpty()) {
      JobProgress progress(QStringLiteral("Getting History List"));
      for (qsizetype i = 0; i < ids.size(); ++i) {
        PumpMessage();
        // A record that cannot be read is left out.
        if (std::unique_ptr<tHistoryEvent> job = history.LoadHistoryEvent(ids[i])) jobs.push_back(std::move(job));
        // Progress is stepped after each record, so 4 ids give 25, 50, 75 and 100.
        progress.Step(int((i + 1) * 100 / ids.size()));
      }
    }
  } else {
    for (const QString& id : history.GetPendingList()) {
      std::unique_ptr<tHistoryEvent> job = history.LoadPendingEvent(id);
      if (job && (queueName_ == AllPending || job->Mode == queueName_)) jobs.push_back(std::move(job));
    }
  }
  // At least one row is kept, so an empty queue leaves a blank row whose empty id every action
  // skips.
  grid_->setRowCount(qMax<int>(1, int(jobs.size())));
  for (size_t i = 0; i < jobs.size(); ++i) FillRow(int(i), *jobs[i]);
  // The columns of no set width take what their texts need, so that the time stays in view.
  for (int column : {1, 2, 3, 4, 6}) grid_->resizeColumnToContents(column);
  // The row count is never below one, so row 0 always becomes current.
  if (grid_->rowCount() > 0) grid_->setCurrentCell(0, 1);
}

void TfmHistoryMaint::FillRow(int row, const tHistoryEvent& job) {
  const QString cells[] = {QString(),
                           job.EventId,
                           job.MachineId,
                           JobTypeText(job),
                           JobTargetText(job),
                           HisStatus::StatusText(job.Status),
                           JobDateText(job),
                           JobTimeText(job),
                           QString::number(HistoryRowColour(job.Status).rgb() & 0xFFFFFF)};
  for (int column = 0; column <= ColourColumn; ++column)
    grid_->setItem(row, column, new QTableWidgetItem(cells[column]));
}

// One entry per row, with an empty string for a row without an item, so list indexes match row
// numbers.
QStringList TfmHistoryMaint::RowIds() const {
  QStringList ids;
  for (int row = 0; row < grid_->rowCount(); ++row) {
    const QTableWidgetItem* item = grid_->item(row, 1);
    ids << (item ? item->text() : QString());
  }
  return ids;
}

// With no selection the current row is used. Otherwise only the first range is read, and
// ContiguousSelection allows only one range.
QList<int> TfmHistoryMaint::SelectedRows() const {
  QList<int> rows;
  const QList<QTableWidgetSelectionRange> ranges = grid_->selectedRanges();
  if (ranges.isEmpty()) {
    if (grid_->currentRow() >= 0) rows << grid_->currentRow();
    return rows;
  }
  for (int row = ranges.first().topRow(); row <= ranges.first().bottomRow(); ++row) rows << row;
  return rows;
}

std::unique_ptr<tHistoryEvent> TfmHistoryMaint::LoadJob(const QString& id) {
  // An empty id, as in the blank row, gives null, so the callers skip that row.
  if (id.isEmpty()) return nullptr;
  return ShowsHistory() ? TheHistory().LoadHistoryEvent(id) : TheHistory().LoadPendingEvent(id);
}

void TfmHistoryMaint::Retry() {
  tHistory& history = TheHistory();
  QStringList ports;
  const QStringList ids = RowIds();
  for (int row : SelectedRows()) {
    std::unique_ptr<tHistoryEvent> job = LoadJob(ids.value(row));
    if (!job) continue;
    // A job still pending or running is refused here, so a job is never queued twice.
    if (HisStatus::IsPendingStatus(job->Status)) {
      Prompter::ShowMessage(QStringLiteral("Event ") + job->EventId + QStringLiteral(" must be canceled first"));
      continue;
    }
    // Resets the job as a fresh user request. The counts go back to before the first attempt, and
    // Mode is set to the port: Mode names the queue the job sits in, as Load filters by it and a
    // cancel sets it to "History". Marking the job as "User Retry" under schedule "User" makes
    // AttendedJob treat it as attended.
    job->InitRetryCount = -1;
    job->DefRetryCount = -1;
    job->LastTry = TDateTime();
    job->Status = HisStatus::Pending;
    job->State = HisStatus::Pending;
    job->Created = TDateTime::Now();
    job->Mode = job->ComPort;
    job->StartedByCalendar = false;
    job->ScriptId = MenuJobNames::UserRetry();
    job->ScheduleId = QStringLiteral("User");
    history.Requeue(*job);
    if (!ports.contains(job->ComPort)) ports << job->ComPort;
  }
  // Each port is started once, and only after every selected job has been requeued.
  for (const QString& port : ports) history.StartNext(port);
  close();
}

void TfmHistoryMaint::Delete() {
  const QStringList ids = RowIds();
  // A grid holding only the blank row has nothing to delete.
  if (ids.size() == 1 && ids.first().isEmpty()) return;
  const QList<int> rows = SelectedRows();
  if (rows.isEmpty()) return;
  JobProgress progress(ShowsHistory() ? QStringLiteral("Deleting Entries") : QStringLiteral("Cancelling Entries"));
  int done = 0;
  // Rows are handled from last to first so removing one never shifts the rows still to come: rows
  // 2, 3, 4 are removed as 4, then 3, then 2.
  for (qsizetype i = rows.size() - 1; i >= 0; --i) {
    const QString id = ids.value(rows[i]);
    if (ShowsHistory()) {
      TheHistory().DeleteHistoryEvent(id);
    } else if (std::unique_ptr<tHistoryEvent> job = LoadJob(id)) {
      // A running job is ended by its session, not here.
      if (job->Status == HisStatus::Active) {
        Prompter::ShowMessage(QStringLiteral("Event ") + id + QStringLiteral(" is running"));
        continue;
      }
      // A cancel records the job as UserCancel, moves it into History through Mode, stores it, and
      // then reports failure to its callback.
      job->Status = HisStatus::UserCancel;
      job->Mode = QStringLiteral("History");
      TheHistory().StoreEvent(*job);
      job->CallBack(JobCallback::Failure);
    }
    // The row also goes when its job no longer loads. Only a running job's row stays.
    DeleteRow(rows[i]);
    ++done;
    progress.Step(int(done * 100 / rows.size()));
    PumpMessage();
  }
}

// The last row is blanked rather than removed, which keeps the one-row minimum that Load sets up.
void TfmHistoryMaint::DeleteRow(int row) {
  if (grid_->rowCount() > 1) {
    grid_->removeRow(row);
    return;
  }
  for (int column = 0; column <= ColourColumn; ++column) grid_->setItem(row, column, new QTableWidgetItem);
}

void TfmHistoryMaint::Properties() {
  const QList<int> rows = SelectedRows();
  if (rows.isEmpty()) return;
  // Only the first selected row opens, with the job loaded fresh from the store.
  std::unique_ptr<tHistoryEvent> job = LoadJob(RowIds().value(rows.first()));
  if (!job) return;
  TfmHistoryEventMaint form(this, *job);
  form.exec();
}

void TfmHistoryMaint::MoveTo(int row) {
  // A row outside the grid is ignored.
  if (row < 0 || row >= grid_->rowCount()) return;
  grid_->setCurrentCell(row, 1);
  grid_->selectRow(row);
}

void TfmHistoryMaint::closeEvent(QCloseEvent* event) {
  // The closing is reported only while a history object exists.
  if (HistoryExists()) TheHistory().QueueWindowClosed(queueName_);
  QWidget::closeEvent(event);
}
