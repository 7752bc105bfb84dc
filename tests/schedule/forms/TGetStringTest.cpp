// "Edit", the text-entry dialog: its caption, label, edit box and buttons, the focus in the
// edit box whenever it is active, and its life beside the calendar window.
#include "CalendarWindowFixture.h"

#include "schedule/forms/TGetString.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
using TGetStringTest = CalendarWindowFixture;

TEST_F(TGetStringTest, AsksForANewCaptionWithTheFocusInItsEditBox) {
  TGetString dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit"));
  EXPECT_EQ(dialog.size(), QSize(211, 113));
  EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Enter new caption:"));
  ASSERT_NE(dialog.findChild<QPushButton*>(QStringLiteral("btnOK")), nullptr);
  ASSERT_NE(dialog.findChild<QPushButton*>(QStringLiteral("btnCancel")), nullptr);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_TRUE(dialog.Edit1->hasFocus());
  // Back from another window with the focus left on a button: the edit box has it again.
  dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->setFocus();
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_TRUE(dialog.Edit1->hasFocus());
  dialog.Edit1->selectAll();
  QTest::keyClicks(dialog.Edit1, QStringLiteral("Lunch"));
  dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.Text(), QStringLiteral("Lunch"));

  QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

// The calendar window holds one from its showing to its closing, shown by no command.
TEST_F(TGetStringTest, TheCalendarWindowHoldsOneWhileItIsOpen) {
  QPointer<TGetString> held;
  Run([&](TfrmCalendar& w) {
    held = w.GetString;
    ASSERT_TRUE(held);
    EXPECT_EQ(held->parent(), &w);
    EXPECT_FALSE(held->isVisible());
    EXPECT_EQ(w.findChild<TGetString*>(QStringLiteral("GetString")), held.data());
    w.reject();
    EXPECT_EQ(w.GetString, nullptr);
  });
  EXPECT_TRUE(held.isNull());
}
} // namespace
