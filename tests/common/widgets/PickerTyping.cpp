/*
 * Types into a date or time picker after its window is shown and activated, so the keys reach the
 * focused picker; the start mode decides where the first keys land.
 */
#include "PickerTyping.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

bool TypeIntoPicker(QDateTimeEdit& picker, const QString& text, PickerStart start) {
  QWidget* window = picker.window();
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) {
    ADD_FAILURE() << "the picker's window is not shown";
    return false;
  }
  window->activateWindow();
  picker.setFocus();
  auto* line = picker.findChild<QLineEdit*>();
  switch (start) {
  // Clicks 2 pixels in from the left edge, halfway down the line edit, which puts the cursor at
  // the start.
  case PickerStart::ClickAtStart: QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(2, line->height() / 2)); break;
  case PickerStart::SelectAll: QTest::keyClick(&picker, Qt::Key_A, Qt::ControlModifier); break;
  case PickerStart::FirstPartSelected: picker.setSelectedSection(picker.sectionAt(0)); break;
  }
  QTest::keyClicks(&picker, text);
  return true;
}
