/*
 * Runs the browser dialog over the AllPolls engine table. The constructor opens the table, wraps
 * it in a TEngineTableModel, puts the AllPollsFilter proxy on that and shows the proxy in the
 * grid, with columns ordered and sized after AllPollsFilter::Columns(). Rows are the filter's
 * rows: PollId turns a row into a Poll Id and RowOf turns it back. Reports read the current row,
 * while print, delete and export read the sorted selection. Reload reads the table again and
 * returns to a kept Poll Id, and lastClicked_ carries the Shift-click anchor from one click to the
 * next.
 */
#include "reports/forms/TfrmAllPolls.h"

#include "model/ZeroSkip.h"
#include "model/tEcrRpt.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Exception.h"
#include "platform/sys/Prompter.h"
#include "platform/tablemodel/TEngineTableModel.h"
#include "reports/AllPollsDelete.h"
#include "reports/AllPollsExport.h"
#include "reports/RptPollReport.h"
#include "reports/engine/RptDateTimeText.h"
#include "reports/forms/AllPollsFilter.h"
#include "reports/forms/AllPollsGrid.h"
#include "reports/forms/PollExportFile.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/SettingsKeys.h"
#include "store/settings/TUtRegIni.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
bool ReadSetting(const SettingsKeys::BooleanKey& key) {
  return OpenSettingsFile(QString::fromLatin1(key.Section))->ReadBoolean(QString::fromLatin1(key.Key), key.Default);
}

// The index a title click sorts by: the column's own index, or the primary index for
// "Poll Id" and "Machine Id"; nothing for columns without one.
std::optional<QString> SortIndexOf(const QString& field) {
  for (const char* own : {"Report Name", "Poll Date", "Ecr Date"})
    if (field == QLatin1String(own)) return field;
  if (field == QLatin1String("Poll Id") || field == QLatin1String("Machine Id")) return QString();
  return std::nullopt;
}

// Runs a step of the browser; an error is shown and the browser stays open.
template <class F> void Guarded(F step) {
  try {
    step();
  } catch (const Exception& e) {
    Prompter::ShowMessage(e.Message(), Prompter::Kind::Error);
  }
}
} // namespace

TfrmAllPolls::TfrmAllPolls(QWidget* parent)
    : QDialog(parent), table_(std::make_unique<TTable>()), filter_(new AllPollsFilter(this)),
      grid_(new AllPollsGrid(this)), zeroSkip_(new QCheckBox(QStringLiteral("Zero Skip"), this)),
      print_(new QPushButton(QStringLiteral("Print"), this)), preview_(new QPushButton(QStringLiteral("Preview"), this)),
      export_(new QPushButton(QStringLiteral("Export"), this)), cons_(new QPushButton(QStringLiteral("Consolidate"), this)) {
  setObjectName(QStringLiteral("frmAllPolls"));
  setWindowTitle(QStringLiteral("All Polls"));
  resize(980, 520);
  grid_->setObjectName(QStringLiteral("DBGrid1"));
  zeroSkip_->setObjectName(QStringLiteral("cbxZeroSkip"));
  print_->setObjectName(QStringLiteral("btnPrint"));
  preview_->setObjectName(QStringLiteral("BtnPreview"));
  export_->setObjectName(QStringLiteral("btnExport"));
  cons_->setObjectName(QStringLiteral("btnCons"));

  // The box is set from the stored setting before toggled is connected, so this first setChecked
  // writes nothing back. After that, each toggle is stored at once.
  zeroSkip_->setChecked(ReadSetting(SettingsKeys::Reports::ZeroSkip));
  connect(zeroSkip_, &QCheckBox::toggled, this, [](bool on) {
    OpenSettingsFile(QString::fromLatin1(SettingsKeys::Reports::Section))
        ->WriteBoolean(QString::fromLatin1(SettingsKeys::Reports::ZeroSkip.Key), on);
  });
  filter_->SetHeadsOnly(ReadSetting(SettingsKeys::Reporting::CRS3000Fncl));

  tEcrRpt::OpenAllPolls();
  table_->SetDatabaseName(QString::fromLatin1(EngineConfig::kDataAlias));
  table_->SetTableName(QStringLiteral("AllPolls"));
  table_->Open();
  model_ = std::make_unique<TEngineTableModel>(*table_);
  filter_->setSourceModel(model_.get());
  grid_->setModel(filter_);
  QHeaderView* header = grid_->horizontalHeader();
  const QList<AllPollsFilter::Column>& columns = AllPollsFilter::Columns();
  // Each designed column is found by its heading, and its visual section is moved to its place in
  // the list. Example: with the list Poll Id, Poll Date and a header showing X, Poll Date, Poll
  // Id, the first pass gives Poll Id, X, Poll Date and the second gives Poll Id, Poll Date, X.
  // Columns not in the list end up after the listed ones.
  for (int place = 0; place < columns.size(); ++place)
    for (int logical = 0; logical < filter_->columnCount(); ++logical)
      if (filter_->headerData(logical, Qt::Horizontal).toString() == QLatin1String(columns[place].field)) {
        header->moveSection(header->visualIndex(logical), place);
        // The design's widths, at least as wide as the heading in this font.
        const QString field = QString::fromLatin1(columns[place].field);
        // Date columns are measured on a sample date and time formatted as the grid shows it, with
        // a two-digit month and day, so the column fits a shown date and not only its heading.
        const QString widest = field.endsWith(QLatin1String("Date"))
                                   ? RptDateTimeText::Shown(QDateTime(QDate(2026, 12, 31), QTime(12, 0)))
                                   : field;
        const int heading = header->fontMetrics().horizontalAdvance(widest) + 16;
        // The section gets the larger of the design width and the text plus 16 pixels: a design
        // width of 60 under a 70-pixel heading gives 86, and one of 120 stays 120. A width of 0 or
        // less leaves the section as it is.
        if (columns[place].width > 0) header->resizeSection(logical, std::max(columns[place].width, heading));
      }
  header->setSectionsClickable(true);

  connect(grid_, &QTableView::clicked, this, &TfrmAllPolls::CellClick);
  connect(grid_, &QTableView::doubleClicked, this, &TfrmAllPolls::BtnPreviewClick);
  connect(header, &QHeaderView::sectionClicked, this, &TfrmAllPolls::TitleClick);
  connect(print_, &QPushButton::clicked, this, &TfrmAllPolls::btnPrintClick);
  connect(preview_, &QPushButton::clicked, this, &TfrmAllPolls::BtnPreviewClick);
  connect(export_, &QPushButton::clicked, this, &TfrmAllPolls::btnExportClick);
  connect(cons_, &QPushButton::clicked, this, &TfrmAllPolls::btnConsClick);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  BuildNavigator(top);
  top->addSpacing(16);
  top->addWidget(zeroSkip_);
  top->addSpacing(16);
  top->addWidget(print_);
  top->addWidget(preview_);
  top->addWidget(export_);
  top->addWidget(cons_);
  top->addStretch(1);
  layout->addLayout(top);
  layout->addWidget(grid_, 1);

  // Every row is fetched before counting, so rowCount() - 1 is the table's last row and not the
  // last one loaded so far. With no rows, MoveTo(-1) does nothing.
  filter_->FetchAll();
  MoveTo(filter_->rowCount() - 1);
}

// The grid and filter let go of their models first, then the model is freed and the table closed
// last, so nothing is left reading a model or table that is already gone.
TfrmAllPolls::~TfrmAllPolls() {
  grid_->setModel(nullptr);
  filter_->setSourceModel(nullptr);
  model_.reset();
  table_->Close();
}

void TfrmAllPolls::BuildNavigator(QHBoxLayout* top) {
  struct Button {
    const char* name;
    const char* text;
    const char* tip;
    std::function<void()> action;
  };
  // Prior and Next rely on MoveTo ignoring rows out of range. Prior on row 0 does nothing. With no
  // current row, row() is -1, so Next goes to row 0 and Prior does nothing. Last fetches every row
  // first, and Refresh keeps the current poll.
  const Button buttons[] = {
      {"nbFirst", "|<", "First record", [this] { MoveTo(0); }},
      {"nbPrior", "<", "Prior record", [this] { MoveTo(grid_->currentIndex().row() - 1); }},
      {"nbNext", ">", "Next record", [this] { MoveTo(grid_->currentIndex().row() + 1); }},
      {"nbLast", ">|", "Last record", [this] {
         filter_->FetchAll();
         MoveTo(filter_->rowCount() - 1);
       }},
      {"nbDelete", "-", "Delete record", [this] { DeleteClick(); }},
      {"nbRefresh", "\u21BB", "Refresh data", [this] { Reload(CurrentPollId()); }},
  };
  auto* navigator = new QWidget(this);
  navigator->setObjectName(QStringLiteral("DBNavigator"));
  auto* row = new QHBoxLayout(navigator);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  for (const Button& button : buttons) {
    auto* tool = new QToolButton(navigator);
    tool->setObjectName(QString::fromLatin1(button.name));
    tool->setText(QString::fromUtf8(button.text));
    tool->setToolTip(QString::fromLatin1(button.tip));
    tool->setMinimumWidth(28);
    connect(tool, &QToolButton::clicked, this, button.action);
    row->addWidget(tool);
  }
  top->addWidget(navigator);
}

qint32 TfrmAllPolls::CurrentPollId() const {
  const QModelIndex current = grid_->currentIndex();
  return current.isValid() ? filter_->PollId(current.row()) : 0;
}

QList<qint32> TfrmAllPolls::SelectedPollIds() const {
  QList<qint32> ids;
  // Sorting hands print, delete and export the ids from the lowest up, whatever order the rows
  // were clicked in.
  for (const QModelIndex& row : grid_->selectionModel()->selectedRows()) ids.append(filter_->PollId(row.row()));
  std::sort(ids.begin(), ids.end());
  return ids;
}

void TfrmAllPolls::MoveTo(int row) {
  if (row < 0 || row >= filter_->rowCount()) return;
  // NoUpdate moves the current index without selecting or clearing anything, so stepping through
  // rows keeps the user's selection.
  grid_->selectionModel()->setCurrentIndex(filter_->index(row, 0), QItemSelectionModel::NoUpdate);
  grid_->scrollTo(filter_->index(row, 0));
}

void TfrmAllPolls::CellClick(const QModelIndex& index) {
  const qint32 clicked = filter_->PollId(index.row());
  grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  if (!grid_->ShiftHeld() || !grid_->selectionModel()->hasSelection()) {
    lastClicked_ = clicked;
    return;
  }
  SelectRange(lastClicked_, clicked);
}

// The rows shown from one clicked row to the other, whichever stands higher in the grid's
// order; in "Poll Id" order these are the polls from the lower Poll Id to the higher. The
// grid ends on the higher Poll Id, the next range's anchor.
void TfrmAllPolls::SelectRange(qint32 anchor, qint32 clicked) {
  const int from = filter_->RowOf(anchor);
  const int to = filter_->RowOf(clicked);
  if (from < 0 || to < 0) return;
  // The Rows flag widens the column-0 range to whole rows, and Select adds it to the selection
  // instead of replacing it. Example: anchor Poll Id 12 on row 5 and a click on Poll Id 9 on row 2
  // select rows 2 to 5; the anchor stays 12 and the grid returns to row 5.
  const QItemSelection rows(filter_->index(std::min(from, to), 0), filter_->index(std::max(from, to), 0));
  grid_->selectionModel()->select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  lastClicked_ = std::max(anchor, clicked);
  MoveTo(filter_->RowOf(lastClicked_));
}

void TfrmAllPolls::TitleClick(int logicalColumn) {
  const std::optional<QString> index = SortIndexOf(filter_->headerData(logicalColumn, Qt::Horizontal).toString());
  if (!index) return;
  // The current poll is read before the index changes, because the new order moves it to another
  // row.
  const qint32 current = CurrentPollId();
  table_->SetIndexName(*index);
  Reload(current);
}

void TfrmAllPolls::Reload(qint32 keepPollId) {
  // The filter is invalidated after the model refresh so that it filters and orders the new data.
  // When keepPollId is not among the shown rows, the grid lands on the last row.
  grid_->clearSelection();
  model_->Refresh();
  filter_->invalidate();
  const int row = filter_->RowOf(keepPollId);
  MoveTo(row >= 0 ? row : filter_->rowCount() - 1);
}

void TfrmAllPolls::DoAReport(bool print) {
  const qint32 pollId = CurrentPollId();
  if (pollId <= 0) return;
  Guarded([&] {
    const RptPollReport report(RptPollReport::ClassesOf(pollId));
    // The global ZeroSkip is set from the box just before the report is built, so the report
    // follows the box as it stands at this click.
    ZeroSkip = zeroSkip_->isChecked();
    report.Report().Present(print, pollId);
  });
}

void TfrmAllPolls::BtnPreviewClick() {
  // The preview runs a message loop: a second click or double-click meanwhile is ignored.
  if (previewOpen_) return;
  previewOpen_ = true;
  // The guard clears the flag on every way out, an exception included, so a failed preview does
  // not block later ones.
  const auto done = qScopeGuard([this] { previewOpen_ = false; });
  DoAReport(false);
}

void TfrmAllPolls::btnPrintClick() {
  const qint32 current = CurrentPollId();
  // DoAReport reads the current row, so each selected poll in turn is made current and printed;
  // with nothing selected, nothing is printed. The first current row is restored afterwards if
  // that poll is still shown.
  for (qint32 pollId : SelectedPollIds()) {
    MoveTo(filter_->RowOf(pollId));
    DoAReport(true);
  }
  MoveTo(filter_->RowOf(current));
}

void TfrmAllPolls::DeleteClick() {
  QList<qint32> chosen = SelectedPollIds();
  // One selected row counts as none: the current row is deleted instead, and 0 (no current row) is
  // dropped.
  if (chosen.size() < 2) chosen = {CurrentPollId()};
  chosen.removeAll(0);
  if (chosen.isEmpty()) return;
  Guarded([&] {
    if (AllPollsDelete::HoldsSection(chosen)) {
      Prompter::ShowMessage(AllPollsDelete::RefusalText());
      return;
    }
    if (Prompter::Current().Ask(Prompter::Kind::Confirmation, QStringLiteral("Confirm"), QStringLiteral("Confirm Delete"),
                                Prompter::Ok | Prompter::Cancel, Prompter::Cancel) != Prompter::Ok)
      return;
    const int row = grid_->currentIndex().row();
    AllPollsDelete::Delete(AllPollsDelete::PollsToDelete(chosen));
    // Reload(0) ends on the last row, then the grid goes back to the old row number, clamped to
    // the shorter list: deleting on row 7 of 8 rows leaves 7 rows and lands on row 6. With no
    // current row, row is -1 and the grid stays on the last row.
    Reload(0);
    MoveTo(std::min(row, filter_->rowCount() - 1));
  });
}
