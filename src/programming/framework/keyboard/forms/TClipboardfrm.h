#pragma once
// "Clipboard For Recently Used Keys": the keys the editor deleted, replaced or changed,
// newest first, as many as its grid shows. A key copied here is the editor's copy buffer;
// the editor's copy buffer can be pasted here. It shares the copy buffer and the list with
// the editor, so either window always sees the other's latest.
#include "programming/framework/keyboard/KbdClipboard.h"
#include "programming/framework/keyboard/KbdPad.h"

#include <QWidget>

class QAction;
class QMenu;
class QPushButton;
class TKbdPadView;

class TClipboardfrm : public QWidget {
  Q_OBJECT
public:
  // Cells of the editor's cell size at zoom level 1.
  TClipboardfrm(KbdClipboard& clipboard, QSize cell, QWidget* parent);

  // Shows the recently used keys anew.
  void Redraw();
  const KbdPad& Pad() const { return pad_; }
  TKbdPadView* View() const { return view_; }

  QPushButton* BitBtn1;
  QMenu* PopupMenu1; // on a key: "Copy"
  QMenu* PopupMenu2; // on the grid: "Paste"
  QAction* Copy1;
  QAction* Paste1;

Q_SIGNALS:
  // A key was copied here: the editor's copy buffer is that key now.
  void KeyCopied();

private:
  void Copy1Click();
  void Paste1Click();

  KbdClipboard& clipboard_;
  KbdPad pad_;
  TKbdPadView* view_;
  int popupKey_ = 0;
  QPoint lastCell_;
};
