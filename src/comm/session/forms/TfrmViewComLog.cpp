/*
 * A dialog that opens the communication log table, shows its rows in a read-only grid and, in the
 * memo below, the LogEntry text of the current row. The grid reads the table through
 * TEngineTableModel, wrapped in LabelledColumns for headings and shown values. The four navigator
 * buttons and the grid's current-row signal all end in ShowCurrent, which refills the memo and
 * enables Print Log and Export only while a row is current. Print Table only needs model_, which
 * exists only when the table opened. The constructor locates and opens the table before BuildGrid,
 * and BuildGrid runs before ShowCurrent.
 */
#include "comm/session/forms/TfrmViewComLog.h"

#include "model/CommLogEntry.h"
#include "comm/session/TQrLogTable.h"
#include "model/CommLogTable.h"
#include "comm/session/forms/CommLogPrinting.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Exception.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"
#include "platform/tablemodel/TEngineTableModel.h"
#include "reports/engine/RptDateTimeText.h"
#include "reports/engine/RptPreviewRequest.h"
#include "widgets/WdgFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The grid's headings are the fields' display labels.
class LabelledColumns : public QIdentityProxyModel {
public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Only horizontal display-role headings change: the source's heading text goes through
  // CommLogTable::DisplayLabel. Vertical headings and other roles pass through unchanged.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    const QVariant value = QIdentityProxyModel::headerData(section, orientation, role);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return value;
    return CommLogTable::DisplayLabel(value.toString());
  }
  // Times as every window shows a date-time.
  QVariant data(const QModelIndex& index, int role) const override {
    // Only the display role is rewritten, so the other roles still give the stored value.
    const QVariant value = QIdentityProxyModel::data(index, role);
    return role == Qt::DisplayRole ? RptDateTimeText::ShownValue(value) : value;
  }
};

// When the user types no suffix, QFileDialog adds TXT. ExportLog takes an empty result as nothing
// chosen.
QString AskExportFile(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Export Log"), QString(),
                     QStringLiteral("Text files (*.TXT);;All files (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("TXT"));
  return WdgFileDialog::Ask(dialog, QStringLiteral("LogExp"));
}

// Each Print Log click gets a new high-resolution printer, freed when PrintLog returns.
std::unique_ptr<QPrinter> DefaultPrinter() { return std::make_unique<QPrinter>(QPrinter::HighResolution); }

const QString kNoPrinter = QStringLiteral("There is no printer to print on.");
} // namespace

TfrmViewComLog::TfrmViewComLog(QWidget* parent)
    : QDialog(parent), table_(std::make_unique<TTable>()), grid_(new QTableView(this)),
      entry_(new QPlainTextEdit(this)), printLog_(new QPushButton(QStringLiteral("Print Log"), this)),
      printTable_(new QPushButton(QStringLiteral("Print Table"), this)),
      export_(new QPushButton(QStringLiteral("Export :Log"), this)), chooseExportFile_(AskExportFile),
      makePrinter_(DefaultPrinter) {
  setObjectName(QStringLiteral("frmViewComLog"));
  setWindowTitle(QStringLiteral("View Comm Log"));
  resize(900, 520);
  grid_->setObjectName(QStringLiteral("DBGrid1"));
  entry_->setObjectName(QStringLiteral("DBMemo1"));
  entry_->setReadOnly(true);
  printLog_->setObjectName(QStringLiteral("btnPrintLog"));
  printTable_->setObjectName(QStringLiteral("btnPrintTable"));
  export_->setObjectName(QStringLiteral("btnExport"));
  connect(printLog_, &QPushButton::clicked, this, &TfrmViewComLog::PrintLog);
  connect(printTable_, &QPushButton::clicked, this, &TfrmViewComLog::PrintTable);
  connect(export_, &QPushButton::clicked, this, &TfrmViewComLog::ExportLog);

  auto* layout = new QVBoxLayout(this);
  BuildNavigator(layout);
  layout->addWidget(grid_, 3);
  layout->addWidget(entry_, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(printLog_);
  buttons->addWidget(printTable_);
  buttons->addWidget(export_);
  layout->addLayout(buttons);

  CommLogTable::Locate(*table_);
  // If the open fails, the table stays inactive. BuildGrid then builds no model, so every button
  // stays disabled.
  try {
    table_->Open();
  } catch (const std::exception&) {
    // No log yet, or none that can be read: the grid stays empty.
  }
  BuildGrid();
  ShowCurrent();
}

TfrmViewComLog::~TfrmViewComLog() {
  // The view lets go of the model before it is deleted, so it never holds a freed model. The proxy
  // is the grid's child and goes with it.
  grid_->setModel(nullptr);
  delete model_;
  if (table_->Active()) table_->Close();
}

void TfrmViewComLog::BuildGrid() {
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setWordWrap(false);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows are fixed at the font height plus 6 pixels, and the user cannot resize them.
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  // With no open table, model_ stays null. Move, CurrentLogEntry, the navigator and the print
  // handlers all check for that.
  if (!table_->Active()) return;
  model_ = new TEngineTableModel(*table_);
  auto* labelled = new LabelledColumns(grid_);
  labelled->setSourceModel(model_);
  grid_->setModel(labelled);
  QHeaderView* header = grid_->horizontalHeader();
  const QStringList& fields = CommLogTable::GridFields();
  // Each listed field is moved to the visual place of its position in GridFields. For example, the
  // second field listed becomes visual column 1, whatever its index in the table.
  for (int visual = 0; visual < fields.size(); ++visual)
    header->moveSection(header->visualIndex(Column(fields[visual])), visual);
  // LogEntry stays in the model but not in the grid, because the memo shows its text.
  grid_->setColumnHidden(Column(QStringLiteral("LogEntry")), true);
  grid_->resizeColumnsToContents();
  // This is connected after setModel, because setModel gives the grid a new selection model.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmViewComLog::ShowCurrent);
  // The first row is made current so that the memo starts with its entry.
  if (model_->rowCount() > 0) Move(0);
}

void TfrmViewComLog::BuildNavigator(QBoxLayout* layout) {
  struct Step {
    const char* name;
    const char* text;
    std::function<int(int row, int rows)> to;
  };
  // Each step turns the current row and the row count into a target row, and Move drops any target
  // out of range. On row 0, Prior gives -1 and nothing happens. With no current row (-1), Next
  // gives 0.
  const Step steps[] = {{"btnFirst", "|<", [](int, int) { return 0; }},
                        {"btnPrior", "<", [](int row, int) { return row - 1; }},
                        {"btnNext", ">", [](int row, int) { return row + 1; }},
                        {"btnLast", ">|", [](int, int rows) { return rows - 1; }}};
  auto* navigator = new QHBoxLayout;
  for (const Step& step : steps) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(step.name));
    button->setText(QString::fromLatin1(step.text));
    connect(button, &QToolButton::clicked, this, [this, to = step.to] {
      if (!model_) return;
      while (model_->canFetchMore()) model_->fetchMore();
      Move(to(grid_->currentIndex().row(), model_->rowCount()));
    });
    navigator->addWidget(button);
  }
  navigator->addStretch();
  layout->addLayout(navigator);
}

void TfrmViewComLog::Move(int row) {
  // Rows outside 0 to rowCount-1 are ignored.
  if (!model_ || row < 0 || row >= model_->rowCount()) return;
  // The index is taken from the proxy in the first grid field's column. The identity proxy keeps
  // the source's row and column numbers.
  grid_->setCurrentIndex(grid_->model()->index(row, Column(CommLogTable::GridFields().first())));
}

// The field's position in the table is used as the model column.
int TfrmViewComLog::Column(const QString& field) const { return table_->FieldByName(field).Index(); }

QString TfrmViewComLog::CurrentLogEntry() const {
  const QModelIndex current = grid_->currentIndex();
  // With no model or no current row, the text is empty.
  if (!model_ || !current.isValid()) return QString();
  return model_->index(current.row(), Column(QStringLiteral("LogEntry"))).data().toString();
}

void TfrmViewComLog::ShowCurrent() {
  // The memo shows the entry as CommLogEntry::Lines splits it, one line per row.
  entry_->setPlainText(CommLogEntry::Lines(CurrentLogEntry()).join(QLatin1Char('\n')));
  const bool hasRow = grid_->currentIndex().isValid();
  printLog_->setEnabled(hasRow);
  printTable_->setEnabled(model_ != nullptr);
  export_->setEnabled(hasRow);
}

void TfrmViewComLog::PrintLog() {
  if (!grid_->currentIndex().isValid()) return;
  const std::unique_ptr<QPrinter> printer = makePrinter_();
  // When PrintLines reports failure, the user is told there is no printer.
  if (!CommLogPrinting::PrintLines(*printer, CommLogEntry::Lines(CurrentLogEntry()), entry_->font()))
    Prompter::ShowMessage(kNoPrinter, Prompter::Kind::Error);
}

void TfrmViewComLog::PrintTable() {
  if (!model_) return;
  QList<QStringList> rows;
  QString now;
  try {
    // A cursor of its own: the grid's model moves the grid's cursor.
    TTable table;
    CommLogTable::Locate(table);
    table.Open();
    now = RptDateTimeText::Shown(Clock::Current().Now());
    rows = TQrLogTable::Rows(table);
  } catch (const std::exception& e) {
    Prompter::ShowMessage(ExceptionMessage(e), Prompter::Kind::Error);
    return;
  }
  // The report is built only from rows that were read in full.
  TQrLogTable report(rows, now);
  RptPreviewRequest preview{report, std::nullopt};
  FormRegistry::Show(preview);
}

void TfrmViewComLog::ExportLog() {
  if (!grid_->currentIndex().isValid()) return;
  const QString path = chooseExportFile_(this);
  // An empty path is taken as a cancel, and nothing is written.
  if (path.isEmpty()) return;
  try {
    CommLogEntry::Export(CurrentLogEntry(), path);
  } catch (const std::exception& e) {
    // "File I/O error." when the file cannot be written; anything else as it was said.
    Prompter::ShowMessage(ExceptionMessage(e), Prompter::Kind::Error);
  }
}
