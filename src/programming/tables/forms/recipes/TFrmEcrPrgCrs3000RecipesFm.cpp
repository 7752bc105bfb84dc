/*
 * Builds the recipe window: a number label, a descriptor, a finder with two boxes that mirror each
 * other, and ten rows of type, number, quantity and name. The descriptor and the quantities go
 * through the binder. The types and numbers are filled by LoadRows on show and on RecordChanged,
 * which also records each row as shown in shownRows_. AcceptRecord writes back only the rows whose
 * number or type changed since then. Each row's name is looked up in the inventory item table
 * opened by OpenIngredients, or, for "Another Recipe", in this program's own table. Releasing a
 * key in a number edit normalises the changed rows and looks every name up again.
 */
#include "programming/tables/forms/recipes/TFrmEcrPrgCrs3000RecipesFm.h"

#include "model/tEcr.h"
#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/EditTypingLimit.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/plu/ProgramTableCursor.h"
#include "programming/tables/recipes/tEcrPrgCrs3000Recipes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }
// For example ("cbxType", 3) gives "cbxType3".
QString Numbered(const char* name, int n) { return S(name) + QString::number(n); }

// Index 0 is "Invt. Item"; the Linked field is true exactly when a row's box is at this index.
constexpr int kAnotherRecipe = 1; // the type box's second item
constexpr int kHighestNumber = 999;

template <class Control>
Control* Named(Control* control, const QString& name) {
  control->setObjectName(name);
  return control;
}
} // namespace

TFrmEcrPrgCrs3000RecipesFm::TFrmEcrPrgCrs3000RecipesFm(QWidget* owner) : TFrmEcrPrgMntCtrlDtl(owner) {
  setWindowTitle(S("Recipes"));
}

TFrmEcrPrgCrs3000RecipesFm::~TFrmEcrPrgCrs3000RecipesFm() = default;

void TFrmEcrPrgCrs3000RecipesFm::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  QWidget* client = Client();
  auto* area = new QVBoxLayout(client);
  auto* top = new QHBoxLayout;
  auto* fields = new QFormLayout;
  lblNumber = Named(new QLabel(client), S("lblNumber"));
  edtDescriptor = Named(new QLineEdit(client), S("edtDescriptor"));
  fields->addRow(S("Number"), lblNumber);
  fields->addRow(S("Descriptor"), edtDescriptor);
  top->addLayout(fields);
  grpFindIng = Named(new QGroupBox(S("Find Ingredients"), client), S("grpFindIng"));
  auto* finder = new QHBoxLayout(grpFindIng);
  cbxNumList = Named(new QComboBox(grpFindIng), S("cbxNumList"));
  cbxDescList = Named(new QComboBox(grpFindIng), S("cbxDescList"));
  cbxDescList->setMinimumContentsLength(12);
  finder->addWidget(cbxNumList);
  finder->addWidget(cbxDescList, 1);
  top->addWidget(grpFindIng, 1);
  area->addLayout(top);
  // MakeRows chains the tab order on from edtDescriptor, so the descriptor must be created before
  // it.
  area->addWidget(MakeRows(client));
  area->addStretch(1);

  Binder().Bind(lblNumber, S("Number"));
  Binder().Bind(edtDescriptor, S("Descriptor"));
  // The quantity edits are made in MakeRows, so they can only be bound after it; each has length
  // 4.
  for (int n = 1; n <= kRows; ++n) Binder().Bind(edtCount[size_t(n - 1)], tEcrPrgCrs3000Recipes::CountField(n), {}, 4);
  // Each finder box moves the other to the same index; the two lists are filled in step, so index
  // k is the same item in both.
  connect(cbxNumList, &QComboBox::currentIndexChanged, this, [this] { cbxNumListChange(); });
  connect(cbxDescList, &QComboBox::currentIndexChanged, this, [this] { cbxDescListChange(); });
  connect(dtsToUse, &TPrgDataSource::RecordChanged, this, [this] { Guarded([this] { LoadRows(); }); });
}

// Rows of type, number, quantity and name under their titles; the tab runs row by row.
QWidget* TFrmEcrPrgCrs3000RecipesFm::MakeRows(QWidget* parent) {
  auto* rows = new QWidget(parent);
  auto* grid = new QGridLayout(rows);
  grid->setContentsMargins(0, 0, 0, 0);
  int column = 1;
  // The titles start at column 1 because column 0 holds each row's "Recipe Item n" caption.
  for (const char* title : {"Type", "Number", "Quantity"}) grid->addWidget(new QLabel(S(title), rows), 0, column++);
  QWidget* previous = edtDescriptor;
  for (int i = 0; i < kRows; ++i) {
    const int n = i + 1;
    auto* type = Named(new QComboBox(rows), Numbered("cbxType", n));
    type->addItems({S("Invt. Item"), S("Another Recipe")});
    auto* number = Named(new QLineEdit(rows), Numbered("edtNum", n));
    auto* count = Named(new QLineEdit(rows), Numbered("edtCount", n));
    auto* name = Named(new QLabel(rows), Numbered("lblDesc", n));
    // Widths are in 'W' glyphs: the name label is at least 12 wide, and the number and quantity
    // edits at most 6.
    name->setMinimumWidth(number->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 12);
    number->setMaximumWidth(number->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 6);
    count->setMaximumWidth(number->maximumWidth());
    // A separator stops the typing: "12,75" holds 12, never 1275 or the 75 typed after it.
    EditTypingLimit::Hold(*number, 0, 0);
    // The window filters the number edits' events so that eventFilter sees their key releases.
    number->installEventFilter(this);
    grid->addWidget(new QLabel(S("Recipe Item ") + QString::number(n), rows), n, 0);
    grid->addWidget(type, n, 1);
    grid->addWidget(number, n, 2);
    grid->addWidget(count, n, 3);
    grid->addWidget(name, n, 4);
    // Per row the tab goes type, number, quantity; the first row follows edtDescriptor.
    for (QWidget* control : {static_cast<QWidget*>(type), static_cast<QWidget*>(number), static_cast<QWidget*>(count)}) {
      setTabOrder(previous, control);
      previous = control;
    }
    // activated fires only on a choice by the user, so the row's name follows its new type;
    // LoadRows calls ShowName itself after setting the index in code.
    connect(type, &QComboBox::activated, this, [this, i] { Guarded([this, i] { ShowName(i); }); });
    cbxType[size_t(i)] = type;
    edtNum[size_t(i)] = number;
    edtCount[size_t(i)] = count;
    lblDesc[size_t(i)] = name;
  }
  grid->setColumnStretch(4, 1);
  return rows;
}

// Each activation reopens the inventory items and refills the finder, so the lists reflect the
// current inventory table.
void TFrmEcrPrgCrs3000RecipesFm::FormActivate() {
  TFrmEcrPrgMntCtrlDtl::FormActivate();
  OpenIngredients();
  FillFinder();
}

void TFrmEcrPrgCrs3000RecipesFm::showEvent(QShowEvent* event) {
  TFrmEcrPrgMntCtrlDtl::showEvent(event);
  Guarded([this] {
    // The ingredient cursor must be open before LoadRows, whose name lookups search it.
    OpenIngredients();
    LoadRows();
  });
}

// The inventory item table of the machine the recipes belong to; none without one.
void TFrmEcrPrgCrs3000RecipesFm::OpenIngredients() {
  // Reset first, so a machine without an inventory table leaves no cursor from before.
  tblIngredient.reset();
  // Null when there is no program or its owner is not a tEcr; then no table is opened.
  const auto* driver = EcrPrg ? dynamic_cast<const tEcr*>(EcrPrg->Owner()) : nullptr;
  if (const tEcrPrg* items = driver ? driver->FindPrgByClass(S("tEcrPrgCrs3000InvtItm")) : nullptr)
    tblIngredient = ProgramTableCursor::Open(*items);
}

void TFrmEcrPrgCrs3000RecipesFm::FillFinder() {
  // Index 0 is "0"/"Not Assigned" in both lists, so the indexes still line up with no ingredients.
  QStringList numbers{S("0")}, names{S("Not Assigned")};
  if (tblIngredient)
    for (tblIngredient->First(); !tblIngredient->Eof(); tblIngredient->Next()) {
      numbers << tblIngredient->FieldByName(S("Number")).AsString();
      names << tblIngredient->FieldByName(S("Descriptor")).AsString();
    }
  // Blocked while refilling, so clearing one box does not move the other through the mirroring
  // handlers.
  const QSignalBlocker numberSide(cbxNumList), nameSide(cbxDescList);
  cbxNumList->clear();
  cbxNumList->addItems(numbers);
  cbxDescList->clear();
  cbxDescList->addItems(names);
}

void TFrmEcrPrgCrs3000RecipesFm::cbxNumListChange() {
  const QSignalBlocker blocker(cbxDescList);
  cbxDescList->setCurrentIndex(cbxNumList->currentIndex());
}

void TFrmEcrPrgCrs3000RecipesFm::cbxDescListChange() {
  const QSignalBlocker blocker(cbxNumList);
  cbxNumList->setCurrentIndex(cbxDescList->currentIndex());
}

void TFrmEcrPrgCrs3000RecipesFm::LoadRows() {
  if (!tblToUse || !tblToUse->Active()) return;
  // There is a row to show when the cursor is on a record or one is being edited; otherwise the
  // numbers are cleared and the types set to "Invt. Item".
  const bool row = tblToUse->RecNo() > 0 || dtsToUse->Editing();
  for (int i = 0; i < kRows; ++i) {
    const int n = i + 1;
    edtNum[size_t(i)]->setText(
        row ? QString::number(tblToUse->FieldByName(tEcrPrgCrs3000Recipes::InvtNumField(n)).AsInteger()) : QString());
    const bool linked = row && tblToUse->FieldByName(tEcrPrgCrs3000Recipes::LinkedField(n)).AsBoolean();
    cbxType[size_t(i)]->setCurrentIndex(linked ? kAnotherRecipe : 0);
    ShowName(i);
  }
  // The snapshot is taken after all rows are set, so it matches exactly what the user sees.
  shownRows_.clear();
  for (int i = 0; i < kRows; ++i) shownRows_ << ShownRow(i);
}

QString TFrmEcrPrgCrs3000RecipesFm::ShownRow(int row) const {
  // For example number "12" with "Another Recipe" gives "12/1".
  return edtNum[size_t(row)]->text() + QLatin1Char('/') + QString::number(cbxType[size_t(row)]->currentIndex());
}

void TFrmEcrPrgCrs3000RecipesFm::ShowName(int row) {
  bool whole = false;
  const int number = edtNum[size_t(row)]->text().toInt(&whole);
  std::unique_ptr<TTable> recipes;
  TTable* table = tblIngredient.get();
  // A second cursor on this program, so the FindKey below does not move tblToUse off the recipe
  // being edited.
  if (cbxType[size_t(row)]->currentIndex() == kAnotherRecipe) {
    recipes = ProgramTableCursor::Open(*EcrPrg);
    table = recipes.get();
  }
  // No entry has a number past the window's (a received FF FF reads 65535).
  const bool found = whole && number >= 0 && number <= kHighestNumber && table && table->FindKey({number});
  lblDesc[size_t(row)]->setText(found ? table->FieldByName(S("Descriptor")).AsString() : QString());
}

QString TFrmEcrPrgCrs3000RecipesFm::Checked(const QString& entry) {
  bool whole = false;
  const int number = entry.toInt(&whole);
  // For example "042" gives "42", "1000" gives "0", "x" gives "0".
  return whole && number >= 0 && number <= kHighestNumber ? QString::number(number) : S("0");
}

void TFrmEcrPrgCrs3000RecipesFm::edtNum1KeyUp() {
  // Reopened on every key release, so the lookups use a fresh cursor.
  OpenIngredients();
  for (int i = 0; i < kRows; ++i) {
    QLineEdit* edit = edtNum[size_t(i)];
    const bool asShown = i < shownRows_.size() && ShownRow(i) == shownRows_[i]; // a stored number stays
    // Only a row changed since loading is rewritten, and only when its text differs from its
    // checked form; a loaded "65535" stays as shown.
    if (const QString kept = Checked(edit->text()); kept != edit->text() && !asShown) edit->setText(kept);
    ShowName(i);
  }
}

bool TFrmEcrPrgCrs3000RecipesFm::eventFilter(QObject* watched, QEvent* event) {
  // Only key releases in the ten number edits trigger the check; every event still goes on to the
  // base filter.
  if (event->type() == QEvent::KeyRelease && std::find(edtNum.begin(), edtNum.end(), watched) != edtNum.end())
    Guarded([this] { edtNum1KeyUp(); });
  return TFrmEcrPrgMntCtrlDtl::eventFilter(watched, event);
}

bool TFrmEcrPrgCrs3000RecipesFm::AcceptRecord() {
  if (!dtsToUse->Editing()) dtsToUse->Edit();
  for (int i = 0; i < kRows; ++i) {
    // A row left as loaded is not written, so a value the register sent outside 0 to 999 goes back
    // unchanged.
    if (i < shownRows_.size() && ShownRow(i) == shownRows_[i]) continue; // as the row holds it
    const int n = i + 1;
    // Checked turns anything outside 0 to 999 into 0 before it is stored.
    tblToUse->FieldByName(tEcrPrgCrs3000Recipes::InvtNumField(n)).SetAsInteger(Checked(edtNum[size_t(i)]->text()).toInt());
    tblToUse->FieldByName(tEcrPrgCrs3000Recipes::LinkedField(n))
        .SetAsBoolean(cbxType[size_t(i)]->currentIndex() == kAnotherRecipe);
  }
  // Called after all changed rows are written and before the base accept stores the record.
  dtsToUse->FieldsChanged();
  return TFrmEcrPrgMntCtrlDtl::AcceptRecord();
}
