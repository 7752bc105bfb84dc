/*
 * Sends the button's mnemonic key to the focus widget and waits for the button to come back up.
 */
#include "PressAccelerator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

bool PressAccelerator(QAbstractButton& button) {
  const QKeySequence keys = QKeySequence::mnemonic(button.text());
  if (keys.isEmpty()) {
    ADD_FAILURE() << "no accelerator in " << button.text().toStdString();
    return false;
  }
  QWidget* focus = QApplication::focusWidget();
  // With no focus widget, the key goes to the button's window.
  QTest::keyClick(focus ? focus : button.window(), keys[0].key(), keys[0].keyboardModifiers());
  const QPointer<QAbstractButton> pressed(&button);
  // A button deleted by its own click also counts as pressed and released.
  if (QTest::qWaitFor([&pressed] { return !pressed || !pressed->isDown(); })) return true;
  ADD_FAILURE() << "the button stays down";
  return false;
}
