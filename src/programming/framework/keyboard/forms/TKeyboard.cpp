/*
 * Edits one keyboard level given in a KbdEditRequest. The pad takes its columns, rows and cell
 * size from the request, is filled from request_.buttons on the first show, and is written back to
 * them when the dialog ends. Clicks and menus on the view create, change, copy, paste, delete and
 * fill keys through the pad and KbdBlockEdit, which share clipboard_ with the used-keys window.
 * Each change ends in Refresh, so the view and the zoom items follow the pad. One TButtonType
 * dialog is reused for every key, with a place check set only while it runs.
 */
#include "programming/framework/keyboard/forms/TKeyboard.h"

#include "platform/sys/Exception.h"
#include "platform/sys/ScopeGuard.h"
#include "programming/framework/keyboard/KbdBlockEdit.h"
#include "programming/framework/keyboard/KbdGeometry.h"
#include "programming/framework/keyboard/KbdLevel.h"
#include "programming/framework/keyboard/forms/KbdMessages.h"
#include "programming/framework/keyboard/forms/KbdPrintout.h"
#include "programming/framework/keyboard/forms/KbdPrinting.h"
#include "programming/framework/keyboard/forms/TButtonType.h"
#include "programming/framework/keyboard/forms/TClipboardfrm.h"
#include "programming/framework/keyboard/forms/TKbdPadView.h"
#include "programming/framework/keyboard/forms/TKeyFillForm.h"
#include "programming/framework/keyboard/forms/TMultiSel.h"
#include "programming/framework/keyboard/forms/TPageSetup.h"
#include "widgets/ColorValue.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <algorithm>

namespace {
// Adds a menu item with an object name; the default empty sequence leaves it without a shortcut.
QAction* Item(QMenu* menu, const QString& text, const char* name, const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(text);
  action->setObjectName(QLatin1String(name));
  action->setShortcut(shortcut);
  return action;
}
} // namespace

TKeyboard::TKeyboard(KbdEditRequest& request, QWidget* parent)
    : QDialog(parent), request_(request),
      pad_(std::max(1, request.columns), std::max(1, request.rows),
           QSize(std::max(1, KbdGeometry::ScreenCell(request.keyWidth)), std::max(1, KbdGeometry::ScreenCell(request.keyHeight)))),
      gapX_(KbdGeometry::Hundredths(request.gapX)), gapY_(KbdGeometry::Hundredths(request.gapY)),
      margin_(KbdGeometry::Hundredths(request.margin)), scroll_(new QScrollArea(this)), buttonRow_(BuildButtonRow()),
      view_(new TKbdPadView(pad_, true, nullptr)), usedKeys_(new TClipboardfrm(clipboard_, pad_.Cell(), this)),
      buttonType_(new TButtonType(this)) {
  setObjectName(QStringLiteral("Keyboard"));
  setWindowTitle(tr("Keyboard"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  view_->setObjectName(QStringLiteral("Panel1"));
  // The names are set once, because the same dialog serves every key of this run.
  buttonType_->SetKeyNames(request.keyNames);
  BuildMenus();
  scroll_->setWidget(view_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(scroll_);
  layout->addWidget(buttonRow_);
  connect(view_, &TKbdPadView::CellPressed, this, &TKeyboard::StringGridMouseDown);
  connect(view_, &TKbdPadView::ButtonMoved, StatusBar1, &QStatusBar::clearMessage);
  connect(view_, &TKbdPadView::DropRefused, this, &TKeyboard::DropRefused);
  connect(view_, &TKbdPadView::ButtonMenu, this, &TKeyboard::BtnMenu);
  connect(view_, &TKbdPadView::ButtonDoubleClicked, this, &TKeyboard::Show1Click);
  connect(usedKeys_, &TClipboardfrm::KeyCopied, this, &TKeyboard::CopyMade);
}

TKeyboard::~TKeyboard() = default;

QWidget* TKeyboard::BuildButtonRow() {
  auto* row = new QWidget(this);
  StatusBar1 = new QStatusBar(row);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  btnOK = new QPushButton(tr("OK"), row);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setAutoDefault(false);
  // OK at the right, the status line under it across the window.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  auto* layout = new QVBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(buttons);
  layout->addWidget(StatusBar1);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  return row;
}

void TKeyboard::BuildMenus() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  QMenu* edit = MainMenu1->addMenu(tr("&Edit"));
  MultiSelect = Item(edit, tr("&Multi Select"), "MultiSelect", QKeySequence(Qt::CTRL | Qt::Key_M));
  Clear = Item(edit, tr("&Clear All"), "Clear", QKeySequence(Qt::CTRL | Qt::Key_Delete));
  ViewUseedKeys1 = Item(edit, tr("&View Used Keys"), "ViewUseedKeys1", QKeySequence(Qt::CTRL | Qt::Key_V));
  QMenu* zoom = MainMenu1->addMenu(tr("&Zoom"));
  Zoomin = Item(zoom, tr("Zoom &In"), "Zoomin", QKeySequence(Qt::CTRL | Qt::Key_I));
  ZoomOut = Item(zoom, tr("Zoom &Out"), "ZoomOut", QKeySequence(Qt::CTRL | Qt::Key_O));
  // The pad starts at zoom level 1, so there is nothing to zoom out of; Refresh keeps both items
  // in step after that.
  ZoomOut->setEnabled(false);
  QMenu* print = MainMenu1->addMenu(tr("&Print"));
  Grids1 = Item(print, tr("&Grids"), "Grids1");
  Grids1->setCheckable(true);
  Grids1->setChecked(true);
  PageSetup1 = Item(print, tr("Page &Orientation..."), "PageSetup1");
  Print2 = Item(print, tr("&Print"), "Print2", QKeySequence(Qt::CTRL | Qt::Key_P));
  // These are added to the dialog too, so their shortcuts act while it has focus and no menu is
  // open.
  for (QAction* action : {MultiSelect, Clear, ViewUseedKeys1, Zoomin, ZoomOut, Print2}) addAction(action);
  connect(MultiSelect, &QAction::triggered, this, &TKeyboard::MultiSelectClick);
  connect(Clear, &QAction::triggered, this, &TKeyboard::ClearClick);
  connect(ViewUseedKeys1, &QAction::triggered, this, &TKeyboard::ViewUseedKeys1Click);
  connect(Zoomin, &QAction::triggered, this, [this] { Zoom(true); });
  connect(ZoomOut, &QAction::triggered, this, [this] { Zoom(false); });
  connect(PageSetup1, &QAction::triggered, this, &TKeyboard::PageSetup1Click);
  connect(Print2, &QAction::triggered, this, &TKeyboard::Print2Click);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Copy1 = Item(PopupMenu1, tr("&Copy"), "Copy1");
  Paste1 = Item(PopupMenu1, tr("&Paste"), "Paste1");
  // The paste items stay off until something is copied; Copy1Click, MultiSelectClick and CopyMade
  // turn them on.
  Paste1->setEnabled(false);
  Delete1 = Item(PopupMenu1, tr("&Delete"), "Delete1");
  Show1 = Item(PopupMenu1, tr("Show/&Modify"), "Show1");
  FillwithKey1 = Item(PopupMenu1, tr("&Fill with this Key"), "FillwithKey1");
  PopupMenu1->addSeparator();
  SpecialFill1 = Item(PopupMenu1, tr("&Special Fill"), "SpecialFill1");
  SpecialPaste1 = Item(PopupMenu1, tr("Sp&ecial Paste"), "SpecialPaste1");
  connect(Copy1, &QAction::triggered, this, &TKeyboard::Copy1Click);
  connect(Paste1, &QAction::triggered, this, [this] { PasteOntoKey(false); });
  connect(SpecialPaste1, &QAction::triggered, this, [this] { PasteOntoKey(true); });
  connect(Delete1, &QAction::triggered, this, &TKeyboard::Delete1Click);
  connect(Show1, &QAction::triggered, this, [this] { Show1Click(popupKey_); });
  connect(FillwithKey1, &QAction::triggered, this, [this] { FillWith(false); });
  connect(SpecialFill1, &QAction::triggered, this, [this] { FillWith(true); });

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  Paste2 = Item(PopupMenu2, tr("&Paste"), "Paste2");
  SpecialPaste2 = Item(PopupMenu2, tr("&Special Paste"), "SpecialPaste2");
  Paste2->setEnabled(false);
  SpecialPaste2->setEnabled(false);
  connect(Paste2, &QAction::triggered, this, [this] { PasteAtCell(false); });
  connect(SpecialPaste2, &QAction::triggered, this, [this] { PasteAtCell(true); });
}

void TKeyboard::showEvent(QShowEvent* event) {
  // FormShow runs only on the first show, so a dialog hidden and shown again keeps its pad as
  // edited.
  if (!shown_) FormShow();
  QDialog::showEvent(event);
}

// The level's keys on the pad at zoom level 1, the window sized to the pad and centred.
void TKeyboard::FormShow() {
  shown_ = true;
  // ZoomOut returns false once level 1 is reached, so the empty loop stops there.
  while (pad_.ZoomOut()) {
  }
  // Buttons that find no room are left out; their count is reported once the window is sized and
  // placed.
  const QList<int> refused = KbdLevel::Load(pad_, request_.buttons);
  Refresh();
  const int below = layout()->spacing() + buttonRow_->sizeHint().height();
  // The client size is the view, plus the layout margin of 4 on each side, the menu bar, and the
  // button row with the spacing above it.
  const QSize client = view_->size() + QSize(8, 8 + MainMenu1->sizeHint().height() + below);
  resize(client);
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  KbdMessages::NoRoom(int(refused.size()));
}

void TKeyboard::done(int) {
  if (shown_) FormClose(); // a window never shown leaves the level as it came
  usedKeys_->hide();
  // Every end, whether OK, Escape or the close box, reports Accepted, after the level is written
  // back.
  QDialog::done(Accepted);
}

void TKeyboard::FormClose() { KbdLevel::Rewrite(pad_, request_.buttons); }

QString TKeyboard::KeyText(int id) const {
  const KbdButton* button = pad_.Find(id);
  if (!button) return {};
  // The title wins; failing that, the name at the key index if the index is inside keyNames;
  // otherwise a placeholder. Example: no title and keyIndex 2 with three names gives the third
  // name.
  if (!button->props.title.isEmpty()) return button->props.title;
  const int key = button->props.keyIndex;
  return key >= 0 && key < request_.keyNames.size() ? request_.keyNames[key] : tr("(no caption)");
}

void TKeyboard::DropRefused(int id, int other) {
  if (!other) {
    StatusBar1->showMessage(QStringLiteral("No room for this button here"));
    return;
  }
  StatusBar1->showMessage(
      tr("\"%1\" cannot be dropped on \"%2\": a key goes onto free cells.").arg(KeyText(id), KeyText(other)));
}

QString TKeyboard::NoRoomText(QPoint origin, int type, int except) const {
  const QString head = QStringLiteral("No room for this button here");
  const std::optional<QSize> size = pad_.ButtonSize(type);
  // An unknown type gives the heading alone. The empty string returned when nothing is in the way
  // lets the dialog's OK through.
  if (!size) return head;
  const KbdPad::Obstacles way = pad_.InTheWay(QRect(origin, *size), except);
  if (way.None()) return QString();
  // The combo's text at the type index names the shape, so its items follow the type numbers.
  const QString shape = buttonType_->BtnTypeCBox->itemText(type);
  QStringList how{head};
  if (way.pastRight || way.outside)
    how << tr("A %1 key here would reach past the right edge of the keyboard: choose a narrower Btn Type, or put "
              "the key further left.")
               .arg(shape);
  if (way.pastBottom)
    how << tr("A %1 key here would reach past the bottom edge of the keyboard: choose a lower Btn Type, or put the "
              "key higher up.")
               .arg(shape);
  for (const int id : way.buttons) {
    const KbdButton* other = pad_.Find(id);
    // The point (2,2) inside the key falls in its first cell rather than on the grid line before
    // it. Rows and columns are shown from 1, so a key at cell (3,0) reads row 1, column 4.
    const QPoint cell = pad_.CellAt(other->rect.topLeft() + QPoint(2, 2));
    how << tr("The key \"%1\" (row %2, column %3) takes the place a %4 key needs here: right-click it and choose "
              "Delete, or drag it to free cells, to free its place; or choose a smaller Btn Type.")
               .arg(KeyText(id))
               .arg(cell.y() + 1)
               .arg(cell.x() + 1)
               .arg(shape);
  }
  return how.join(QLatin1Char('\n'));
}

void TKeyboard::AskButtonType(QPoint origin, int except) {
  buttonType_->SetPlaceCheck(
      [this, origin, except](const TButtonProps& key) { return NoRoomText(origin, key.buttonType, except); });
  // The check is dropped when exec returns or throws, so a later exec never checks an old place.
  const auto done = OnScopeExit([this] { buttonType_->SetPlaceCheck(nullptr); });
  buttonType_->exec();
}

void TKeyboard::Refresh() {
  view_->Sync();
  Zoomin->setEnabled(pad_.Zoom() < KbdPad::kMaxZoom);
  ZoomOut->setEnabled(pad_.Zoom() > 1);
}

void TKeyboard::RedrawUsedKeys() { usedKeys_->Redraw(); }

void TKeyboard::StringGridMouseDown(QPoint cell, Qt::MouseButton button, QPoint globalPos) {
  // The cell is kept for PasteAtCell, which the cell menu calls later.
  targetCell_ = cell;
  if (button == Qt::RightButton) {
    // The cell paste items follow Paste1, which is on once anything has been copied.
    if (Paste1->isEnabled()) {
      Paste2->setEnabled(true);
      SpecialPaste2->setEnabled(true);
    }
    PopupMenu2->popup(globalPos);
    return;
  }
  if (button != Qt::LeftButton) return;
  // A new key: Single, no title, no key, the button face, the font the dialog holds.
  TButtonProps fresh = buttonType_->Key();
  fresh.buttonType = KbdGeometry::Single;
  fresh.title.clear();
  fresh.keyIndex = -1;
  fresh.colour = ColorValue::kButtonFace;
  fresh.picture = QImage();
  fresh.hasPicture = false;
  buttonType_->SetKey(fresh);
  AskButtonType(pad_.CellOrigin(cell.x(), cell.y()), 0);
  if (buttonType_->Cancelled()) return;
  TButtonProps key = buttonType_->Key();
  // The dialog gives the font at its level-1 size; as in Show1Click, that size passes through
  // pad_.ShownFontSize before the key is stored on the pad.
  key.font.size = pad_.ShownFontSize(key.font.size);
  const bool created = pad_.Create(cell.x(), cell.y(), key) != 0;
  Refresh();
  if (!created) KbdMessages::NoRoom();
}

void TKeyboard::BtnMenu(int id, QPoint globalPos) {
  popupKey_ = id;
  PopupMenu1->popup(globalPos);
}

void TKeyboard::Show1Click(int id) {
  const KbdButton* button = pad_.Find(id);
  if (!button) return;
  // BaseProps gives the dialog the key's values, and they are kept so a changed key can go on the
  // used-keys list.
  const TButtonProps before = pad_.BaseProps(*button);
  buttonType_->SetKey(before);
  AskButtonType(button->rect.topLeft(), id);
  if (buttonType_->Cancelled()) return;
  TButtonProps chosen = buttonType_->Key();
  // The shape is changed first; if it finds no room, nothing is changed, nothing is listed and the
  // dialog's values are dropped.
  if (!pad_.Resize(id, chosen.buttonType)) {
    KbdMessages::NoRoom();
    return;
  }
  // Only a key whose values were changed in the dialog is listed, and it is listed as it was
  // before.
  if (buttonType_->Changed()) clipboard_.recentKeys << before;
  chosen.font.size = pad_.ShownFontSize(chosen.font.size);
  pad_.SetProps(id, chosen);
  Refresh();
}

void TKeyboard::Copy1Click() {
  KbdBlockEdit::Copy(pad_, clipboard_, popupKey_);
  // Only the key menu's paste is enabled here; the cell menu's items follow at the next
  // right-click on the grid.
  Paste1->setEnabled(true);
}

void TKeyboard::CopyMade() {
  Paste1->setEnabled(true);
  Paste2->setEnabled(true);
  SpecialPaste2->setEnabled(true);
}

void TKeyboard::PasteOntoKey(bool special) {
  // refused counts the keys that found no room; NoRoom is told after the view is refreshed.
  const int refused = KbdBlockEdit::PasteOnto(pad_, clipboard_, popupKey_, special);
  Refresh();
  KbdMessages::NoRoom(refused);
  RedrawUsedKeys();
}

void TKeyboard::PasteAtCell(bool special) {
  // The target is the one cell last pressed, at the pad's current cell size.
  const QRect target(pad_.CellOrigin(targetCell_.x(), targetCell_.y()), pad_.Cell());
  const int refused = KbdBlockEdit::PasteAt(pad_, clipboard_, target, special);
  Refresh();
  KbdMessages::NoRoom(refused);
}

void TKeyboard::Delete1Click() {
  KbdBlockEdit::Delete(pad_, clipboard_, popupKey_);
  Refresh();
  RedrawUsedKeys();
}

void TKeyboard::FillWith(bool special) {
  // Nothing happens when no key has the id last right-clicked.
  if (!pad_.Find(popupKey_)) return;
  TKeyFillForm dialog(this);
  dialog.Reset(pad_.Columns(), pad_.Rows());
  if (dialog.exec() != QDialog::Accepted) return;
  const int refused = KbdBlockEdit::Fill(pad_, clipboard_, popupKey_, dialog.Range(), special);
  Refresh();
  RedrawUsedKeys();
  KbdMessages::NoRoom(refused);
}

void TKeyboard::MultiSelectClick() {
  TMultiSel dialog(this);
  dialog.Reset(pad_.Columns(), pad_.Rows());
  dialog.exec();
  const TMultiSel::Action action = dialog.Chosen();
  // The exec result is not read; Chosen alone decides. Cut copies before it deletes, so the keys
  // are in the buffer before they leave the pad.
  if (action == TMultiSel::Copy || action == TMultiSel::Cut) {
    KbdBlockEdit::MultiCopy(pad_, clipboard_, dialog.Range());
    Paste1->setEnabled(true);
  }
  if (action == TMultiSel::Delete || action == TMultiSel::Cut) {
    KbdBlockEdit::MultiDelete(pad_, clipboard_, dialog.Range());
    Refresh();
    RedrawUsedKeys();
  }
}

void TKeyboard::ClearClick() {
  // The question defaults to No, and any answer but Yes leaves the keyboard as it is.
  if (Prompter::Current().Ask(Prompter::Kind::Confirmation, tr("Confirm"),
                              tr("Are you sure you want to clear the entire keyboard?"), Prompter::Yes | Prompter::No,
                              Prompter::No) != Prompter::Yes)
    return;
  KbdBlockEdit::ClearAll(pad_, clipboard_);
  Refresh();
  RedrawUsedKeys();
}

void TKeyboard::ViewUseedKeys1Click() {
  // The window is redrawn before it shows, and raised in case it is already open behind.
  RedrawUsedKeys();
  usedKeys_->show();
  usedKeys_->raise();
}

void TKeyboard::Zoom(bool in) {
  // Refresh runs only when ZoomIn or ZoomOut reports true.
  if (in ? pad_.ZoomIn() : pad_.ZoomOut()) Refresh();
}

void TKeyboard::PageSetup1Click() {
  TPageSetup dialog(this);
  dialog.SetLandscape(landscape_);
  // landscape_ lives as long as the editor, so the choice holds for every later print.
  if (dialog.exec() == QDialog::Accepted) landscape_ = dialog.Landscape();
}

void TKeyboard::Print2Click() {
  const KbdPrinting::Hooks& printing = KbdPrinting::Current();
  if (!printing.hasPrinters()) {
    Prompter::ShowMessage(tr("You have no printers installed."), Prompter::Kind::Warning);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  const QPageLayout::Orientation orientation = landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait;
  // The orientation is set before the choice so the printer dialog starts with it, and again after
  // so the page setup choice holds whatever was picked there.
  printer.setPageOrientation(orientation);
  if (!printing.choose(printer, this)) return;
  printer.setPageOrientation(orientation);
  try {
    // The gaps and margin were converted once in the constructor; grid lines print only while
    // Grids is checked.
    KbdPrintout::Print(printer, pad_, {gapX_, gapY_, margin_, 0, 0, Grids1->isChecked()});
  } catch (const Exception& e) {
    Prompter::ShowMessage(e.Message(), Prompter::Kind::Error);
  }
}
