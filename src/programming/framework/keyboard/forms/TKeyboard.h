#pragma once
// "Keyboard": the modal editor of one level of the register keyboard. Keys of five shapes
// lie on a grid of key positions; the user creates them by clicking empty cells, moves them
// by dragging, changes them in "Button Type", copies, pastes, fills, deletes and selects
// blocks of them, zooms and prints the level. A key dropped on another stays where it was,
// and the status line says so.
//
// The editor has no cancel: however it closes (OK, its close button, Esc), it writes the
// level back into the request, one cell entry a key position.
#include "programming/framework/KbdEditRequest.h"
#include "programming/framework/keyboard/KbdClipboard.h"
#include "programming/framework/keyboard/KbdPad.h"

#include <QDialog>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QStatusBar;
class TButtonType;
class TClipboardfrm;
class TKbdPadView;

class TKeyboard : public QDialog {
  Q_OBJECT
public:
  explicit TKeyboard(KbdEditRequest& request, QWidget* parent = nullptr);
  ~TKeyboard() override;

  const KbdPad& Pad() const { return pad_; }
  const KbdClipboard& Clipboard() const { return clipboard_; }
  TKbdPadView* View() const { return view_; }
  TClipboardfrm* UsedKeys() const { return usedKeys_; }
  TButtonType* ButtonTypeDialog() const { return buttonType_; }
  bool Landscape() const { return landscape_; }

  QMenuBar* MainMenu1;
  QAction* MultiSelect;
  QAction* Clear;
  QAction* ViewUseedKeys1;
  QAction* Zoomin;
  QAction* ZoomOut;
  QAction* Grids1;
  QAction* PageSetup1;
  QAction* Print2;
  QMenu* PopupMenu1; // on a key
  QAction* Copy1;
  QAction* Paste1;
  QAction* Delete1;
  QAction* Show1;
  QAction* FillwithKey1;
  QAction* SpecialFill1;
  QAction* SpecialPaste1;
  QMenu* PopupMenu2; // on the grid
  QAction* Paste2;
  QAction* SpecialPaste2;
  QStatusBar* StatusBar1;
  QPushButton* btnOK;

protected:
  void showEvent(QShowEvent* event) override;
  // Every way of closing ends here: the level is written back and the result is Accepted.
  void done(int result) override;

private:
  void BuildMenus();
  QWidget* BuildButtonRow();
  QString KeyText(int id) const;
  // Why a key of the type has no room with its top-left corner at the origin, and how to
  // make room; "" when it has. `except` is the key being changed.
  QString NoRoomText(QPoint origin, int type, int except) const;
  // "Button Type" for a key at the origin: OK is refused, the dialog staying open, while
  // the chosen type has no room there.
  void AskButtonType(QPoint origin, int except);
  void DropRefused(int id, int other);
  void FormShow();
  void FormClose();
  void Refresh();
  void StringGridMouseDown(QPoint cell, Qt::MouseButton button, QPoint globalPos);
  void BtnMenu(int id, QPoint globalPos);
  void Show1Click(int id);
  void Copy1Click();
  void PasteOntoKey(bool special);
  void PasteAtCell(bool special);
  void Delete1Click();
  void FillWith(bool special);
  void MultiSelectClick();
  void ClearClick();
  void ViewUseedKeys1Click();
  void Zoom(bool in);
  void PageSetup1Click();
  void Print2Click();
  void CopyMade();
  void RedrawUsedKeys();

  KbdEditRequest& request_;
  KbdPad pad_;
  KbdClipboard clipboard_;
  int gapX_, gapY_, margin_; // hundredths of an inch
  QScrollArea* scroll_;
  QWidget* buttonRow_;
  TKbdPadView* view_;
  TClipboardfrm* usedKeys_;
  TButtonType* buttonType_;
  int popupKey_ = 0;  // the key whose popup menu opened
  QPoint targetCell_; // the grid cell pressed last
  bool landscape_ = false;
  bool shown_ = false;
};
