#include "programming/tables/forms/TfrmEcrPrgCrs3000FuncKeysPattern.h"

#include "model/ScaledDecimal.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/PrgNumberText.h"
#include "programming/framework/forms/EditTypingLimit.h"
#include "programming/tables/forms/FnKeyPatterns.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
qint64 PowerOfTen(int decimals) {
  qint64 scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return scale;
}

// An edit's text as its setting reads it.
QString TypedAmount(const QLineEdit& edit) { return PrgNumberText::Stored(edit.text().trimmed()); }

// The bytes of a packed BCD setting when they hold a nibble that is no digit (the sign
// nibble of a signed field aside, and a two-byte FF FF, which reads 65535); empty when
// they are a number.
QString NonDigitBytes(const EcrLayout& image, const QString& name, const TEcrBlock& bytes) {
  for (const EcrColumn& column : image.Columns()) {
    if (!column.name || name != QLatin1String(column.name)) continue;
    const bool bcd = column.coding == EcrCoding::Bcd, signedBcd = column.coding == EcrCoding::SignedBcd;
    const EcrPlace& place = column.places[0];
    if ((!bcd && !signedBcd) || !place.Present()) return QString();
    const QByteArray field(reinterpret_cast<const char*>(bytes.data()) + place.offset, place.width);
    if (place.width == 2 && field == QByteArray(2, char(0xFF))) return QString();
    for (int i = 0; i < field.size(); ++i) {
      const quint8 byte = quint8(field[i]);
      const bool lastLow = signedBcd && i == field.size() - 1;
      if ((byte >> 4) > 9 || (!lastLow && (byte & 0x0F) > 9)) return QString::fromLatin1(field.toHex(' ').toUpper());
    }
    return QString();
  }
  return QString();
}
} // namespace

TfrmEcrPrgCrs3000FuncKeysPattern::TfrmEcrPrgCrs3000FuncKeysPattern(QWidget* owner, const FnKeyPattern& pattern)
    : TFrmFuncKeyEditor(owner, pattern.pattern, pattern.manager, true), spec_(pattern) {}

TfrmEcrPrgCrs3000FuncKeysPattern::~TfrmEcrPrgCrs3000FuncKeysPattern() {
  // The edits lose the focus while the window's parts go: that is no leaving to check.
  for (QWidget* control : controls_) control->disconnect(this);
}

void TfrmEcrPrgCrs3000FuncKeysPattern::Bind() {
  TFrmFuncKeyEditor::Bind();
  for (const FnKeyControl& control : spec_.controls) controls_ << MakeControl(control);
}

QWidget* TfrmEcrPrgCrs3000FuncKeysPattern::MakeControl(const FnKeyControl& control) {
  QWidget* parent = ParamRows()->parentWidget();
  switch (control.kind) {
  case FnKeyControl::Kind::Check: {
    auto* box = new QCheckBox(control.label, parent);
    box->setObjectName(control.name);
    ParamRows()->addRow(box);
    return box;
  }
  case FnKeyControl::Kind::Edit: {
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(control.name);
    // A wider stored value still shows whole.
    EditTypingLimit::Hold(*edit, control.maxLength, control.decimals);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 12);
    ParamRows()->addRow(control.label, edit);
    // Only a value typed is checked when left: one the key held stays as it is.
    if (!control.rules.isEmpty())
      connect(edit, &QLineEdit::editingFinished, this, [this, &control, edit] {
        if (EditTypingLimit::Changed(*edit)) CheckLimit(control, *edit);
      });
    return edit;
  }
  case FnKeyControl::Kind::Radio: {
    auto* box = new QGroupBox(control.label, parent);
    box->setObjectName(control.name);
    auto* rows = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < control.items.size(); ++i) {
      auto* item = new QRadioButton(control.items[i], box);
      item->setObjectName(control.name + QString::number(i));
      group->addButton(item, i);
      rows->addWidget(item);
    }
    ParamRows()->addRow(box);
    return box;
  }
  }
  return nullptr;
}

QButtonGroup* TfrmEcrPrgCrs3000FuncKeysPattern::Group(qsizetype index) const {
  return controls_[index]->findChild<QButtonGroup*>();
}

void TfrmEcrPrgCrs3000FuncKeysPattern::LoadParams() {
  const TEcrBlock image = ReadImage();
  const EcrLayout::Values values = spec_.image->Decode(Codecs(), image, 0, 0);
  loaded_.clear();
  for (qsizetype i = 0; i < spec_.controls.size(); ++i) {
    const FnKeyControl& control = spec_.controls[i];
    switch (control.kind) {
    case FnKeyControl::Kind::Check: static_cast<QCheckBox*>(controls_[i])->setChecked(values[control.columnIndex].toBool()); break;
    case FnKeyControl::Kind::Edit: {
      const QString bytes = NonDigitBytes(*spec_.image, control.column, image);
      const QString shown = bytes.isEmpty() ? PrgNumberText::Number(values[control.columnIndex].toDouble()) : bytes;
      EditTypingLimit::Show(*static_cast<QLineEdit*>(controls_[i]), shown);
      break;
    }
    case FnKeyControl::Kind::Radio:
      // A stored value that names no item leaves the group as it is.
      if (QAbstractButton* item = Group(i)->button(values[control.columnIndex].toInt())) item->setChecked(true);
      break;
    }
    loaded_ << Shown(i);
  }
}

QVariant TfrmEcrPrgCrs3000FuncKeysPattern::Shown(qsizetype index) const {
  switch (spec_.controls[index].kind) {
  case FnKeyControl::Kind::Check: return static_cast<QCheckBox*>(controls_[index])->isChecked();
  case FnKeyControl::Kind::Edit: return static_cast<QLineEdit*>(controls_[index])->text();
  case FnKeyControl::Kind::Radio: return Group(index)->checkedId();
  }
  return {};
}

bool TfrmEcrPrgCrs3000FuncKeysPattern::CheckLimit(const FnKeyControl& control, QLineEdit& edit) {
  for (const PrgRangeRule& rule : control.rules) {
    const qint64 scale = PowerOfTen(rule.decimals);
    qint64 value = 0;
    try {
      value = ScaledDecimal::FromText(TypedAmount(edit), int(scale));
    } catch (const std::exception&) {
      return true; // not a number: storing it says so
    }
    if (rule.InRange(value)) continue;
    Prompter::ShowMessage(rule.MessageFor(value), Prompter::Kind::Warning);
    EditTypingLimit::Show(edit, PrgNumberText::Number(double(rule.Corrected(value)) / double(scale)));
    return false;
  }
  return true;
}

bool TfrmEcrPrgCrs3000FuncKeysPattern::StoreParams() {
  bool inRange = true;
  // What the key held is kept as it is: only a value the user changed is checked.
  for (qsizetype i = 0; i < spec_.controls.size(); ++i)
    if (!spec_.controls[i].rules.isEmpty() && !(i < loaded_.size() && Shown(i) == loaded_[i]))
      inRange = CheckLimit(spec_.controls[i], *static_cast<QLineEdit*>(controls_[i])) && inRange;
  if (!inRange) return false;
  TEcrBlock image = ReadImage();
  for (qsizetype i = 0; i < spec_.controls.size(); ++i) {
    const QVariant shown = Shown(i);
    if (i < loaded_.size() && shown == loaded_[i]) continue; // untouched: its bytes stay
    QVariant value = shown;
    if (spec_.controls[i].kind == FnKeyControl::Kind::Edit) value = TypedAmount(*static_cast<QLineEdit*>(controls_[i]));
    // No item chosen keeps what the key held.
    if (spec_.controls[i].kind == FnKeyControl::Kind::Radio && shown.toInt() < 0) continue;
    spec_.image->EncodeField(Codecs(), spec_.controls[i].column, value, image, 0, 0);
  }
  WriteImage(image, spec_.UsesFlag1(), spec_.UsesParams());
  return true;
}
