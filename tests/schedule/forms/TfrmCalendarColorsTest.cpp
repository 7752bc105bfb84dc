// The colour scheme browser of "Schedule Calendar": shown and hidden, stepped through,
// a set deleted, a colour changed through the colour chooser (accepted, refused, cancelled),
// and the grid menu's "Set color scheme".
#include "CalendarWindowFixture.h"

#include "widgets/ColorValue.h"
#include "widgets/lists/TAHListBox.h"
#include "widgets/lists/TStringAlignGrid.h"

#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {
using namespace CalendarDriver;

class TfrmCalendarColorsTest : public CalendarWindowFixture {
protected:
  // Reads the swatch's window colour and packs it with ColorValue::OfColor, which puts red in the
  // low byte: QColor(0x12, 0x34, 0x56) comes back as 0x563412, which is 5649426 in decimal, the
  // number the colours file later holds for A.
  static qint64 Swatch(TfrmCalendar& w) { return ColorValue::OfColor(w.shpColor->palette().color(QPalette::Window)); }
  // Every widget that the show/hide button toggles together; the visibility test walks this list
  // in both states.
  static QList<QWidget*> Parts(TfrmCalendar& w) {
    return {w.bvlColorBrowser, w.lblColorBrowser, w.pnlColorScheme, w.lstColorsSchedules, w.shpColor,
            w.btnColorPrev,    w.btnColorDelete,  w.btnColorSelect, w.btnColorNext,       w.btnColorHelp};
  }
  // The colour chooser's answer: the colour picked, or a cancel; what it opened on is kept.
  void Choose(std::optional<QColor> color) {
    // Must be armed before the click that opens the chooser. The colour is read before
    // setCurrentColor replaces it, so openedOn records the colour the chooser started on, not the
    // one picked.
    modal.When<QColorDialog>([this, color](QColorDialog& d) {
      openedOn = ColorValue::OfColor(d.currentColor());
      if (!color) return d.reject();
      d.setCurrentColor(*color);
      d.accept();
    });
  }
  // Stays -1 until a chooser has opened, so a test that reads it proves the chooser actually
  // appeared.
  qint64 openedOn = -1;
};

// Without calendar entries there is no set, so the panel says so and the stepping, delete and
// change buttons stay disabled.
TEST_F(TfrmCalendarColorsTest, TheBrowserStaysHiddenUntilShown) {
  Run([](TfrmCalendar& w) {
    for (QWidget* part : Parts(w)) EXPECT_FALSE(part->isVisible()) << part->objectName().toStdString();
    QTest::mouseClick(w.btnShowColorBrowser, Qt::LeftButton);
    for (QWidget* part : Parts(w)) EXPECT_TRUE(part->isVisible()) << part->objectName().toStdString();
    EXPECT_EQ(w.btnShowColorBrowser->text(), QStringLiteral("Hide browser"));
    EXPECT_EQ(w.lblColorBrowser->text(), QStringLiteral("Color scheme browser"));
    EXPECT_EQ(w.pnlColorScheme->text(), QStringLiteral("No sets available"));
    for (QPushButton* button : {w.btnColorPrev, w.btnColorDelete, w.btnColorSelect, w.btnColorNext})
      EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_EQ(Swatch(w), 12632256) << "silver without a set";
    EXPECT_EQ(w.btnColorSelect->toolTip(), QStringLiteral("Change color"));
    QTest::mouseClick(w.btnShowColorBrowser, Qt::LeftButton);
    EXPECT_FALSE(w.pnlColorScheme->isVisible());
    EXPECT_EQ(w.btnShowColorBrowser->text(), QStringLiteral("Show browser"));
  });
}

TEST_F(TfrmCalendarColorsTest, TheBrowserStepsThroughTheSets) {
  // The first line is the window's start date; each later line is a day offset, "=", and that
  // day's schedules separated by tabs. Days 0 and 1 hold different combinations, which gives two
  // sets.
  calendar = {"9/27/2001", "0=A", "1=B\tC"};
  Run([](TfrmCalendar& w) {
    QTest::mouseClick(w.btnShowColorBrowser, Qt::LeftButton);
    // The first step presses nothing and checks the state on opening. The third presses Next on
    // the last set, where it is disabled, so the browser stays on set 2.
    const struct {
      QPushButton* press;
      const char* panel;
      QStringList schedules;
      qint64 swatch;
      bool prev, next;
    } steps[] = {{nullptr, "Set 1 of 2", {"A"}, 8421631, false, true},
                 {w.btnColorNext, "Set 2 of 2", {"B", "C"}, 8454143, true, false},
                 {w.btnColorNext, "Set 2 of 2", {"B", "C"}, 8454143, true, false},
                 {w.btnColorPrev, "Set 1 of 2", {"A"}, 8421631, false, true}};
    for (const auto& step : steps) {
      if (step.press) QTest::mouseClick(step.press, Qt::LeftButton);
      EXPECT_EQ(w.pnlColorScheme->text(), QLatin1String(step.panel));
      EXPECT_EQ(Lines(*w.lstColorsSchedules), step.schedules) << step.panel;
      EXPECT_EQ(Swatch(w), step.swatch) << step.panel;
      EXPECT_EQ(w.btnColorPrev->isEnabled(), step.prev) << step.panel;
      EXPECT_EQ(w.btnColorNext->isEnabled(), step.next) << step.panel;
      EXPECT_TRUE(w.btnColorDelete->isEnabled());
    }
  });
}

TEST_F(TfrmCalendarColorsTest, ChangeColorTakesAConfirmedColourThatIsFree) {
  calendar = {"9/27/2001", "0=A", "1=B"};
  Run([this](TfrmCalendar& w) {
    QTest::mouseClick(w.btnShowColorBrowser, Qt::LeftButton);
    Choose(QColor(0x12, 0x34, 0x56));
    QTest::mouseClick(w.btnColorSelect, Qt::LeftButton);
    EXPECT_EQ(openedOn, 8421631) << "the chooser opens on the set's colour";
    EXPECT_EQ(Swatch(w), 0x563412);
    EXPECT_EQ(DayColor(w, 0), 0x563412);
    EXPECT_TRUE(prompter.Texts().isEmpty());

    // Each refusal must leave the accepted colour in place. (0xD7, 0xE9, 0xD6) packs to 14084567,
    // the colour a selected day shows. (0xFF, 0xFF, 0x80) packs to 0x80FFFF, 8454143, which B
    // already holds. A cancel shows no message at all.
    const struct {
      std::optional<QColor> chosen;
      const char* message;
    } refusals[] = {{QColor(255, 255, 255), "This color is reserved by the system!"},
                    {QColor(0xD7, 0xE9, 0xD6), "This color is reserved by the system!"},
                    {QColor(0xFF, 0xFF, 0x80), "Color already in use"},
                    {std::nullopt, nullptr}};
    for (const auto& refusal : refusals) {
      // Cleared each round, so each case checks only the prompts it caused.
      prompter.shown.clear();
      Choose(refusal.chosen);
      QTest::mouseClick(w.btnColorSelect, Qt::LeftButton);
      EXPECT_EQ(prompter.Texts(), refusal.message ? QStringList{refusal.message} : QStringList());
      EXPECT_EQ(Swatch(w), 0x563412);
    }
  });
  // Read after Run returns, once the window has written its colours: A holds the accepted 5649426,
  // and B keeps the colour it already had.
  EXPECT_EQ(colors, (QStringList{"A=5649426", "B=8454143"}));
}

TEST_F(TfrmCalendarColorsTest, DeleteSetTakesItsCombinationOffEveryDayOnceConfirmed) {
  // Day 70 lies beyond the 61-day window yet holds A alone, so the delete must reach days outside
  // the view as well.
  calendar = {"9/27/2001", "0=A", "1=B", "70=A", "71=A\tB"};
  sets = {"A=9/1/2001,12/31/2001,3,1"};
  // The answers are used in order: the first delete is cancelled, the second confirmed.
  prompter.answers = {Prompter::Cancel, Prompter::Ok};
  Run([](TfrmCalendar& w) {
    QTest::mouseClick(w.btnShowColorBrowser, Qt::LeftButton);
    ASSERT_EQ(Lines(*w.lstColorsSchedules), QStringList{"A"});
    QTest::mouseClick(w.btnColorDelete, Qt::LeftButton);
    EXPECT_EQ(DayColor(w, 0), 8421631) << "cancelled";
    QTest::mouseClick(w.btnColorDelete, Qt::LeftButton);
    // Once confirmed, day 0 loses A and turns white, and B's set is the only one left to browse.
    EXPECT_EQ(DayColor(w, 0), 16777215);
    EXPECT_EQ(w.pnlColorScheme->text(), QStringLiteral("Set 1 of 1"));
    EXPECT_EQ(Lines(*w.lstColorsSchedules), QStringList{"B"});
  });
  EXPECT_EQ(prompter.Texts(), QStringList(2, "Are you sure you want To delete this set?"));
  EXPECT_EQ(calendar, (QStringList{"9/27/2001", "71=A\tB", "1=B"})) << "A alone is gone, also beyond the window";
  EXPECT_EQ(sets, QStringList()) << "so is the set of A alone";
}

TEST_F(TfrmCalendarColorsTest, SetColorSchemeGivesTheDaysCombinationTheChosenColour) {
  // Day 2 holds the combination A and C; its colour is set from the grid's menu without the
  // browser being shown.
  calendar = {"9/27/2001", "2=A\tC"};
  Run([this](TfrmCalendar& w) {
    Choose(QColor(0, 255, 0));
    RightPress(w.grdCalendarDays->viewport(), w.DayRect(2).center());
    ASSERT_TRUE(ClickMenuItem(*w.mnuGridPopup, "mnuGridSetColor"));
    EXPECT_EQ(openedOn, 8421631) << "the chooser opens on the day's colour";
    EXPECT_EQ(DayColor(w, 2), 65280);
  });
  EXPECT_EQ(colors, QStringList{"A\tC=65280"});
}
} // namespace
