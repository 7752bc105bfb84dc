/*
 * The pattern-11 key editor handles seven entries. Each entry is either a PLU number or a function
 * code, and the "PLU Key" flag, bit 0x80 of the flag byte, chooses which. LoadParams decodes the
 * image in the variant the flag selects and fills only that panel's edits. cbxPLUClick switches
 * panels, refreshing the PLU descriptions or the Function Finder. While typing, PLU edits show
 * their description; when left, a changed one is looked up in the PLU table. StoreParams checks
 * the changed PLUs again, then encodes the flag and each changed entry. Changed compares against
 * loadedPluMode_ and the edits' typing-limit marks.
 */
#include "programming/tables/forms/TfrmEcrPrgCrs3000FuncKeysPattern11.h"

#include "model/EcrLayout.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/PrgPluDescriptor.h"
#include "programming/framework/forms/EditTypingLimit.h"
#include "programming/tables/forms/FnKeyPatterns.h"
#include "programming/tables/forms/TFunctionFinder.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// The layout's two variants are numbered 0 for PLU mode and 1 for function mode. Each column has a
// place in one variant and kNotInVariant in the other.
constexpr int kPluMode = 0;
constexpr int kFunctionMode = 1;
// In function mode, this mark goes into an entry's first byte, ahead of its two-byte code.
constexpr quint8 kFunctionMark = 0xFF;
const QString kNotInPluFile = QStringLiteral("Not in PLU File");

// The key's image in its two modes: entry i (from 0) holds three bytes at parameter byte
// 3i, a PLU number of six digits or the function mark and a code of four digits. The
// parameter bytes after the seven entries belong to no column and are kept.
const EcrLayout& Entries() {
  static const char* const plu[] = {"PLU 1", "PLU 2", "PLU 3", "PLU 4", "PLU 5", "PLU 6", "PLU 7"};
  static const char* const mark[] = {"Mark 1", "Mark 2", "Mark 3", "Mark 4", "Mark 5", "Mark 6", "Mark 7"};
  static const char* const func[] = {"Function 1", "Function 2", "Function 3", "Function 4",
                                     "Function 5", "Function 6", "Function 7"};
  static const EcrLayout layout = [] {
    // Column 0 is the flag at image byte 0 in both variants. LoadParams reads the same flag
    // directly as image[0] & 0x80.
    std::vector<EcrColumn> columns{{"PLU Key", TFieldType::Logical, 0, EcrCoding::Bit, {{0, 1}, {0, 1}}, 1, 7}};
    for (int i = 0; i < TfrmEcrPrgCrs3000FuncKeysPattern11::kEntries; ++i) {
      // Image byte 0 is Flag1, so parameter byte 3i is image byte 1 + 3i. Entry 2, for example,
      // covers bytes 7 to 9: a three-byte BCD PLU in variant 0, or the mark at 7 and a two-byte
      // BCD code at 8 to 9 in variant 1.
      const int at = 1 + 3 * i;
      columns.push_back({plu[i], TFieldType::Long, 0, EcrCoding::Bcd, {{at, 3}, kNotInVariant}});
      columns.push_back({mark[i], TFieldType::Short, 0, EcrCoding::Byte, {kNotInVariant, {at, 1}}});
      columns.push_back({func[i], TFieldType::Short, 0, EcrCoding::Bcd, {kNotInVariant, {at + 1, 2}}});
    }
    return EcrLayout({FnKeyPatterns::kImageSize, FnKeyPatterns::kImageSize}, std::move(columns));
  }();
  return layout;
}

// The indices follow the order of push_back: the flag is column 0, then three columns per entry.
// Entry 2 therefore has PLU at 7, Mark at 8 and Function at 9.
qsizetype PluColumn(int entry) { return 1 + 3 * entry; }
qsizetype MarkColumn(int entry) { return 2 + 3 * entry; }
qsizetype FuncColumn(int entry) { return 3 + 3 * entry; }

// Typing is held to the limit and to whole numbers; a wider stored number (the register's
// 65535) shows whole.
QLineEdit* NumberEdit(const QString& name, int maxLength, QWidget* parent) {
  auto* edit = new QLineEdit(QStringLiteral("0"), parent);
  edit->setObjectName(name);
  EditTypingLimit::Hold(*edit, maxLength, 0);
  // The width holds maxLength digits plus four more, measured as '9's.
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('9')) * (maxLength + 4));
  return edit;
}

// Writes the value of the image's column (as numbered above) and no other byte.
void EncodeColumn(tEcrFnct& codecs, qsizetype column, const QVariant& value, TEcrBlock& image, int variant) {
  // EncodeField takes a column name, so the index is turned into that column's name. Passing the
  // variant lets the encoder write the column's place in the given mode.
  Entries().EncodeField(codecs, QLatin1String(Entries().Columns()[size_t(column)].name), value, image, 0, variant);
}
} // namespace

TfrmEcrPrgCrs3000FuncKeysPattern11::TfrmEcrPrgCrs3000FuncKeysPattern11(QWidget* owner)
    : TFrmFuncKeyEditor(owner, 11, true, false) {
  // The lambdas read EcrPrg each time they are called, so they use the program the editor has at
  // that moment, not at construction.
  PluDescriptor = [this](qint64 code) { return ::PluDescriptor(EcrPrg, code); };
  HasPluTable = [this] { return PluProgramOf(EcrPrg) != nullptr; };
}

TfrmEcrPrgCrs3000FuncKeysPattern11::~TfrmEcrPrgCrs3000FuncKeysPattern11() {
  // The edits lose the focus while the window's parts go: that is no leaving to check.
  for (QLineEdit* edit : PLU)
    if (edit) edit->disconnect(this);
}

void TfrmEcrPrgCrs3000FuncKeysPattern11::Bind() {
  TFrmFuncKeyEditor::Bind();
  cbxPLU = new QCheckBox(QStringLiteral("PLU Key"), ParamRows()->parentWidget());
  cbxPLU->setObjectName(QStringLiteral("cbxPLU"));
  ParamRows()->addRow(cbxPLU);
  auto* panels = new QHBoxLayout;
  panels->addWidget(pnlPLU = MakePluPanel());
  panels->addWidget(pnlFunction = MakeFunctionPanel());
  ParamRows()->addRow(panels);
  // Only the PLU panel shows at first. LoadParams sets the real choice through cbxPLUClick.
  pnlFunction->hide();
  // clicked comes from the user only, not from setChecked, so LoadParams has to call cbxPLUClick
  // itself.
  connect(cbxPLU, &QCheckBox::clicked, this, [this] { Guarded([this] { cbxPLUClick(); }); });
}

QWidget* TfrmEcrPrgCrs3000FuncKeysPattern11::MakePluPanel() {
  auto* panel = new QWidget(ParamRows()->parentWidget());
  panel->setObjectName(QStringLiteral("pnlPLU"));
  auto* rows = new QFormLayout(panel);
  for (int i = 0; i < kEntries; ++i) {
    PLU[i] = NumberEdit(QStringLiteral("PLU%1").arg(i + 1), 6, panel);
    lblDesc[i] = new QLabel(panel);
    lblDesc[i]->setObjectName(QStringLiteral("lblDesc%1").arg(i + 1));
    lblDesc[i]->setMinimumWidth(lblDesc[i]->fontMetrics().horizontalAdvance(kNotInPluFile));
    auto* line = new QHBoxLayout;
    line->addWidget(PLU[i]);
    line->addWidget(lblDesc[i], 1);
    rows->addRow(QStringLiteral("PLU Number:"), line);
    // textEdited follows typing but not setText, so a value set by code does not refresh the label
    // through this connection.
    connect(PLU[i], &QLineEdit::textEdited, this, [this, i] { Guarded([this, i] { ShowDescriptor(i); }); });
    connect(PLU[i], &QLineEdit::editingFinished, this, [this, i] {
      // An entry the user left unchanged is not checked, so a PLU the key already held stays even
      // if it is missing from the table.
      if (Changed(i)) Guarded([this, i] { CheckPlu(i); });
    });
  }
  return panel;
}

QWidget* TfrmEcrPrgCrs3000FuncKeysPattern11::MakeFunctionPanel() {
  auto* panel = new QWidget(ParamRows()->parentWidget());
  panel->setObjectName(QStringLiteral("pnlFunction"));
  auto* columns = new QHBoxLayout(panel);
  auto* rows = new QFormLayout;
  for (int i = 0; i < kEntries; ++i) {
    Func[i] = NumberEdit(QStringLiteral("Func%1").arg(i + 1), 3, panel);
    rows->addRow(QStringLiteral("Function:"), Func[i]);
  }
  columns->addLayout(rows);
  auto* finder = new QVBoxLayout;
  finder->addWidget(new QLabel(QStringLiteral("Function Finder"), panel));
  finder->addWidget(grdFunctions = new TFunctionFinder(panel), 1);
  columns->addLayout(finder);
  return panel;
}

void TfrmEcrPrgCrs3000FuncKeysPattern11::LoadParams() {
  const TEcrBlock image = ReadImage();
  // When bit 0x80 is set, the entries are read as PLU numbers; when it is clear, they are read as
  // function codes.
  const bool pluMode = (image[0] & 0x80) != 0;
  const EcrLayout::Values values = Entries().Decode(Codecs(), image, 0, pluMode ? kPluMode : kFunctionMode);
  cbxPLU->setChecked(pluMode);
  loadedPluMode_ = pluMode;
  for (int i = 0; i < kEntries; ++i) {
    const qint64 number = values[pluMode ? PluColumn(i) : FuncColumn(i)].toLongLong();
    // Only the active panel's edits are filled. The other panel's edits keep the "0" they were
    // made with.
    EditTypingLimit::Show(*(pluMode ? PLU[i] : Func[i]), QString::number(number));
  }
  cbxPLUClick();
}

void TfrmEcrPrgCrs3000FuncKeysPattern11::cbxPLUClick() {
  const bool pluMode = cbxPLU->isChecked();
  pnlPLU->setVisible(pluMode);
  pnlFunction->setVisible(!pluMode);
  if (pluMode) {
    for (int i = 0; i < kEntries; ++i) ShowDescriptor(i);
  } else {
    // Every switch to function mode rebuilds the finder from a new catalogue.
    grdFunctions->Fill();
  }
}

void TfrmEcrPrgCrs3000FuncKeysPattern11::ShowDescriptor(int entry) {
  bool whole = false;
  // Empty or non-numeric text leaves whole false, which clears the label.
  const qint64 code = PLU[entry]->text().trimmed().toLongLong(&whole);
  std::optional<QString> name;
  if (whole && code != 0 && HasPluTable()) name = PluDescriptor(code);
  // There are three outcomes. A found PLU shows its name. A nonzero number missing from an
  // existing PLU table shows "Not in PLU File", for example "12" when no PLU 12 exists. Zero,
  // non-numeric text or no PLU table leaves the label empty.
  const bool unknown = whole && code != 0 && HasPluTable() && !name;
  lblDesc[entry]->setText(unknown ? kNotInPluFile : name.value_or(QString()));
}

bool TfrmEcrPrgCrs3000FuncKeysPattern11::CheckPlu(int entry) {
  ShowDescriptor(entry);
  // The label set by ShowDescriptor is the lookup's result: any text other than the not-found text
  // passes.
  if (lblDesc[entry]->text() != kNotInPluFile) return true;
  Prompter::ShowMessage(kNotInPluFile);
  // setText does not emit textEdited, so the label is cleared here by hand.
  PLU[entry]->setText(QStringLiteral("0"));
  lblDesc[entry]->clear();
  return false;
}

bool TfrmEcrPrgCrs3000FuncKeysPattern11::Changed(int entry) const {
  const bool pluMode = cbxPLU->isChecked();
  // Once the mode differs from the loaded one, every entry counts as changed, because its bytes
  // must be read in the other variant.
  return pluMode != loadedPluMode_ || EditTypingLimit::Changed(*(pluMode ? PLU : Func)[entry]);
}

// Only the entries the user changed are written (all of them when the mode changed): an
// entry left alone keeps its bytes, whatever they read as.
bool TfrmEcrPrgCrs3000FuncKeysPattern11::StoreParams() {
  const bool pluMode = cbxPLU->isChecked();
  if (pluMode) {
    bool known = true;
    for (int i = 0; i < kEntries; ++i)
      if (Changed(i)) known = CheckPlu(i) && known;
    // Returning false makes the accept fail, so the window stays open with the corrected entries.
    if (!known) return false;
  }
  TEcrBlock image = ReadImage();
  const int variant = pluMode ? kPluMode : kFunctionMode;
  // The mode flag is written on every OK, even when no entry changed.
  EncodeColumn(Codecs(), 0, pluMode, image, variant);
  for (int i = 0; i < kEntries; ++i) {
    if (!Changed(i)) continue;
    if (pluMode) {
      EncodeColumn(Codecs(), PluColumn(i), PLU[i]->text().trimmed(), image, variant);
    } else {
      // Each written function entry gets the mark in its first byte, which its PLU-mode reading
      // would treat as part of a PLU number.
      EncodeColumn(Codecs(), MarkColumn(i), kFunctionMark, image, variant);
      EncodeColumn(Codecs(), FuncColumn(i), Func[i]->text().trimmed(), image, variant);
    }
  }
  // The flag byte and all parameter bytes go back, so parameter bytes outside the seven entries
  // keep what ReadImage read.
  WriteImage(image, true, true);
  return true;
}
