/*
 * Builds the printer tables window: a radio group of Kitchen, Receipt and Journal, and a panel of
 * fifteen bound lines (group or register, primary, backup) plus two default printers. Each radio
 * item selects the row whose "Table" is its id plus one. When the window shows, EnsureRows makes
 * sure rows 1 to 3 exist, then Kitchen is selected. RadioGroup1Click accepts and posts a pending
 * edit before it moves, then puts the chosen row in edit mode, so the bound edits always edit the
 * table that is chosen.
 */
#include "programming/tables/forms/rs232/TFmEcrPrgCrs3000PrntrTbl.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/rs232/tEcrPrgCrs3000PrntrTbl.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }
constexpr int kTables = 3;
constexpr int kLines = 15;

// The object name is "edt" plus the field without spaces ("DfltBkup" gives "edtDfltBkup"), and the
// width is the length plus two 'W' glyphs.
QLineEdit* BoundEdit(TFieldBinder& binder, QWidget* parent, const QString& field, int maxLength) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("edt") + QString(field).remove(QLatin1Char(' ')));
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (maxLength + 2));
  binder.Bind(edit, field, {}, maxLength);
  return edit;
}
} // namespace

TFmEcrPrgCrs3000PrntrTbl::TFmEcrPrgCrs3000PrntrTbl(QWidget* owner) : TFrmEcrPrgMntCtrl(owner) {
  setWindowTitle(S("Printer Tables"));
}

void TFmEcrPrgCrs3000PrntrTbl::Bind() {
  TFrmEcrPrgMntCtrl::Bind();
  auto* columns = new QHBoxLayout(Client());
  RadioGroup1 = new QGroupBox(Client());
  RadioGroup1->setObjectName(S("RadioGroup1"));
  auto* items = new QVBoxLayout(RadioGroup1);
  // Ids 0, 1, 2 in list order; RadioGroup1Click looks up table id + 1.
  RadioItems = new QButtonGroup(this);
  int id = 0;
  for (const char* text : {"Kitchen", "Receipt", "Journal"}) {
    auto* item = new QRadioButton(S(text), RadioGroup1);
    item->setObjectName(S("rb") + S(text));
    items->addWidget(item);
    RadioItems->addButton(item, id++);
  }
  items->addStretch(1);
  columns->addWidget(RadioGroup1);

  auto* panel = new QWidget(Client());
  panel->setObjectName(S("Panel1"));
  auto* grid = new QGridLayout(panel);
  Label45 = new QLabel(S("Group"), panel);
  Label45->setObjectName(S("Label45"));
  grid->addWidget(Label45, 0, 0);
  grid->addWidget(new QLabel(S("Primary"), panel), 0, 1);
  grid->addWidget(new QLabel(S("Backup"), panel), 0, 2);
  for (int line = 1; line <= kLines; ++line) {
    // Per line: group or register of 2 characters, then primary and backup printers of 4.
    grid->addWidget(BoundEdit(Binder(), panel, tEcrPrgCrs3000PrntrTbl::LineField("Reg", line), 2), line, 0);
    grid->addWidget(BoundEdit(Binder(), panel, tEcrPrgCrs3000PrntrTbl::LineField("Prnt", line), 4), line, 1);
    grid->addWidget(BoundEdit(Binder(), panel, tEcrPrgCrs3000PrntrTbl::LineField("Bkup", line), 4), line, 2);
  }
  grid->addWidget(new QLabel(S("Default Primary"), panel), kLines + 1, 0);
  grid->addWidget(BoundEdit(Binder(), panel, S("Dflt"), 4), kLines + 1, 1);
  grid->addWidget(new QLabel(S("Default Backup"), panel), kLines + 2, 0);
  grid->addWidget(BoundEdit(Binder(), panel, S("DfltBkup"), 4), kLines + 2, 1);
  auto* note = new QLabel(S("**Note:  When setting primary and backup printers, type in the register number then a 0 "
                            "and then the port number that the printer is on."),
                          panel);
  note->setWordWrap(true);
  grid->addWidget(note, kLines + 3, 0, 1, 3);
  columns->addWidget(panel, 1);
  connect(RadioItems, &QButtonGroup::idClicked, this, [this](int item) { Guarded([&] { RadioGroup1Click(item); }); });
}

void TFmEcrPrgCrs3000PrntrTbl::showEvent(QShowEvent* event) {
  TFrmEcrPrgMntCtrl::showEvent(event);
  Guarded([this] {
    EnsureRows();
    // setChecked does not emit idClicked, so the first table is selected by calling the handler
    // directly.
    RadioItems->button(0)->setChecked(true);
    RadioGroup1Click(0);
  });
}

void TFmEcrPrgCrs3000PrntrTbl::EnsureRows() {
  // Nothing is located or inserted while the table is inactive.
  if (!tblToUse->Active()) return;
  // Posting first ensures the insert below does not start while another record is still being
  // edited.
  if (dtsToUse->Editing()) dtsToUse->Post();
  for (int table = 1; table <= kTables; ++table) {
    // A table number already present is skipped, so showing the window again adds no duplicate
    // rows.
    if (dtsToUse->LocatePrefix({S("Table")}, {QString::number(table)})) continue;
    dtsToUse->Insert();
    // Only "Table" is set on the new row; the other fields keep whatever the insert gives them.
    tblToUse->FieldByName(S("Table")).SetAsInteger(table);
    dtsToUse->Post();
  }
}

void TFmEcrPrgCrs3000PrntrTbl::RadioGroup1Click(int item) {
  if (dtsToUse->Editing()) {
    // A refused accept leaves the current table and its edit in place, and the choice is ignored.
    if (!AcceptRecord()) return;
    dtsToUse->Post();
  }
  if (!dtsToUse->LocatePrefix({S("Table")}, {QString::number(item + 1)})) {
    // A row removed since the window showed is made again before the second search.
    EnsureRows();
    dtsToUse->LocatePrefix({S("Table")}, {QString::number(item + 1)});
  }
  dtsToUse->Edit();
  // Column 0 holds group numbers for the kitchen table and register numbers for receipt and
  // journal.
  Label45->setText(S(item == 0 ? "Group" : "Register"));
}
