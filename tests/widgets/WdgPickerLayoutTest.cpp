// A date or time picker in a layout takes the text a user types in that layout, whether the
// user typed over the whole text, clicked at its start or had its first part selected; a
// time typed on the 24-hour clock is that time in every layout, and a text that is no date
// or time is refused with its message when the typing ends, the picker keeping its value.
#include "PickerTyping.h"
#include "PressAccelerator.h"
#include "platform/sys/Prompter.h"
#include "widgets/WdgCancelButton.h"
#include "widgets/WdgPickerLayout.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
const PickerStart kStarts[] = {PickerStart::ClickAtStart, PickerStart::SelectAll, PickerStart::FirstPartSelected};

TEST(WdgPickerLayout, ATimeTypedInTheLayoutIsTaken) {
  const struct {
    const char* layout;
    const char* typed;
    QTime taken;
  } cases[] = {{"HH:mm:ss", "09:34:00", QTime(9, 34)},       {"HH:mm:ss", "23:01:44", QTime(23, 1, 44)},
               {"h:mm:ss AP", "9:34:00 PM", QTime(21, 34)},  {"h:mm:ss AP", "11:01:44 PM", QTime(23, 1, 44)},
               {"h:mm:ss AP", "1:05:00 PM", QTime(13, 5)},   {"h:mm AP", "1:05 PM", QTime(13, 5)},
               {"HH:mm", "07:45", QTime(7, 45)},             {"H.mm.ss", "9.05.07", QTime(9, 5, 7)}};
  for (const PickerStart start : kStarts) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.layout) + " typed " + c.typed + " from start " + std::to_string(int(start)));
      QTimeEdit picker;
      WdgPickerLayout(picker, QString::fromLatin1(c.layout));
      picker.setTime(QTime(6, 30));
      ASSERT_TRUE(TypeIntoPicker(picker, QString::fromLatin1(c.typed), start));
      EXPECT_EQ(picker.time(), c.taken);
      EXPECT_EQ(picker.text().toStdString(), c.typed);
    }
  }
}

TEST(WdgPickerLayout, ADateTypedInTheLayoutIsTaken) {
  const struct {
    const char* layout;
    const char* typed;
    QDate taken;
  } cases[] = {{"dd.MM.yyyy", "01.03.2027", QDate(2027, 3, 1)}, {"M/d/yyyy", "3/1/2027", QDate(2027, 3, 1)},
               {"M/d/yyyy", "12/31/2027", QDate(2027, 12, 31)}, {"M/d/yyyy", "1/15/2027", QDate(2027, 1, 15)},
               {"d.M.yyyy", "4.12.2026", QDate(2026, 12, 4)},   {"d.M.yyyy", "1.3.2027", QDate(2027, 3, 1)}};
  for (const PickerStart start : kStarts) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.layout) + " typed " + c.typed + " from start " + std::to_string(int(start)));
      QDateEdit picker;
      WdgPickerLayout(picker, QString::fromLatin1(c.layout));
      picker.setDate(QDate(2026, 12, 14));
      ASSERT_TRUE(TypeIntoPicker(picker, QString::fromLatin1(c.typed), start));
      EXPECT_EQ(picker.date(), c.taken);
      EXPECT_EQ(picker.text().toStdString(), c.typed);
    }
  }
}

// A picker beside a button to leave it for.
struct PickerWindow {
  QWidget window;
  QTimeEdit* time = new QTimeEdit(&window);
  QDateEdit* date = new QDateEdit(&window);
  QPushButton* elsewhere = new QPushButton(QStringLiteral("Elsewhere"), &window);
  PickerWindow() {
    auto* rows = new QVBoxLayout(&window);
    rows->addWidget(time);
    rows->addWidget(date);
    rows->addWidget(elsewhere);
  }
};

// "14:30" is half past two in the afternoon under a twelve-hour layout too, however the
// typing starts, and the picker then shows it in its layout.
TEST(WdgPickerLayout, ATimeOnThe24HourClockIsThatTimeInATwelveHourLayout) {
  for (const PickerStart start : kStarts) {
    for (const char* typed : {"14:30", "2:30 PM", "1430"}) {
      SCOPED_TRACE(std::string(typed) + " from start " + std::to_string(int(start)));
      PickerWindow w;
      WdgPickerLayout(*w.time, QStringLiteral("h:mm AP"));
      w.time->setTime(QTime(0, 0));
      ASSERT_TRUE(TypeIntoPicker(*w.time, QString::fromLatin1(typed), start));
      EXPECT_EQ(w.time->time(), QTime(14, 30));
      QTest::keyClick(w.time, Qt::Key_Tab);
      EXPECT_EQ(w.time->time(), QTime(14, 30));
      EXPECT_EQ(w.time->text(), QStringLiteral("2:30 PM"));
    }
  }
}

// A text that is no time or date is never taken as another one: leaving the picker says
// so and the picker has its value from before.
TEST(WdgPickerLayout, ATextThatIsNoValueIsRefusedWhenThePickerIsLeft) {
  ScriptedPrompter prompter;
  const ScopedPrompter scoped(prompter);
  const struct {
    const char* layout;
    const char* typed;
    const char* refusal;
  } cases[] = {{"h:mm AP", "25:00", "'25:00' is not a valid time"},
               {"HH:mm", "25:00", "'25:00' is not a valid time"},
               {"HH:mm", "14:75", "'14:75' is not a valid time"},
               {"M/d/yyyy", "2/30/2027", "'2/30/2027' is not a valid date"},
               {"M/d/yyyy", "25.12.2026", "'25.12.2026' is not a valid date"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " typed " + c.typed);
    PickerWindow w;
    const bool date = QString::fromLatin1(c.layout).contains(QLatin1Char('y'));
    QDateTimeEdit& picker = date ? static_cast<QDateTimeEdit&>(*w.date) : *w.time;
    WdgPickerLayout(picker, QString::fromLatin1(c.layout));
    picker.setDateTime(QDateTime(QDate(2026, 3, 4), QTime(6, 30)));
    const QDateTime before = picker.dateTime();
    prompter.shown.clear();
    ASSERT_TRUE(TypeIntoPicker(picker, QString::fromLatin1(c.typed), PickerStart::SelectAll));
    EXPECT_EQ(picker.dateTime(), before); // no other value meanwhile
    w.elsewhere->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(prompter.Texts(), QStringList{QString::fromLatin1(c.refusal)});
    EXPECT_EQ(picker.dateTime(), before);
  }
}

// The click that takes the focus from a picker whose text is then refused goes no further:
// the button clicked so does not act (the refusal is said, the picker has its value from
// before) and the next click on it does. A text that is a value lets its click act, and so
// does a click after a refusal said as the picker was left by Tab.
TEST(WdgPickerLayout, TheClickThatEndedARefusedTextGoesNoFurther) {
  ScriptedPrompter prompter;
  const ScopedPrompter scoped(prompter);
  const struct {
    const char* typed;
    bool tabFirst;
    int actedOnFirstClick;
    const char* said;
  } cases[] = {{"2/30/2027", false, 0, "'2/30/2027' is not a valid date"},
               {"13/1/2027", false, 0, "'13/1/2027' is not a valid date"},
               {"3/1/2027", false, 1, ""},
               {"2/30/2027", true, 1, "'2/30/2027' is not a valid date"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.tabFirst ? ", left by Tab first" : ""));
    PickerWindow w;
    WdgPickerLayout(*w.date, QStringLiteral("M/d/yyyy"));
    w.date->setDate(QDate(2026, 3, 4));
    int acted = 0;
    QObject::connect(w.elsewhere, &QPushButton::clicked, [&acted] { ++acted; });
    prompter.shown.clear();
    ASSERT_TRUE(TypeIntoPicker(*w.date, QString::fromLatin1(c.typed), PickerStart::SelectAll));
    if (c.tabFirst) QTest::keyClick(w.date, Qt::Key_Tab);
    QTest::mouseClick(w.elsewhere, Qt::LeftButton);
    EXPECT_EQ(acted, c.actedOnFirstClick);
    EXPECT_EQ(prompter.Texts(), *c.said ? QStringList{QString::fromLatin1(c.said)} : QStringList());
    EXPECT_EQ(w.date->date(), *c.said ? QDate(2026, 3, 4) : QDate(2027, 3, 1));
    QTest::mouseClick(w.elsewhere, Qt::LeftButton);
    EXPECT_EQ(acted, c.actedOnFirstClick + 1);
    EXPECT_EQ(prompter.shown.size(), *c.said ? 1 : 0);
  }
}

// A click on the window's Cancel acts at once, whatever was typed: a refused text goes
// without a word, and the picker has its value from before (a value typed stays), as on
// Escape. A button not marked as Cancel still goes no further.
TEST(WdgPickerLayout, TheClickOnTheWindowsCancelActsAtOnce) {
  ScriptedPrompter prompter;
  const ScopedPrompter scoped(prompter);
  const struct {
    const char* typed;
    bool marked;
    int acted;
    QDate date;
    const char* said;
  } cases[] = {{"2/30/2027", true, 1, QDate(2026, 3, 4), ""},
               {"13/1/2027", true, 1, QDate(2026, 3, 4), ""},
               {"3/1/2027", true, 1, QDate(2027, 3, 1), ""},
               {"2/30/2027", false, 0, QDate(2026, 3, 4), "'2/30/2027' is not a valid date"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.marked ? " and Cancel" : " and a button not marked"));
    PickerWindow w;
    WdgPickerLayout(*w.date, QStringLiteral("M/d/yyyy"));
    w.date->setDate(QDate(2026, 3, 4));
    if (c.marked) WdgMarkCancel(*w.elsewhere);
    int acted = 0;
    QObject::connect(w.elsewhere, &QPushButton::clicked, [&acted] { ++acted; });
    prompter.shown.clear();
    ASSERT_TRUE(TypeIntoPicker(*w.date, QString::fromLatin1(c.typed), PickerStart::SelectAll));
    QTest::mouseClick(w.elsewhere, Qt::LeftButton);
    EXPECT_EQ(acted, c.acted);
    EXPECT_EQ(prompter.Texts(), *c.said ? QStringList{QString::fromLatin1(c.said)} : QStringList());
    EXPECT_EQ(w.date->date(), c.date);
  }
}

// A shortcut of the window pressed while a text is typed ends the typing as a click on its
// button does: after a refused text, OK's accelerator or the window's key for OK does not
// act (the refusal is said, the picker has its value from before) and the next press does;
// a value typed is taken before the button acts. The accelerator of the window's Cancel
// acts at once, without a word, as its click does. Space on the button that Tab went to
// acts, as the click after Tab does: the refusal was said at the first Tab.
TEST(WdgPickerLayout, TheShortcutPressedOnARefusedTextGoesNoFurther) {
  ScriptedPrompter prompter;
  const ScopedPrompter scoped(prompter);
  enum class Press { Accelerator, WindowKey, TabThenSpace };
  const struct {
    const char* name;
    Press press;
    const char* button;
    const char* typed;
    int actedAtFirst;
    QDate date; // the picker's when the button acts, and after
    const char* said;
  } cases[] = {
      {"OK's accelerator", Press::Accelerator, "&OK", "2/30/2027", 0, QDate(2026, 3, 4), "'2/30/2027' is not a valid date"},
      {"OK's accelerator", Press::Accelerator, "&OK", "13/1/2027", 0, QDate(2026, 3, 4), "'13/1/2027' is not a valid date"},
      {"OK's accelerator", Press::Accelerator, "&OK", "3/1/2027", 1, QDate(2027, 3, 1), ""},
      {"Save's accelerator", Press::Accelerator, "&Save", "2/30/2027", 0, QDate(2026, 3, 4), "'2/30/2027' is not a valid date"},
      {"the window's key", Press::WindowKey, "&OK", "2/30/2027", 0, QDate(2026, 3, 4), "'2/30/2027' is not a valid date"},
      {"the window's key", Press::WindowKey, "&OK", "3/1/2027", 1, QDate(2027, 3, 1), ""},
      {"Cancel's accelerator", Press::Accelerator, "C&ancel", "2/30/2027", 1, QDate(2026, 3, 4), ""},
      {"Cancel's accelerator", Press::Accelerator, "C&ancel", "3/1/2027", 1, QDate(2027, 3, 1), ""},
      {"Space after Tab", Press::TabThenSpace, "&OK", "2/30/2027", 1, QDate(2026, 3, 4), "'2/30/2027' is not a valid date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " on " + c.typed);
    PickerWindow w;
    WdgPickerLayout(*w.date, QStringLiteral("M/d/yyyy"));
    w.date->setDate(QDate(2026, 3, 4));
    w.elsewhere->setText(QLatin1String(c.button));
    if (QLatin1String(c.button) == QLatin1String("C&ancel")) WdgMarkCancel(*w.elsewhere);
    auto* key = new QAction(&w.window);
    key->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    w.window.addAction(key);
    int acted = 0;
    QDate actedWith;
    const auto act = [&] { ++acted, actedWith = w.date->date(); };
    QObject::connect(w.elsewhere, &QPushButton::clicked, act);
    QObject::connect(key, &QAction::triggered, act);
    const auto press = [&] {
      switch (c.press) {
      case Press::Accelerator: return void(PressAccelerator(*w.elsewhere));
      case Press::WindowKey: return QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
      case Press::TabThenSpace:
        // Tab goes through the picker's parts first.
        for (int part = 0; part < 4 && QApplication::focusWidget() != w.elsewhere; ++part)
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
      }
    };
    prompter.shown.clear();
    ASSERT_TRUE(TypeIntoPicker(*w.date, QString::fromLatin1(c.typed), PickerStart::SelectAll));
    press();
    EXPECT_EQ(acted, c.actedAtFirst);
    EXPECT_EQ(prompter.Texts(), *c.said ? QStringList{QString::fromLatin1(c.said)} : QStringList());
    EXPECT_EQ(w.date->date(), c.date);
    press();
    EXPECT_EQ(acted, c.actedAtFirst + 1);
    EXPECT_EQ(actedWith, c.date);
    EXPECT_EQ(prompter.shown.size(), *c.said ? 1 : 0);
  }
}

// Ending the typing from the program says the refusal instead of showing it; Escape ends
// it without a word; typing inside the text, from the minutes on, changes the minutes.
TEST(WdgPickerLayout, TheTypingEndsAsTheCallerAsks) {
  ScriptedPrompter prompter;
  const ScopedPrompter scoped(prompter);
  PickerWindow w;
  WdgPickerLayout(*w.time, QStringLiteral("h:mm AP"));
  w.time->setTime(QTime(6, 30));
  ASSERT_TRUE(TypeIntoPicker(*w.time, QStringLiteral("25"), PickerStart::SelectAll));
  EXPECT_EQ(WdgPickerEndTyping(*w.time), QStringLiteral("'25' is not a valid time"));
  EXPECT_EQ(w.time->time(), QTime(6, 30));
  EXPECT_EQ(WdgPickerEndTyping(*w.time), QString()); // nothing under way
  ASSERT_TRUE(TypeIntoPicker(*w.time, QStringLiteral("9"), PickerStart::SelectAll));
  EXPECT_EQ(w.time->time(), QTime(9, 0));
  QTest::keyClick(w.time, Qt::Key_Escape);
  EXPECT_EQ(w.time->time(), QTime(6, 30));
  w.time->setFocus();
  w.time->setSelectedSection(QDateTimeEdit::MinuteSection);
  QTest::keyClicks(w.time, QStringLiteral("45"));
  w.elsewhere->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(w.time->time(), QTime(6, 45));
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// Ending the typing of a window's pickers ends the one under way, whichever it is, and says
// its refusal; a value typed is taken.
TEST(WdgPickerLayout, TheTypingOfAWindowsPickersEndsAsTheCallerAsks) {
  ScriptedPrompter prompter;
  const ScopedPrompter scoped(prompter);
  const struct {
    bool date;
    const char* typed;
    const char* refusal;
    QDateTime after;
  } cases[] = {{false, "25:10", "'25:10' is not a valid time", QDateTime(QDate(2026, 3, 4), QTime(6, 30))},
               {false, "14:20", "", QDateTime(QDate(2026, 3, 4), QTime(14, 20))},
               {true, "2/30/2027", "'2/30/2027' is not a valid date", QDateTime(QDate(2026, 3, 4), QTime(6, 30))},
               {true, "3/1/2027", "", QDateTime(QDate(2027, 3, 1), QTime(6, 30))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    PickerWindow w;
    WdgPickerLayout(*w.time, QStringLiteral("HH:mm"));
    WdgPickerLayout(*w.date, QStringLiteral("M/d/yyyy"));
    for (QDateTimeEdit* picker : {static_cast<QDateTimeEdit*>(w.time), static_cast<QDateTimeEdit*>(w.date)})
      picker->setDateTime(QDateTime(QDate(2026, 3, 4), QTime(6, 30)));
    QDateTimeEdit& picker = c.date ? static_cast<QDateTimeEdit&>(*w.date) : *w.time;
    ASSERT_TRUE(TypeIntoPicker(picker, QString::fromLatin1(c.typed), PickerStart::SelectAll));
    EXPECT_EQ(WdgPickersEndTyping(w.window), QString::fromLatin1(c.refusal));
    EXPECT_EQ(picker.dateTime(), c.after);
    EXPECT_EQ(WdgPickersEndTyping(w.window), QString()); // nothing under way
    w.elsewhere->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(prompter.shown.isEmpty());
  }
}

// A value the window gives the picker while a text is typed (another record shown) ends
// the typing without a word: leaving the picker then refuses nothing, and the picker keeps
// the value given, never the one from before the typing.
TEST(WdgPickerLayout, AValueGivenWhileATextIsTypedEndsTheTyping) {
  ScriptedPrompter prompter;
  const ScopedPrompter scoped(prompter);
  for (const char* typed : {"25:10", "11:45"}) {
    SCOPED_TRACE(typed);
    PickerWindow w;
    WdgPickerLayout(*w.time, QStringLiteral("h:mm AP"));
    w.time->setTime(QTime(9, 0));
    ASSERT_TRUE(TypeIntoPicker(*w.time, QString::fromLatin1(typed), PickerStart::SelectAll));
    w.time->setTime(QTime(14, 0));
    EXPECT_EQ(w.time->text(), QStringLiteral("2:00 PM"));
    EXPECT_EQ(WdgPickerEndTyping(*w.time), QString());
    QTest::keyClick(w.time, Qt::Key_Tab);
    EXPECT_EQ(w.time->time(), QTime(14, 0));
    EXPECT_TRUE(prompter.shown.isEmpty());
    // The next text typed is the picker's own again.
    ASSERT_TRUE(TypeIntoPicker(*w.time, QStringLiteral("25:10"), PickerStart::SelectAll));
    w.elsewhere->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("'25:10' is not a valid time")});
    EXPECT_EQ(w.time->time(), QTime(14, 0));
    prompter.shown.clear();
  }
}
} // namespace
