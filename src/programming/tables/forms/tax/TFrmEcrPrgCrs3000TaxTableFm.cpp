#include "programming/tables/forms/tax/TFrmEcrPrgCrs3000TaxTableFm.h"

#include "platform/engine/TTable.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/tax/TaxBreakEntry.h"
#include "programming/tables/tax/TaxTypeTexts.h"
#include "programming/tables/tax/tEcrPrgCrs3000TaxTable.h"
#include "widgets/WdgWholeNumberCells.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }

// The break-table values, cleared for every other type.
const char* const kBreakTableFields[] = {"Tax Calc First Num", "Tax Calc Second Num", "Max Non Tax", "First Tax"};

// A panel keeps its room while a tax type hides it, so that the window keeps its size
// whichever type it shows.
QWidget* Panel(QWidget* parent, const char* name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(S(name));
  QSizePolicy policy = panel->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  panel->setSizePolicy(policy);
  return panel;
}

QTableWidget* BreakGrid(QWidget* parent, const char* name, const char* heading) {
  auto* grid = new QTableWidget(TFrmEcrPrgCrs3000TaxTableFm::kGridRows, 1, parent);
  grid->setObjectName(S(name));
  grid->setHorizontalHeaderLabels({S(heading)});
  grid->setColumnWidth(0, 100);
  grid->setMinimumWidth(160);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setItemDelegate(new WdgWholeNumberCells(grid)); // a break is a whole number
  return grid;
}

void Warn(const QString& text) { Prompter::ShowMessage(text, Prompter::Kind::Warning); }
} // namespace

TFrmEcrPrgCrs3000TaxTableFm::TFrmEcrPrgCrs3000TaxTableFm(QWidget* owner) : TFrmEcrPrgMntCtrlDtl(owner) {
  setWindowTitle(S("Tax Table"));
}

TFrmEcrPrgCrs3000TaxTableFm::~TFrmEcrPrgCrs3000TaxTableFm() {
  // A window deleted while shown hides last, in its base, and the focus it gives up must not
  // reach the grid checks of a window already gone.
  disconnect(qApp, nullptr, this, nullptr);
  if (dtsToUse) disconnect(dtsToUse, nullptr, this, nullptr);
}

void TFrmEcrPrgCrs3000TaxTableFm::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  auto* columns = new QHBoxLayout(Client());
  auto* values = new QVBoxLayout;
  columns->addLayout(values);
  const auto edit = [this](QFormLayout* rows, const char* name, const char* label, const char* field, int length) {
    auto* control = new QLineEdit(rows->parentWidget());
    control->setObjectName(S(name));
    rows->addRow(new QLabel(S(label), rows->parentWidget()), control);
    Binder().Bind(control, S(field), {}, length);
    return control;
  };
  QWidget* head = Panel(Client(), "pnlTaxTable1");
  auto* headRows = new QFormLayout(head);
  edtNumber = edit(headRows, "edtNumber", "Table Number", "Number", 1);
  cbxTaxType = new QComboBox(head);
  cbxTaxType->setObjectName(S("cbxTaxType"));
  cbxTaxType->setEditable(true);
  cbxTaxType->setInsertPolicy(QComboBox::NoInsert);
  cbxTaxType->setMinimumContentsLength(26); // "Tax By %-GST Tax is Add On" whole
  headRows->addRow(new QLabel(S("Tax Type"), head), cbxTaxType);
  values->addWidget(head);
  pnlTax1 = Panel(Client(), "pnlTax1");
  auto* percentRows = new QFormLayout(pnlTax1);
  edit(percentRows, "edtNonTaxableAmount", "Max. Non Tax Amount", "Max Non-Tax Amt", 5);
  edit(percentRows, "edtTaxPercent", "Tax Percent", "Tax Percent", 6);
  pnltax = Panel(Client(), "pnltax");
  auto* tableRows = new QFormLayout(pnltax);
  edit(tableRows, "edtTaxCalc1stNo", "Tax Calc. 1st No.", "Tax Calc First Num", 4);
  edit(tableRows, "edtTaxCalc2ndNo", "Tax Calc. 2nd No.", "Tax Calc Second Num", 2);
  edit(tableRows, "edtNonTax", "Max. Non Tax", "Max Non Tax", 5);
  edit(tableRows, "edtFirstData", "1st Tax Amount", "First Tax", 5);
  // The percentage values and the break-table values take turns in one place.
  auto* typeValues = new QGridLayout;
  typeValues->addWidget(pnlTax1, 0, 0, Qt::AlignTop);
  typeValues->addWidget(pnltax, 0, 0, Qt::AlignTop);
  values->addLayout(typeValues);
  values->addStretch(1);
  pnlBreaks = Panel(Client(), "pnlBreaks");
  auto* grids = new QHBoxLayout(pnlBreaks);
  grids->addWidget(strgrdNonRepeat = BreakGrid(pnlBreaks, "strgrdNonRepeat", "Non Repeat Breaks"));
  grids->addWidget(strgrdRepeat = BreakGrid(pnlBreaks, "strgrdRepeat", "Repeat Breaks"));
  columns->addWidget(pnlBreaks, 1);
  ShowPanels(false, false);

  connect(edtNumber, &QLineEdit::textEdited, this, [this](const QString& text) { Guarded([&] { SetTaxType(text); }); });
  // A type typed changes the type as one chosen from the list does.
  connect(cbxTaxType, &QComboBox::activated, this, [this] { Guarded([this] { SetTypeFieldsOnChange(); }); });
  connect(cbxTaxType->lineEdit(), &QLineEdit::textEdited, this, [this] { Guarded([this] { SetTypeFieldsOnChange(); }); });
  for (QTableWidget* grid : {strgrdNonRepeat, strgrdRepeat}) grid->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    for (QTableWidget* grid : {strgrdNonRepeat, strgrdRepeat}) {
      // Cancel takes no value: it gives up the changes, and a message must not stop it.
      if (Within(old, grid) && !Within(now, grid) && now != btnCancel) Guarded([this, grid] { CheckCells(*grid); });
      // Entering a grid starts at its first break; coming back from its own cell editor is
      // no entering.
      if (!Within(old, grid) && Within(now, grid)) grid->setCurrentCell(0, 0);
    }
  });
  connect(dtsToUse, &TPrgDataSource::RecordChanged, this, [this] {
    if (isVisible()) Guarded([this] { LoadRow(); });
  });
}

void TFrmEcrPrgCrs3000TaxTableFm::showEvent(QShowEvent* event) {
  TFrmEcrPrgMntCtrlDtl::showEvent(event);
  Guarded([this] { LoadRow(); });
}

void TFrmEcrPrgCrs3000TaxTableFm::ShowPanels(bool percent, bool breaks) {
  pnlTax1->setVisible(percent);
  pnltax->setVisible(breaks);
  pnlBreaks->setVisible(breaks);
}

void TFrmEcrPrgCrs3000TaxTableFm::SetRows(QTableWidget& grid, const QStringList& rows) {
  for (int row = 0; row < kGridRows; ++row) grid.setItem(row, 0, new QTableWidgetItem(rows.value(row, S("0"))));
}

QStringList TFrmEcrPrgCrs3000TaxTableFm::Rows(const QTableWidget& grid) {
  QStringList rows;
  for (int row = 0; row < grid.rowCount(); ++row) rows << (grid.item(row, 0) ? grid.item(row, 0)->text() : QString());
  return rows;
}

void TFrmEcrPrgCrs3000TaxTableFm::LoadRow() {
  if (!tblToUse->Active() || tblToUse->IsEmpty()) return;
  const qint64 stored = tblToUse->FieldByName(S("Number")).AsInteger();
  const int number = stored >= 1 && stored <= 4 ? int(stored) : 0;
  const qint64 type = tblToUse->FieldByName(S("Type")).AsInteger();
  typeChanged_ = false;
  SetTaxType(QString::number(number));
  if (number == 0) edtNumber->setText(S("0")); // a row numbered outside 1 to 4 shows 0
  cbxTaxType->setCurrentIndex(-1);
  cbxTaxType->setEditText(TaxTypeTexts::TextOf(type >= 1 && type <= 3 ? int(type) : 0, number));
  if (type < 1 || type > 3) ShowPanels(false, false);
  else ShowPanels(!(type == 2 && number != 3 && number != 4), type == 2 && number != 3 && number != 4);
  TaxBreaks breaks;
  breaks.flag = int(tblToUse->FieldByName(S("Flag")).AsInteger());
  for (int i = 1; i <= TaxBreaks::kCount; ++i)
    breaks.breaks << tblToUse->FieldByName(tEcrPrgCrs3000TaxTable::BreakField(i)).AsInteger();
  QStringList nonRepeat(kGridRows), repeat(kGridRows);
  TaxBreakEntry::Unpack(breaks, nonRepeat, repeat);
  SetRows(*strgrdNonRepeat, nonRepeat);
  SetRows(*strgrdRepeat, repeat);
  shown_ = Shown();
}

QStringList TFrmEcrPrgCrs3000TaxTableFm::Shown() const {
  return QStringList{cbxTaxType->currentText()} + Rows(*strgrdNonRepeat) + Rows(*strgrdRepeat);
}

void TFrmEcrPrgCrs3000TaxTableFm::SetTaxType(const QString& numberText) {
  cbxTaxType->clear();
  ShowPanels(false, false);
  const QStringList items = TaxTypeTexts::Items(numberText);
  cbxTaxType->addItems(items);
  cbxTaxType->setCurrentIndex(-1);
  if (items.isEmpty() && !numberText.isEmpty()) Warn(S("Table Number must be between 1 and 4"));
}

void TFrmEcrPrgCrs3000TaxTableFm::SetTypeFieldsOnChange() {
  typeChanged_ = true;
  const QString text = cbxTaxType->currentText();
  const bool breaks = TaxTypeTexts::UsesBreaks(text, edtNumber->text());
  ShowPanels(!breaks, breaks);
  if (text.isEmpty() || text == u"0") {
    pnlTax1->hide();
    Warn(S("Tax Type must have a value."));
  }
}

// Enter in a break grid, on a cell or in its editor, takes the value and moves to the next
// break, as in the other grids: it never reaches the window's OK.
bool TFrmEcrPrgCrs3000TaxTableFm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress)
    if (auto* grid = qobject_cast<QTableWidget*>(watched); grid == strgrdNonRepeat || grid == strgrdRepeat) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // After the editor has handed in its value and closed (the delegate's own reply to
        // Enter, queued before this).
        QMetaObject::invokeMethod(
            grid,
            [grid] {
              const int row = std::min(grid->currentRow() + 1, grid->rowCount() - 1);
              grid->setCurrentCell(std::max(row, 0), 0);
            },
            Qt::QueuedConnection);
        return true;
      }
    }
  return TFrmEcrPrgMntCtrlDtl::eventFilter(watched, event);
}

bool TFrmEcrPrgCrs3000TaxTableFm::Within(const QWidget* widget, const QWidget* grid) {
  return widget && (widget == grid || grid->isAncestorOf(widget));
}

QString TFrmEcrPrgCrs3000TaxTableFm::ShownCell(const QTableWidget& grid, int row) const {
  return shown_.value(1 + (&grid == strgrdRepeat ? kGridRows : 0) + row);
}

void TFrmEcrPrgCrs3000TaxTableFm::CheckCells(QTableWidget& grid) {
  for (int row = 0; row < grid.rowCount(); ++row) {
    QTableWidgetItem* item = grid.item(row, 0);
    if (!item || item->text() == ShownCell(grid, row)) continue; // as the row holds it
    const auto correction = TaxBreakEntry::CheckCell(item->text(), TaxBreakEntry::BreakName(&grid == strgrdRepeat, row + 1));
    if (!correction) continue;
    item->setText(correction->text);
    Warn(correction->message);
  }
}

bool TFrmEcrPrgCrs3000TaxTableFm::AcceptRecord() {
  if (!TFrmEcrPrgMntCtrlDtl::AcceptRecord()) return false;
  // The changed cells again, whichever grid has the focus (OK by its shortcut leaves it in
  // one, and a click on Cancel that was no click took it out without a check).
  for (QTableWidget* grid : {strgrdNonRepeat, strgrdRepeat}) CheckCells(*grid);
  // The type, the breaks and the values as the row holds them.
  if (Shown() == shown_ && !Binder().AnyTouched()) return true;
  const bool byTable = cbxTaxType->currentText() == S("Tax By Table");
  TaxBreaks breaks;
  breaks.breaks = QList<qint64>(TaxBreaks::kCount, 0);
  if (byTable) {
    const TaxBreakEntry::Packed packed = TaxBreakEntry::Pack(Rows(*strgrdNonRepeat), Rows(*strgrdRepeat));
    if (!packed.refusal.isEmpty()) {
      Warn(packed.refusal);
      return false;
    }
    breaks = packed.breaks;
  }
  StoreRow(breaks);
  if (!byTable) {
    SetRows(*strgrdNonRepeat, {});
    SetRows(*strgrdRepeat, {});
  }
  return true;
}

void TFrmEcrPrgCrs3000TaxTableFm::StoreRow(const TaxBreaks& breaks) {
  if (!dtsToUse->Editing()) dtsToUse->Edit();
  const QString text = cbxTaxType->currentText();
  if (const auto type = TaxTypeTexts::TypeOf(text)) tblToUse->FieldByName(S("Type")).SetAsInteger(*type);
  else if (typeChanged_) tblToUse->FieldByName(S("Type")).SetAsInteger(0); // cleared, or typed out of the list
  if (text == S("Tax By Table")) {
    tblToUse->FieldByName(S("Max Non-Tax Amt")).SetAsFloat(0);
    tblToUse->FieldByName(S("Tax Percent")).SetAsFloat(0);
  } else {
    for (const char* field : kBreakTableFields) tblToUse->FieldByName(S(field)).SetAsInteger(0);
  }
  for (int i = 0; i < TaxBreaks::kCount; ++i)
    tblToUse->FieldByName(tEcrPrgCrs3000TaxTable::BreakField(i + 1)).SetAsInteger(breaks.breaks.value(i));
  tblToUse->FieldByName(S("Flag")).SetAsInteger(breaks.flag);
  dtsToUse->FieldsChanged();
}
