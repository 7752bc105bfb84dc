#pragma once
// The keyboard editor opened on a level of the Keyboard program's size (10 x 12 keys of
// 0.75 x 0.625 inch, gaps of 0.03 inch) and worked as a user works it: clicks on cells and
// keys, popup menus, modal dialogs answered from inside their own event loop.
#include "platform/sys/Prompter.h"
#include "programming/framework/KbdEditRequest.h"
#include "programming/framework/keyboard/forms/TKeyboard.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

class TPepBtn;

class KbdEditorFixture : public ::testing::Test {
protected:
  KbdEditorFixture();
  ~KbdEditorFixture() override;

  // A key of a type in a cell of the request (before Open).
  void Put(int column, int row, int type, const QString& title, int keyIndex = 0, qint64 colour = 0xC0C0C0);
  TKeyboard& Open();
  // Ends the editor with OK: the request holds the rewritten cells.
  void CloseEditor();
  const TButtonProps& Entry(int column, int row) const { return request.buttons[row * 10 + column].props; }

  // The key covering a cell (its widget), none for an empty cell.
  TPepBtn* KeyAt(int column, int row) const;
  // A point of a cell in the grid's coordinates, `inside` pixels in from its corner.
  QPoint CellPoint(int column, int row, int inside = 10) const;
  void ClickCell(int column, int row, Qt::MouseButton button = Qt::LeftButton);
  // Opens a key's popup menu as a right click does.
  void RightClickKey(int column, int row);
  // Runs `step` on the next modal dialog once it shows; the step must close it.
  static void WhenModal(std::function<void(QWidget*)> step);
  static QStringList Titles(const QList<TButtonProps>& list);
  QStringList NoRoomMessages() const;

  ScriptedPrompter prompter;
  KbdEditRequest request;
  std::unique_ptr<TKeyboard> editor;

private:
  std::unique_ptr<ScopedPrompter> scope_;
};
