/*
 * Builds the macro detail window in Bind: a hint, the number edit, the keystroke list with its two
 * buttons, and the 120-key grid. It binds the number to "Macro", capped at kMacros. Each key
 * click, removal or clear writes the row through SetKeystroke, which enters edit mode when needed,
 * and mirrors the change in the list before FieldsChanged tells the data source. LoadList rebuilds
 * the list from the row on each activation and record change. AcceptRecord rewrites every
 * keystroke field from the list before the base accepts.
 */
#include "programming/tables/forms/macro/TfrmEcrPrgCrs3000MacroFm.h"

#include "platform/engine/TTable.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/EditTypingLimit.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/macro/tEcrPrgCrs3000Macro.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }
constexpr int kKeysPerRow = 10;
constexpr int kMacros = 50; // the register's places
} // namespace

TfrmEcrPrgCrs3000MacroFm::TfrmEcrPrgCrs3000MacroFm(QWidget* owner) : TFrmEcrPrgMntCtrlDtl(owner) {
  setWindowTitle(S("Macros"));
}

void TfrmEcrPrgCrs3000MacroFm::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  QWidget* client = Client();
  auto* outer = new QVBoxLayout(client);
  auto* hint = new QLabel(S("Click on the button of the key you want to use in the order you want "), client);
  hint->setObjectName(S("lblHint"));
  outer->addWidget(hint);

  auto* number = new QHBoxLayout;
  number->addWidget(new QLabel(S("Macro Number"), client));
  edtMacro = new QLineEdit(client);
  edtMacro->setObjectName(S("edtMacro"));
  // The number is the macro's place in the register, 1 to 50: no other can be typed.
  edtMacro->setValidator(
      new QRegularExpressionValidator(QRegularExpression(S("[1-9]|[1-4][0-9]|50")), edtMacro));
  // A decimal separator stops the typing rather than join the digits after it ("1,7" is no 17).
  EditTypingLimit::Hold(*edtMacro, 2, 0);
  edtMacro->setMaximumWidth(edtMacro->fontMetrics().horizontalAdvance(S("WWWW")));
  number->addWidget(edtMacro);
  number->addStretch(1);
  outer->addLayout(number);

  auto* work = new QHBoxLayout;
  auto* listColumn = new QVBoxLayout;
  lstKeys = new QListWidget(client);
  lstKeys->setObjectName(S("lstKeys"));
  // Eight "W" widths leave room for a three-digit key number.
  lstKeys->setMaximumWidth(lstKeys->fontMetrics().horizontalAdvance(S("W")) * 8);
  listColumn->addWidget(lstKeys, 1);
  btnRemove = new QPushButton(S("Remove Last"), client);
  btnRemove->setObjectName(S("btnRemove"));
  btnClear = new QPushButton(S("Clear List"), client);
  btnClear->setObjectName(S("btnClear"));
  listColumn->addWidget(btnRemove);
  listColumn->addWidget(btnClear);
  work->addLayout(listColumn);
  // Keyboard() also sets grpKeyboard, which KeyButton needs.
  work->addWidget(Keyboard(), 1);
  outer->addLayout(work, 1);

  Binder().Bind(edtMacro, S("Macro"), {}, 2);
  // The binder's rule also caps "Macro" at kMacros.
  Binder().AddRule({S("Macro"), kMacros, 1});
  connect(btnRemove, &QPushButton::clicked, this, [this] { Guarded([this] { btnRemoveClick(); }); });
  connect(btnClear, &QPushButton::clicked, this, [this] { Guarded([this] { btnClearClick(); }); });
  // Reloads the list whenever the data source moves to another row.
  connect(dtsToUse, &TPrgDataSource::RecordChanged, this, [this] { Guarded([this] { LoadList(); }); });
}

QWidget* TfrmEcrPrgCrs3000MacroFm::Keyboard() {
  grpKeyboard = new QGroupBox(S("Keyboard"), Client());
  grpKeyboard->setObjectName(S("grpKeyboard"));
  auto* grid = new QGridLayout(grpKeyboard);
  grid->setSpacing(2);
  for (int key = 1; key <= kKeys; ++key) {
    auto* button = new QPushButton(QString::number(key), grpKeyboard);
    button->setObjectName(S("btnKey") + QString::number(key));
    button->setFocusPolicy(Qt::NoFocus);
    // The width of "1200" lets any label up to "120" fit.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(S("1200")));
    // Key 23 lands at row 22 / 10 = 2 and column 22 % 10 = 2, so 120 keys fill rows 0-11.
    grid->addWidget(button, (key - 1) / kKeysPerRow, (key - 1) % kKeysPerRow);
    connect(button, &QPushButton::clicked, this, [this, key] { Guarded([this, key] { KeyClick(key); }); });
  }
  return grpKeyboard;
}

QPushButton* TfrmEcrPrgCrs3000MacroFm::KeyButton(int key) const {
  // Returns nullptr for a key outside 1-120, since no button has that name.
  return grpKeyboard->findChild<QPushButton*>(S("btnKey") + QString::number(key));
}

void TfrmEcrPrgCrs3000MacroFm::FormActivate() {
  TFrmEcrPrgMntCtrlDtl::FormActivate();
  // Runs after the base activation so the list shows the row that activation leaves current.
  LoadList();
}

// The keys of the row up to its first 0.
void TfrmEcrPrgCrs3000MacroFm::LoadList() {
  lstKeys->clear();
  // With no open table or no rows, the list stays empty.
  if (!tblToUse->Active() || tblToUse->IsEmpty()) return;
  for (int k = 1; k <= tEcrPrgCrs3000Macro::kKeystrokes; ++k) {
    const qint64 key = tblToUse->FieldByName(tEcrPrgCrs3000Macro::KeystrokeField(k)).AsInteger();
    // For stored keys 5, 12, 0, 7, the list shows 5 and 12; the 7 after the first 0 is never
    // listed.
    if (key == 0) break;
    lstKeys->addItem(QString::number(key));
  }
}

void TfrmEcrPrgCrs3000MacroFm::SetKeystroke(int k, int key) {
  // Edit mode is entered only once; later writes in the same edit reuse it.
  if (!dtsToUse->Editing()) dtsToUse->Edit();
  tblToUse->FieldByName(tEcrPrgCrs3000Macro::KeystrokeField(k)).SetAsInteger(key);
}

void TfrmEcrPrgCrs3000MacroFm::KeyClick(int key) {
  // The list length equals the number of stored keystrokes, so at kKeystrokes there is no free
  // field left.
  if (lstKeys->count() >= tEcrPrgCrs3000Macro::kKeystrokes) {
    Prompter::ShowMessage(S("Max is 27 keystrokes"));
    return;
  }
  // The row first: an edit that starts a new row shows the row again.
  SetKeystroke(lstKeys->count() + 1, key);
  lstKeys->addItem(QString::number(key));
  dtsToUse->FieldsChanged();
}

void TfrmEcrPrgCrs3000MacroFm::btnRemoveClick() {
  const int n = lstKeys->count();
  if (n == 0) return; // nothing to remove
  // For n = 3, field 3 becomes 0, which ends the macro there, and list item index 2 is removed to
  // match.
  SetKeystroke(n, 0);
  // takeItem hands the item back to the caller, so it is deleted here.
  delete lstKeys->takeItem(n - 1);
  dtsToUse->FieldsChanged();
}

void TfrmEcrPrgCrs3000MacroFm::btnClearClick() {
  // Every field is zeroed, including any past the list that held keys after an earlier 0.
  for (int k = 1; k <= tEcrPrgCrs3000Macro::kKeystrokes; ++k) SetKeystroke(k, 0);
  lstKeys->clear();
  dtsToUse->FieldsChanged();
}

bool TfrmEcrPrgCrs3000MacroFm::AcceptRecord() {
  for (int k = 1; k <= tEcrPrgCrs3000Macro::kKeystrokes; ++k)
    SetKeystroke(k, k <= lstKeys->count() ? lstKeys->item(k - 1)->text().toInt() : 0);
  dtsToUse->FieldsChanged();
  return TFrmEcrPrgMntCtrlDtl::AcceptRecord();
}
