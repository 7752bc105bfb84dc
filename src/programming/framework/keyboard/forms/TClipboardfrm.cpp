/*
 * Shows the used-keys list on a 13 by 7 grid of its own pad, and lets the user copy a key from it
 * into the copy buffer or paste the buffer onto a cell. The pad and its view belong to this
 * window, while clipboard_ is the editor's, so Redraw must run before the grid matches the list. A
 * right-click on a key records that key for Copy, and any press on a cell records that cell for
 * Paste.
 */
#include "programming/framework/keyboard/forms/TClipboardfrm.h"

#include "programming/framework/keyboard/KbdBlockEdit.h"
#include "programming/framework/keyboard/forms/KbdMessages.h"
#include "programming/framework/keyboard/forms/TKbdPadView.h"

#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>

namespace {
constexpr int kColumns = 13;
constexpr int kRows = 7;
// The part of the grid the window's panel shows.
constexpr QSize kGridShown(495, 293);
} // namespace

TClipboardfrm::TClipboardfrm(KbdClipboard& clipboard, QSize cell, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      BitBtn1(new QPushButton(tr("&Close"))), PopupMenu1(new QMenu(this)), PopupMenu2(new QMenu(this)),
      clipboard_(clipboard), pad_(kColumns, kRows, cell), view_(nullptr) {
  setObjectName(QStringLiteral("Clipboardfrm"));
  setWindowTitle(tr("Clipboard For Recently Used Keys"));
  pad_.SetGridSize(kGridShown);
  // Dragging is off, so keys here cannot be moved; only the two menus change anything.
  view_ = new TKbdPadView(pad_, false, this);
  view_->setObjectName(QStringLiteral("Panel1"));
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  Copy1 = PopupMenu1->addAction(tr("Copy"), this, &TClipboardfrm::Copy1Click);
  Copy1->setObjectName(QStringLiteral("Copy1"));
  Paste1 = PopupMenu2->addAction(tr("Paste"), this, &TClipboardfrm::Paste1Click);
  Paste1->setObjectName(QStringLiteral("Paste1"));
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::hide);
  connect(view_, &TKbdPadView::ButtonMenu, this, [this](int id, QPoint at) {
    popupKey_ = id;
    PopupMenu1->popup(at);
  });
  connect(view_, &TKbdPadView::CellPressed, this, [this](QPoint pressed, Qt::MouseButton button, QPoint at) {
    // Every press records its cell, so Paste goes where the last right-click was; other mouse
    // buttons stop after that.
    lastCell_ = pressed;
    if (button != Qt::RightButton) return;
    Paste1->setEnabled(!clipboard_.copyBuffer.isEmpty());
    PopupMenu2->popup(at);
  });
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 8);
  layout->addWidget(view_, 0, Qt::AlignLeft | Qt::AlignTop);
  layout->addStretch();
  layout->addLayout(bottom);
  setFixedSize(499, 359);
}

void TClipboardfrm::Redraw() {
  KbdBlockEdit::ShowRecent(pad_, clipboard_.recentKeys);
  view_->Sync();
}

void TClipboardfrm::Copy1Click() {
  // popupKey_ is the key last right-clicked; the signal lets the editor enable its own paste
  // items.
  KbdBlockEdit::Copy(pad_, clipboard_, popupKey_);
  Q_EMIT KeyCopied();
}

void TClipboardfrm::Paste1Click() {
  // The target is the single cell last pressed, at this pad's cell size; refused, the count of
  // keys that found no room, goes to NoRoom.
  const int refused = KbdBlockEdit::PasteAt(pad_, clipboard_, QRect(pad_.CellOrigin(lastCell_.x(), lastCell_.y()), pad_.Cell()),
                                            false, true);
  view_->Sync();
  KbdMessages::NoRoom(refused);
}
