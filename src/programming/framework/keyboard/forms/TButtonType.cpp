/*
 * A dialog that edits one key: its title, button type, function, colour, font and picture.
 * SetKeyNames fills the function list and SetKey loads a key before exec; Key reads the fields
 * back afterwards. Each show builds a fresh preview and records the entry values. done refuses an
 * accept that placeCheck_ rejects, and otherwise records whether anything changed and whether the
 * dialog was cancelled.
 */
#include "programming/framework/keyboard/forms/TButtonType.h"

#include "platform/sys/Prompter.h"
#include "programming/framework/keyboard/forms/KbdFont.h"
#include "programming/framework/keyboard/forms/TKbdFontDialog.h"
#include "programming/framework/keyboard/forms/TPepBtn.h"
#include "widgets/ColorValue.h"
#include "widgets/WdgFileDialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The order matters: a combo index is used directly as the button type 0-4 in SetKey and Key.
const char* const kTypes[] = {"Single", "Dual Horizontal", "Dual Vertical", "Quad", "Triple Horizontal"};

QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent, QPoint at) {
  auto* label = new QLabel(text, parent);
  // The buddy lets the label's mnemonic move focus to its field.
  label->setBuddy(buddy);
  label->move(at);
  return label;
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent, const QRect& place) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(place);
  // Without auto-default, Enter reaches only OK, the one default button.
  button->setAutoDefault(false);
  return button;
}
} // namespace

TButtonType::TButtonType(QWidget* parent)
    : QDialog(parent), EditTitle(new QLineEdit(this)), BtnTypeCBox(new QComboBox(this)), FunctCB(new QComboBox(this)) {
  setObjectName(QStringLiteral("ButtonType"));
  setWindowTitle(tr("Button Type"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
  setFixedSize(297, 195);
  EditTitle->setObjectName(QStringLiteral("EditTitle"));
  EditTitle->setGeometry(8, 22, 233, 24);
  Caption(tr("Title"), EditTitle, this, {8, 6});
  BtnTypeCBox->setObjectName(QStringLiteral("BtnTypeCBox"));
  BtnTypeCBox->setGeometry(8, 70, 233, 24);
  for (const char* type : kTypes) BtnTypeCBox->addItem(QLatin1String(type));
  Caption(tr("Btn Type"), BtnTypeCBox, this, {8, 54});
  FunctCB->setObjectName(QStringLiteral("FunctCB"));
  FunctCB->setGeometry(8, 118, 233, 24);
  FunctCB->setMaxVisibleItems(20);
  Caption(tr("Functions"), FunctCB, this, {8, 102});
  ColorButton = Button(tr("Color"), "ColorButton", this, {247, 6, 44, 24});
  FontButton = Button(tr("Font"), "FontButton", this, {247, 36, 44, 24});
  IconButton = Button(tr("Icon"), "IconButton", this, {247, 102, 44, 24});
  ClearButton = Button(tr("Clear"), "ClearButton", this, {247, 132, 44, 24});
  BitBtnOK = Button(tr("OK"), "BitBtnOK", this, {110, 162, 84, 27});
  BitBtnOK->setDefault(true);
  BitBtnCancel = Button(tr("Cancel"), "BitBtnCancel", this, {200, 162, 91, 27});
  connect(ColorButton, &QPushButton::clicked, this, &TButtonType::ColorButtonClick);
  connect(FontButton, &QPushButton::clicked, this, &TButtonType::FontButtonClick);
  connect(IconButton, &QPushButton::clicked, this, &TButtonType::IconButtonClick);
  connect(ClearButton, &QPushButton::clicked, this, &TButtonType::ClearButtonClick);
  connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TButtonType::SetKeyNames(const QStringList& names) {
  FunctCB->clear();
  FunctCB->addItems(names);
  // The picture is cleared here as well, so SetKey must come after this call.
  picture_ = QImage();
  unshownPicture_ = false;
}

void TButtonType::SetKey(const TButtonProps& props) {
  // A type outside the list falls back to 0 (Single); a type of 7 shows Single.
  BtnTypeCBox->setCurrentIndex(props.buttonType >= 0 && props.buttonType < BtnTypeCBox->count() ? props.buttonType : 0);
  EditTitle->setText(props.title);
  // A key index outside the names shows no selection. keyGiven_ keeps the index, so with 20 names
  // an index of 50 comes back as 50 from Key unless another function is picked.
  FunctCB->setCurrentIndex(props.keyIndex >= 0 && props.keyIndex < FunctCB->count() ? props.keyIndex : -1);
  keyGiven_ = props.keyIndex;
  colour_ = props.colour;
  font_ = props.font;
  picture_ = props.hasPicture ? props.picture : QImage();
  unshownPicture_ = props.hasPicture && props.picture.isNull();
}

TButtonProps TButtonType::Key() const {
  TButtonProps props;
  props.title = EditTitle->text();
  props.buttonType = BtnTypeCBox->currentIndex();
  // With no selection, the given index is returned unchanged.
  props.keyIndex = FunctCB->currentIndex() == -1 ? keyGiven_ : FunctCB->currentIndex();
  props.colour = colour_;
  props.font = font_;
  props.picture = picture_;
  props.hasPicture = HasPicture();
  return props;
}

void TButtonType::showEvent(QShowEvent* event) {
  // Runs before the base show, so the preview and the entry values exist when the dialog appears.
  FormShow();
  QDialog::showEvent(event);
}

void TButtonType::FormShow() {
  cancelled_ = false;
  // Each show replaces the previous preview; deleting a null pointer does nothing.
  delete preview_;
  preview_ = new TPepBtn(this);
  preview_->setObjectName(QStringLiteral("Preview"));
  preview_->setGeometry(251, 72, 30, 25);
  preview_->show();
  ShowPreview();
  // The entry values are taken after SetKey has filled the fields; done compares against them.
  colourOnEnter_ = colour_;
  fontOnEnter_ = font_;
  typeOnEnter_ = BtnTypeCBox->currentIndex();
  keyOnEnter_ = FunctCB->currentIndex();
  titleOnEnter_ = EditTitle->text();
  pictureOnEnter_ = HasPicture();
  ShowTitleFont();
}

void TButtonType::ShowPreview() {
  TButtonProps shown;
  shown.title = tr("Test");
  shown.colour = colour_;
  shown.font = font_;
  shown.picture = picture_;
  // The preview shows a picture only when the image has data, whatever the stored flag says.
  shown.hasPicture = !picture_.isNull();
  preview_->SetKey(shown);
}

// The title keeps a readable size and colour whatever the font: its name and style only.
void TButtonType::ShowTitleFont() {
  EditTitle->setFont(KbdFont::ToQFont(font_, 8));
  QPalette palette = EditTitle->palette();
  palette.setColor(QPalette::Text, Qt::black);
  EditTitle->setPalette(palette);
}

void TButtonType::ColorButtonClick() {
  QColorDialog dialog(ColorValue::ToColor(colour_), this);
  dialog.setObjectName(QStringLiteral("ColorDialog1"));
  // A cancelled colour dialog leaves the colour as it was.
  if (dialog.exec() != QDialog::Accepted) return;
  colour_ = ColorValue::OfColor(dialog.selectedColor());
  ShowPreview();
}

void TButtonType::FontButtonClick() {
  TKbdFontDialog dialog(font_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The chosen font replaces the whole stored font, so the preview and the title font are
  // refreshed.
  font_ = dialog.Chosen();
  ShowPreview();
  ShowTitleFont();
}

void TButtonType::IconButtonClick() {
  QFileDialog dialog(this, tr("Open"), QString(),
                     tr("All (*.bmp *.ico *.png *.emf *.wmf);;Bitmaps (*.bmp);;Icons (*.ico);;PNG pictures (*.png);;"
                        "Enhanced Metafiles (*.emf);;Metafiles (*.wmf)"));
  dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  const QString file = WdgFileDialog::Ask(dialog);
  if (file.isEmpty()) return;
  const QString suffix = QFileInfo(file).suffix().toLower();
  // These two formats are refused by their suffix before any attempt to load them.
  if (suffix == QLatin1String("emf") || suffix == QLatin1String("wmf")) {
    Prompter::ShowMessage(tr("This picture format is not supported"), Prompter::Kind::Error);
    return;
  }
  QImage picture;
  // A file that cannot be read leaves the previous picture in place.
  if (!picture.load(file)) {
    Prompter::ShowMessage(tr("The picture in %1 cannot be read.").arg(QFileInfo(file).fileName()), Prompter::Kind::Error);
    return;
  }
  picture_ = picture;
  unshownPicture_ = false;
  ShowPreview();
}

void TButtonType::ClearButtonClick() {
  picture_ = QImage();
  unshownPicture_ = false;
  ShowPreview();
}

void TButtonType::done(int result) {
  // On accept, placeCheck_ may refuse the edited key; the error is shown and the dialog stays open
  // so the key can be changed.
  if (result == QDialog::Accepted && placeCheck_) {
    if (const QString refusal = placeCheck_(Key()); !refusal.isEmpty()) {
      Prompter::Current().Ask(Prompter::Kind::Error, QStringLiteral("ERROR!"), refusal, Prompter::Ok, Prompter::Ok);
      return;
    }
  }
  // Every result other than Accepted, including a close, counts as cancelled.
  if (result != QDialog::Accepted) cancelled_ = true;
  // The font is compared field by field. A picture before or after the edit always counts as a
  // change, even when it is the same picture.
  const bool same = colour_ == colourOnEnter_ && font_.size == fontOnEnter_.size && font_.colour == fontOnEnter_.colour &&
                    font_.name == fontOnEnter_.name && font_.bold == fontOnEnter_.bold &&
                    font_.italic == fontOnEnter_.italic && font_.underline == fontOnEnter_.underline &&
                    font_.strikeOut == fontOnEnter_.strikeOut && BtnTypeCBox->currentIndex() == typeOnEnter_ &&
                    FunctCB->currentIndex() == keyOnEnter_ && EditTitle->text() == titleOnEnter_ &&
                    !HasPicture() && !pictureOnEnter_;
  changed_ = !same;
  QDialog::done(result);
}
