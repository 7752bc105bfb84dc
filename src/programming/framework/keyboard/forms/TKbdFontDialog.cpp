/*
 * Builds a font dialog for key captions with a colour combo added to it. The sixteen named colours
 * become items whose data is the colour value. Chosen reads the font from the dialog and the
 * colour from the combo's current item.
 */
#include "programming/framework/keyboard/forms/TKbdFontDialog.h"

#include "programming/framework/keyboard/forms/KbdFont.h"
#include "widgets/ColorValue.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

namespace {
struct NamedColour {
  const char* name;
  qint64 value;
};
constexpr NamedColour kColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF}};
} // namespace

TKbdFontDialog::TKbdFontDialog(const TKbdFont& font, QWidget* parent)
    : QFontDialog(KbdFont::ToQFont(font), parent), ColorBox(new QComboBox), base_(font) {
  setObjectName(QStringLiteral("FontDialog1"));
  // The Qt dialog is used so its child widgets exist and the colour row can be placed among them;
  // a native dialog would have none.
  setOption(QFontDialog::DontUseNativeDialog);
  ColorBox->setObjectName(QStringLiteral("FontColorBox"));
  for (const NamedColour& c : kColours) {
    QPixmap swatch(12, 12);
    swatch.fill(ColorValue::ToColor(c.value));
    ColorBox->addItem(QIcon(swatch), QLatin1String(c.name), c.value);
  }
  // A colour that is none of the sixteen stays as it is until another is chosen.
  int index = ColorBox->findData(font.colour);
  // A caption colour that is none of the sixteen gets a seventeenth item, "Custom", with its own
  // swatch, and that item is selected.
  if (index < 0) {
    QPixmap swatch(12, 12);
    swatch.fill(ColorValue::ToColor(font.colour));
    ColorBox->addItem(QIcon(swatch), tr("Custom"), font.colour);
    index = ColorBox->count() - 1;
  }
  ColorBox->setCurrentIndex(index);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(tr("&Color:"));
  label->setBuddy(ColorBox);
  row->addWidget(label);
  row->addWidget(ColorBox, 1);
  // The row goes into the first group box found if that box has a box layout, otherwise at the end
  // of the dialog's own layout.
  auto* effects = findChild<QGroupBox*>();
  if (auto* box = effects ? qobject_cast<QBoxLayout*>(effects->layout()) : nullptr) box->addLayout(row);
  else if (auto* main = layout()) main->addItem(row);
}

TKbdFont TKbdFontDialog::Chosen() const {
  // The entry font is the base of the conversion; only the colour is then taken from the combo.
  TKbdFont font = KbdFont::OfQFont(currentFont(), base_);
  font.colour = ColorBox->currentData().toLongLong();
  return font;
}
