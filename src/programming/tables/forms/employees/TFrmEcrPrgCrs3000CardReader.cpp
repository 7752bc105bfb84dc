/*
 * Builds the card-reader window of a single record in Bind. The reader's switch drop-downs go in
 * the top row. The second row holds one group box per card and then the media group. Logical
 * fields go through BindChoice and edit fields through BindEdit; both bind to the form's Binder by
 * a field name made from the card's prefix and a part name. The macro list of universal card 1 and
 * the media list each drive a TReboundEdits that rebinds its edits to the clicked entry's fields.
 * AcceptRecord stores both of them besides the base record. BuildMacros and BuildMedia dereference
 * dtsToUse, so the data source must exist when Bind runs.
 */
#include "programming/tables/forms/employees/TFrmEcrPrgCrs3000CardReader.h"

#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/EditTypingLimit.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/forms/employees/NamedControl.h"
#include "programming/tables/employees/tEcrPrgCrs3000CrdRdr.h"
#include "programming/tables/forms/employees/TReboundEdits.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {
using NamedControl::S;

// Lets the tables of C strings below name controls directly, converting each name as Latin-1
// through S.
template <class Control>
Control* Named(Control* control, const char* name) {
  return NamedControl::Named(control, S(name));
}

// A list as wide as its longest entry and its scroll bar.
void FitList(QListWidget& list, const QString& longest) {
  // The minimum width is the pixel advance of the sample text plus a fixed margin. With the
  // horizontal bar off, the list has to be given this width rather than scroll sideways.
  list.setMinimumWidth(list.fontMetrics().horizontalAdvance(longest) + 40);
  list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// An edit wide enough for its characters.
void FitEdit(QLineEdit& edit, int chars) {
  // The width is measured in 'W' advances, so maxLength 10 gives ten of them plus a margin.
  edit.setMinimumWidth(edit.fontMetrics().horizontalAdvance(QLatin1Char('W')) * chars + 12);
}

// A field's true and false texts, from the table's own.
struct ChoiceTexts {
  // Filled by TextsOf: trueText from entry 1 of the table's list, falseText from entry 0.
  QString trueText, falseText;
};

ChoiceTexts TextsOf(const QString& field) {
  // Asks the card-reader table for the display texts it keeps for this field name.
  const PrgDisplayList texts = tEcrPrgCrs3000CrdRdr::Texts(field);
  return {texts.Texts().value(1), texts.Texts().value(0)};
}
} // namespace

// The controls of one card, by their names, and the prefix of its fields.
struct TFrmEcrPrgCrs3000CardReader::CardControls {
  // Shown as the group's title; with its spaces removed it also becomes the group's object name.
  const char* title;
  // Joined to a part name to make each field name, e.g. "Uc1" + "Track" gives "Uc1Track".
  const char* prefix;
  const char* read;
  const char* checkId;
  const char* checkDate;
  const char* cardId;
  // Same order as the labels and parts arrays in BuildCard, which pair them by index.
  const char* numbers[5]; // ID start and digits, number start and digits, date start
  // Passed to BindChoice as withEmpty for the Read box only.
  bool readMayBeEmpty;
};

TFrmEcrPrgCrs3000CardReader::TFrmEcrPrgCrs3000CardReader(QWidget* owner) : TFrmEcrPrgMntCtrl(owner) {}

void TFrmEcrPrgCrs3000CardReader::Bind() {
  TFrmEcrPrgMntCtrl::Bind();
  setWindowTitle(S("Card Reader"));
  auto* grid = new QGridLayout(Client());
  BuildSwitches(*grid);
  // The array order fixes the columns: employee card 0, universal card 1 column 1, universal card
  // 2 column 2. Only the employee card's Read box lacks an empty entry.
  const CardControls cards[] = {
      {"Employee Card", "Ec", "cbxEmpRead", "cbxEmpChkID", "cbxEmpChkDate", "edtEmpCardID",
       {"edtEmpIDStart", "edtEmpIDDigits", "edtEmpNumStart", "edtEmpNumDigits", "edtEmpDateStart"}, false},
      {"Universal Card 1", "Uc1", "cbxUniRead", "cbxUniChkID", "cbxUniChkDate", "edtUniCardID",
       {"edtUniIDStart", "edtUniIDDigits", "edtUniNumStart", "edtUniNumDigits", "edtUniDateStart"}, true},
      {"Universal Card 2", "Uc2", "cbxUC2Track", "cbxUc2IdChecked", "cbxUc2DateChecked", "edtUc2Id",
       {"edtUc2IdCol", "edtUc2IdDigits", "edtUc2NumCol", "edtUc2NumDigits", "edtUc2DateCol"}, true},
  };
  int column = 0;
  // After three cards column is 3, so the media group lands to the right of the last card.
  for (const CardControls& card : cards) grid->addWidget(BuildCard(card), 1, column++);
  grid->addWidget(BuildMedia(), 1, column);
  // Row 2 takes the spare height, keeping rows 0 and 1 at their natural size at the top.
  grid->setRowStretch(2, 1);
}

void TFrmEcrPrgCrs3000CardReader::BindChoice(QWidget* parent, QGridLayout& grid, int row, const char* label,
                                             const char* name, const char* field, bool withEmpty) {
  const ChoiceTexts texts = TextsOf(S(field));
  // Sign-on offers the card first, every other box its true text.
  const bool trueFirst = QLatin1String(field) != QLatin1String("SignOn");
  // shown and values are parallel lists: entry i shows shown[i] and stores values[i]. Swapping
  // both at the same index keeps each text with its value, e.g. SignOn becomes [falseText,
  // trueText] with [false, true].
  QStringList shown{texts.trueText, texts.falseText};
  QList<QVariant> values{true, false};
  if (!trueFirst) {
    shown.swapItemsAt(0, 1);
    values.swapItemsAt(0, 1);
  }
  if (withEmpty) {
    // The empty entry is always last and pairs an empty text with an invalid QVariant.
    shown << QString();
    values << QVariant();
  }
  auto* box = Named(new QComboBox(parent), name);
  grid.addWidget(new QLabel(S(label), parent), row, 0);
  grid.addWidget(box, row, 1);
  // The display list built above decides both what the box offers and what each choice writes to
  // the field.
  Binder().Bind(box, S(field), PrgDisplayList(shown, values));
}

// maxLength both limits the typing through the Binder and sizes the edit through FitEdit: 10 for
// card IDs, 2 for columns and digits, 1 for the function column.
void TFrmEcrPrgCrs3000CardReader::BindEdit(QWidget* parent, QGridLayout& grid, int row, const char* label,
                                           const char* name, const char* field, int maxLength) {
  auto* edit = Named(new QLineEdit(parent), name);
  grid.addWidget(new QLabel(S(label), parent), row, 0);
  grid.addWidget(edit, row, 1);
  Binder().Bind(edit, S(field), {}, maxLength);
  FitEdit(*edit, maxLength);
}

void TFrmEcrPrgCrs3000CardReader::BuildSwitches(QGridLayout& grid) {
  // The switches sit in their own panel, rows 0 to 4 of its grid; the panel spans columns 0 and 1
  // of the outer grid's row 0.
  auto* top = Named(new QWidget(Client()), "pnlTop");
  auto* lines = new QGridLayout(top);
  const struct {
    const char* label;
    const char* name;
    const char* field;
  } switches[] = {{"Card Reader", "cbxCardReader", "Enabled"},
                  {"Credit Card Swipe", "cbxCreditCard", "CCSwipe"},
                  {"Universal Card Swipe", "cbxUniversalCard", "UCSwipe"},
                  {"Sign-On", "edtSignOn", "SignOn"},
                  {"Univ. Card 2 Format", "cbxUc2Frmt", "UC2Frmt"}};
  int row = 0;
  for (const auto& s : switches) BindChoice(top, *lines, row++, s.label, s.name, s.field);
  grid.addWidget(top, 0, 0, 1, 2);
}

QWidget* TFrmEcrPrgCrs3000CardReader::BuildCard(const CardControls& card) {
  auto* group = new QGroupBox(S(card.title), Client());
  // "Universal Card 1" gives the object name "UniversalCard1".
  group->setObjectName(QString(S(card.title)).remove(u' '));
  auto* lines = new QGridLayout(group);
  // Returns a QByteArray. Each constData() below points into a temporary that lives until the end
  // of its full expression, so the pointer stays valid throughout the BindChoice or BindEdit call
  // that reads it.
  const auto field = [&](const char* part) { return (S(card.prefix) + S(part)).toLatin1(); };
  int row = 0;
  BindChoice(group, *lines, row++, "Read", card.read, field("Track").constData(), card.readMayBeEmpty);
  BindChoice(group, *lines, row++, "Check ID", card.checkId, field("IdChecked").constData());
  BindChoice(group, *lines, row++, "Check Date", card.checkDate, field("DateChecked").constData());
  BindEdit(group, *lines, row++, "Card ID", card.cardId, field("Id").constData(), 10);
  const char* labels[] = {"ID Start", "ID Digits", "No. Start", "No. Digits", "Date Start"};
  const char* parts[] = {"IdCol", "IdDigits", "NumCol", "NumDigits", "DateCol"};
  // For k = 0 on universal card 2 this binds edtUc2IdCol, labelled "ID Start", to field "Uc2IdCol"
  // with a two-character limit.
  for (int k = 0; k < 5; ++k) BindEdit(group, *lines, row++, labels[k], card.numbers[k], field(parts[k]).constData(), 2);
  // Only universal card 1 gets the macro list, which goes below its nine lines. Only universal
  // card 2 gets the two extra lines that follow.
  if (QLatin1String(card.prefix) == QLatin1String("Uc1")) BuildMacros(*group);
  if (QLatin1String(card.prefix) == QLatin1String("Uc2")) {
    BindChoice(group, *lines, row++, "Pass Number", "cbxPassNumber", "Uc2PassNumber");
    BindEdit(group, *lines, row++, "Col. Func.#", "edtFuncNum", "Uc2FuncCol", 1);
  }
  // Stretches an empty row after the last one, so the lines keep their height and gather at the
  // top.
  lines->setRowStretch(lines->rowCount(), 1);
  return group;
}

void TFrmEcrPrgCrs3000CardReader::BuildMacros(QWidget& group) {
  // Relies on BuildCard having given the group a QGridLayout before calling here.
  auto* lines = static_cast<QGridLayout*>(group.layout());
  // Taken before anything is added, so the label, list and edit go on the three rows after the
  // card's last line.
  const int row = lines->rowCount();
  lbxTableNum = Named(new QListWidget(&group), "lbxTableNum");
  // arg(n, 2) pads the number to two characters, e.g. "Table Number  1".
  for (int n = 1; n <= tEcrPrgCrs3000CrdRdr::kMacros; ++n) lbxTableNum->addItem(S("Table Number %1").arg(n, 2));
  lbxTableNum->setMaximumHeight(110);
  FitList(*lbxTableNum, S("Table Number 50"));
  edtMacroNum = Named(new QLineEdit(&group), "edtMacroNum");
  // A single edit, two characters, whole numbers only; it stays disabled until a list entry is
  // clicked.
  macro_ = new TReboundEdits(*dtsToUse, this);
  macro_->Add(edtMacroNum, 2, 0);
  FitEdit(*edtMacroNum, 2);
  lines->addWidget(new QLabel(S("Macro"), &group), row, 0);
  lines->addWidget(lbxTableNum, row + 1, 0, 1, 2);
  lines->addWidget(edtMacroNum, row + 2, 1);
  connect(lbxTableNum, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Guarded([this, item] { MacroOnClick(lbxTableNum->row(item)); }); });
}

QWidget* TFrmEcrPrgCrs3000CardReader::BuildMedia() {
  auto* group = Named(new QGroupBox(S("Media Type"), Client()), "MediaType");
  auto* lines = new QGridLayout(group);
  lbxMediaList = Named(new QListWidget(group), "lbxMediaList");
  for (int n = 1; n <= tEcrPrgCrs3000CrdRdr::kMedia; ++n) lbxMediaList->addItem(S("Media Type %1").arg(n, 2));
  FitList(*lbxMediaList, S("Media Type 25"));
  lines->addWidget(lbxMediaList, 0, 0, 1, 2);
  media_ = new TReboundEdits(*dtsToUse, this);
  const struct {
    const char* label;
    QLineEdit** edit;
    const char* name;
    int maxLength;
    // Placing this order first matters: BindTo pairs edits with field names by position, so this
    // Type, From, To, Length order must match the parts order in MediaOnClick.
    int decimals; // the type and the length are whole numbers, the columns texts
  } edits[] = {{"Type", &edtMediaType, "edtMediaType", 1, 0},
               {"From", &edtMediaFrom, "edtMediaFrom", 4, EditTypingLimit::kAnyDecimals},
               {"To", &edtMediaTo, "edtMediaTo", 4, EditTypingLimit::kAnyDecimals},
               {"Length", &edtMediaLen, "edtMediaLen", 2, 0}};
  // Row 0 holds the list, so the labelled edits start at row 1.
  int row = 1;
  for (const auto& e : edits) {
    *e.edit = Named(new QLineEdit(group), e.name);
    lines->addWidget(new QLabel(S(e.label), group), row, 0);
    lines->addWidget(*e.edit, row++, 1);
    media_->Add(*e.edit, e.maxLength, e.decimals);
    FitEdit(**e.edit, e.maxLength);
  }
  connect(lbxMediaList, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Guarded([this, item] { MediaOnClick(lbxMediaList->row(item)); }); });
  return group;
}

void TFrmEcrPrgCrs3000CardReader::MacroOnClick(int row) {
  // A row outside the list, such as -1 for an item not found, changes nothing.
  if (row < 0 || row >= tEcrPrgCrs3000CrdRdr::kMacros) return;
  // List rows count from 0 and macro fields from 1: row 11, "Table Number 12", binds the edit to
  // MacroField(12). BindTo stores any pending typing before switching.
  macro_->BindTo({tEcrPrgCrs3000CrdRdr::MacroField(row + 1)});
}

void TFrmEcrPrgCrs3000CardReader::MediaOnClick(int row) {
  if (row < 0 || row >= tEcrPrgCrs3000CrdRdr::kMedia) return;
  QStringList fields;
  for (const char* part : {"MediaType", "MediaFrom", "MediaTo", "MediaLen"})
    fields << tEcrPrgCrs3000CrdRdr::MediaField(part, row + 1);
  media_->BindTo(fields);
}

bool TFrmEcrPrgCrs3000CardReader::AcceptRecord() {
  // Both stores run into locals first, so a failure in one does not skip the other. The base
  // accept also always runs, and the result is false if any of the three fails.
  const bool macros = macro_->Store();
  const bool media = media_->Store();
  return TFrmEcrPrgMntCtrl::AcceptRecord() && macros && media;
}
