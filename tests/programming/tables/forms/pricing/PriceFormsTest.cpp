// The price schedule's detail window (date pickers greyed by "Disable Schedule", the
// dates and times OK stores) and the price table's (the limit of 99,999.99, checked in
// the register's order when an edit is left and for every level on OK).
#include "PickerTyping.h"
#include "PricingFormsFixture.h"
#include "ShownDateTimes.h"

#include "platform/sys/TDateTime.h"
#include "programming/tables/forms/pricing/TFrmEcrPrgCrs3000PriceScheduleFm.h"
#include "programming/tables/forms/pricing/TFrmEcrPrgCrs3000PriceTableFm.h"
#include "programming/tables/pricing/tEcrPrgCrs3000PriceSchedule.h"
#include "programming/tables/pricing/tEcrPrgCrs3000PriceTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

namespace {
QVariant On(int year, int month, int day) { return TDateTime::FromDate(QDate(year, month, day)).Days(); }
QVariant At(int hours, int minutes) { return TDateTime::FromTime(QTime(hours, minutes)).Days(); }

class PriceScheduleForm : public PricingFormsFixture {
protected:
  PriceScheduleForm() { Use<tEcrPrgCrs3000PriceSchedule>(); }
};

class PriceTableForm : public PricingFormsFixture {
protected:
  PriceTableForm() {
    Use<tEcrPrgCrs3000PriceTable>();
    TTable& table = source->Table();
    for (int n = 1; n <= 2; ++n) {
      table.Append();
      table.FieldByName(QStringLiteral("Number")).SetAsInteger(n);
      table.Post();
    }
    table.First();
  }
  // Types the text into the level's edit (in place of what it shows) and leaves it.
  void Enter(TFrmEcrPrgCrs3000PriceTableFm* form, int level, const QString& text) {
    QLineEdit* edit = form->Levels[level - 1];
    edit->selectAll();
    QTest::keyClicks(edit, text);
    Q_EMIT edit->editingFinished();
  }
  double Level(int level) { return source->Table().FieldByName(tEcrPrgCrs3000PriceTable::LevelField(level)).AsFloat(); }
  const QString kMessage = QStringLiteral("Max value is 99,999.99");
};
} // namespace

TEST_F(PriceScheduleForm, ADisabledScheduleOpensWithItsDatesGreyedAndTheBoxSwitchesThem) {
  SetRow(3, {{"Disabled", true}, {"Start", On(2026, 3, 4)}, {"Stop", On(2026, 3, 4)}});
  auto* form = Show<TFrmEcrPrgCrs3000PriceScheduleFm>();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->dtpStart->isEnabled());
  EXPECT_FALSE(form->dtpStop->isEnabled());
  EXPECT_TRUE(form->dtpStartTime->isEnabled());
  form->chkDisabled->click();
  EXPECT_TRUE(form->dtpStart->isEnabled() && form->dtpStop->isEnabled());
  form->chkDisabled->click();
  EXPECT_FALSE(form->dtpStart->isEnabled() || form->dtpStop->isEnabled());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Price Schedule"));
}

// The pickers show the disabled row's own dates, so OK stores those and not the dates of
// the row shown before.
TEST_F(PriceScheduleForm, OkStoresTheDatesThePickersShowAlsoWhenDisabled) {
  SetRow(1, {{"Start", On(2001, 3, 3)}, {"Stop", On(2001, 12, 31)}});
  SetRow(2, {{"Disabled", true}, {"Start", On(2026, 3, 4)}, {"Stop", On(2026, 3, 5)}});
  SetRow(1, {});
  auto* form = Show<TFrmEcrPrgCrs3000PriceScheduleFm>();
  EXPECT_EQ(form->dtpStart->date(), QDate(2001, 3, 3));
  form->NextButtonClick();
  EXPECT_EQ(form->dtpStart->date(), QDate(2026, 3, 4));
  EXPECT_EQ(form->dtpStop->date(), QDate(2026, 3, 5));
  form->btnOK->click();
  EXPECT_EQ(Stored(2, "Start").toDouble(), On(2026, 3, 4).toDouble());
  EXPECT_EQ(Stored(2, "Stop").toDouble(), On(2026, 3, 5).toDouble());
  EXPECT_TRUE(Stored(2, "Disabled").toBool());
}

TEST_F(PriceScheduleForm, OkStoresThePickedDatesAndTimesAndAnEmptyDateStaysEmpty) {
  auto* form = Show<TFrmEcrPrgCrs3000PriceScheduleFm>();
  // A new schedule's dates are the empty date, day 0 of the date scale.
  EXPECT_EQ(form->dtpStart->date(), QDate(1899, 12, 30));
  form->dtpStop->setDate(QDate(2026, 12, 24));
  form->dtpStartTime->setTime(QTime(11, 0));
  form->dtpStopTime->setTime(QTime(14, 30));
  form->btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(std::trunc(Stored(1, "Start").toDouble()), 0.0);
  EXPECT_EQ(Stored(1, "Stop").toDouble(), On(2026, 12, 24).toDouble());
  EXPECT_DOUBLE_EQ(Stored(1, "Start Time").toDouble(), At(11, 0).toDouble());
  EXPECT_DOUBLE_EQ(Stored(1, "Stop Time").toDouble(), At(14, 30).toDouble());
}

// Under the user's locale, as the program's start loads it, the pickers show and take the
// user's short date and time of day.
TEST_F(PriceScheduleForm, ThePickersShowAndTakeTheUsersDateAndTime) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  SetRow(1, {{"Start", On(2026, 3, 4)}, {"Stop", On(2026, 12, 24)}, {"Start Time", At(9, 5)}, {"Stop Time", At(14, 30)}});
  auto* form = Show<TFrmEcrPrgCrs3000PriceScheduleFm>();
  EXPECT_EQ(form->dtpStart->text(), QStringLiteral("04.03.2026"));
  EXPECT_EQ(form->dtpStop->text(), QStringLiteral("24.12.2026"));
  EXPECT_EQ(form->dtpStartTime->text(), QStringLiteral("09:05"));
  EXPECT_EQ(form->dtpStopTime->text(), QStringLiteral("14:30"));
  ASSERT_TRUE(TypeIntoPicker(*form->dtpStop, QStringLiteral("31.12.2026")));
  ASSERT_TRUE(TypeIntoPicker(*form->dtpStartTime, QStringLiteral("07:45")));
  form->btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Stored(1, "Stop").toDouble(), On(2026, 12, 31).toDouble());
  EXPECT_DOUBLE_EQ(Stored(1, "Start Time").toDouble(), At(7, 45).toDouble());
}

TEST_F(PriceScheduleForm, ThePickersStandSecondToFifthInTheTabOrder) {
  auto* form = Show<TFrmEcrPrgCrs3000PriceScheduleFm>();
  const QList<QWidget*> order{form->edtNumber, form->dtpStart, form->dtpStop, form->dtpStartTime, form->dtpStopTime};
  for (qsizetype i = 1; i < order.size(); ++i) EXPECT_EQ(NextTabStop(order[i - 1]), order[i]) << i;
  EXPECT_EQ(form->edtNumber->maxLength(), 1);
}

TEST_F(PriceTableForm, EachOfLevelsThreeToEightAboveTheLimitGivesAMessageAndIsCorrected) {
  auto* form = Show<TFrmEcrPrgCrs3000PriceTableFm>();
  ASSERT_NE(form, nullptr);
  Enter(form, 3, QStringLiteral("100000"));
  EXPECT_EQ(prompter.Texts(), QStringList{kMessage});
  prompter.shown.clear();
  // Level 5 typed over the limit while level 3 is back above it: both corrected, two messages.
  source->Table().FieldByName(tEcrPrgCrs3000PriceTable::LevelField(3)).SetAsFloat(100000);
  Enter(form, 5, QStringLiteral("100000"));
  EXPECT_EQ(prompter.Texts(), (QStringList{kMessage, kMessage}));
  EXPECT_DOUBLE_EQ(Level(3), 99999.99);
  EXPECT_DOUBLE_EQ(Level(5), 99999.99);
  EXPECT_EQ(form->Levels[4]->text(), source->Table().FieldByName(tEcrPrgCrs3000PriceTable::LevelField(5)).AsString());
}

TEST_F(PriceTableForm, ACorrectionOfLevelOneEndsTheCheckUntilAnEditIsLeftAgain) {
  auto* form = Show<TFrmEcrPrgCrs3000PriceTableFm>();
  Enter(form, 3, QStringLiteral("123456"));
  prompter.shown.clear();
  source->Table().FieldByName(tEcrPrgCrs3000PriceTable::LevelField(3)).SetAsFloat(123456);
  Enter(form, 1, QStringLiteral("100000"));
  EXPECT_EQ(prompter.Texts(), QStringList{kMessage});
  EXPECT_DOUBLE_EQ(Level(1), 99999.99);
  EXPECT_DOUBLE_EQ(Level(3), 123456);
  Enter(form, 2, QStringLiteral("5"));
  EXPECT_DOUBLE_EQ(Level(3), 99999.99);
  EXPECT_DOUBLE_EQ(Level(2), 5);
}

// OK checks every level again: a price above the limit is never stored.
TEST_F(PriceTableForm, OkCorrectsEveryLevelAboveTheLimitAndKeepsTheWindowOpen) {
  auto* form = Show<TFrmEcrPrgCrs3000PriceTableFm>();
  source->Table().FieldByName(tEcrPrgCrs3000PriceTable::LevelField(1)).SetAsFloat(100000);
  source->Table().FieldByName(tEcrPrgCrs3000PriceTable::LevelField(8)).SetAsFloat(250000);
  form->btnOK->click();
  EXPECT_EQ(prompter.Texts(), (QStringList{kMessage, kMessage}));
  EXPECT_TRUE(form->isVisible());
  EXPECT_DOUBLE_EQ(Level(1), 99999.99);
  EXPECT_DOUBLE_EQ(Level(8), 99999.99);
  prompter.shown.clear();
  form->btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_DOUBLE_EQ(Stored(1, "Price Level 8").toDouble(), 99999.99);
}

// A level's edit takes what its field holds: "-99999.99".
// A level takes twelve characters, so that a price above the limit can be typed and is
// refused with the window's own message.
TEST_F(PriceTableForm, TheWindowShowsTheNumberAndEightLevelsOfTwelveCharacters) {
  auto* form = Show<TFrmEcrPrgCrs3000PriceTableFm>();
  ASSERT_EQ(form->Levels.size(), 8);
  for (QLineEdit* edit : form->Levels) EXPECT_EQ(edit->maxLength(), 12);
  EXPECT_EQ(form->edtNumber->maxLength(), 2);
  EXPECT_EQ(form->edtNumber->text(), QStringLiteral("1"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Price Table"));
}

// A window closed while a level holds a price over the limit, the cursor in it: the level
// loses the cursor as the window's parts go, which is no leaving for the window to check.
TEST_F(PriceTableForm, AWindowDeletedWithTheCursorInALevelChecksNothingAsItGoes) {
  auto* form = Show<TFrmEcrPrgCrs3000PriceTableFm>();
  ASSERT_NE(form, nullptr);
  form->activateWindow();
  QApplication::setActiveWindow(form);
  QLineEdit* edit = form->Levels[2];
  edit->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("100000"));
  this->form.reset();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
}
