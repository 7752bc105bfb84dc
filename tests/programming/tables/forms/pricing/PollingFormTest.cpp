// The polling entry's detail window: the time picker greyed by "No Pre-Poll", the ten
// selector drop-downs, and what OK and Next store.
#include "PickerTyping.h"
#include "PricingFormsFixture.h"
#include "ShownDateTimes.h"

#include "platform/sys/TDateTime.h"
#include "programming/tables/forms/pricing/TFrmEcrCrs3000Polling.h"
#include "programming/tables/pricing/tEcrPrgCrs3000Polling.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {
// Fixture for the polling detail window. Selector finds one of the drop-downs by its object name.
class PollingForm : public PricingFormsFixture {
protected:
  PollingForm() { Use<tEcrPrgCrs3000Polling>(); }
  QComboBox* Selector(TFrmEcrCrs3000Polling* form, const char* name) {
    return form->findChild<QComboBox*>(QString::fromLatin1(name));
  }
  // Turns a time of day into the TDateTime day value, the form in which the "Time" field is set
  // and compared.
  static QVariant At(int hours, int minutes) { return TDateTime::FromTime(QTime(hours, minutes)).Days(); }
};
} // namespace

TEST_F(PollingForm, NoPrePollGreysTheTimeWhenTheEntryOpensAndAtEveryClick) {
  // "Disabled" true shows as a checked "No Pre-Poll", and the picker is greyed from the start.
  SetRow(2, {{"Disabled", true}, {"Time", At(9, 0)}});
  auto* form = Show<TFrmEcrCrs3000Polling>();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->chkNoPrePoll->isChecked());
  EXPECT_FALSE(form->dtpTime->isEnabled());
  // Each click toggles both the check and the picker's enabled state.
  form->chkNoPrePoll->click();
  EXPECT_TRUE(form->dtpTime->isEnabled());
  form->chkNoPrePoll->click();
  EXPECT_FALSE(form->dtpTime->isEnabled());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Polling"));
}

TEST_F(PollingForm, TheDropDownsShowTheSelectorsAndOkStoresTheChoice) {
  SetRow(1, {{"Coupon", 2}, {"Cashier", 1}});
  auto* form = Show<TFrmEcrCrs3000Polling>();
  ASSERT_EQ(form->Selectors.size(), 10);
  QComboBox* coupon = Selector(form, "cbxCoupon");
  ASSERT_NE(coupon, nullptr);
  // A stored value shows as the item text that begins with that number. A selector left unset
  // shows its "0" item.
  EXPECT_EQ(coupon->currentText(), QStringLiteral("2=PD to Date"));
  EXPECT_EQ(Selector(form, "cbxCashier")->currentText(), QStringLiteral("1=Daily"));
  EXPECT_EQ(Selector(form, "cbxSalesandLabor")->currentText(), QStringLiteral("0=No Polling"));
  EXPECT_EQ(coupon->count(), 3);
  // Emitting activated makes the window take the choice, as a user's pick would. Index 0 stores 0.
  coupon->setCurrentIndex(0);
  Q_EMIT coupon->activated(0);
  form->btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Stored(1, "Coupon").toInt(), 0);
  EXPECT_EQ(Stored(1, "Cashier").toInt(), 1);
}

// A value the list does not hold shows no choice; OK leaves it as it was, as storing the
// missing position (-1) would send the register "Daily".
TEST_F(PollingForm, ASelectorOutsideTheListShowsNoChoiceAndOkKeepsIt) {
  SetRow(1, {{"PLU", 5}});
  auto* form = Show<TFrmEcrCrs3000Polling>();
  // 5 matches no item, so the drop-down shows index -1.
  EXPECT_EQ(Selector(form, "cbxPLU")->currentIndex(), -1);
  form->btnOK->click();
  EXPECT_EQ(Stored(1, "PLU").toInt(), 5);
}

TEST_F(PollingForm, OkAndNextStoreThePickersTimeAndNextShowsTheNextEntrysOwn) {
  SetRow(2, {{"Time", At(16, 45)}});
  // The checks on entry 1 after Next show the window was open on entry 1.
  SetRow(1, {});
  auto* form = Show<TFrmEcrCrs3000Polling>();
  form->dtpTime->setTime(QTime(7, 30));
  // Next stores entry 1's changed time before moving on, and the picker then shows entry 2's own
  // 16:45.
  form->NextButtonClick();
  EXPECT_EQ(form->dtpTime->time(), QTime(16, 45));
  EXPECT_DOUBLE_EQ(Stored(1, "Time").toDouble(), At(7, 30).toDouble());
  form->dtpTime->setTime(QTime(17, 0));
  form->btnOK->click();
  EXPECT_DOUBLE_EQ(Stored(2, "Time").toDouble(), At(17, 0).toDouble());
}

// Under the user's locale, as the program's start loads it, the time shows and is typed in
// the user's form.
TEST_F(PollingForm, TheTimeShowsAndIsTypedInTheUsersForm) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  SetRow(1, {{"Time", At(16, 45)}});
  auto* form = Show<TFrmEcrCrs3000Polling>();
  // Under German settings the picker shows 24-hour "16:45". TypeIntoPicker reports whether the
  // typed text was taken.
  EXPECT_EQ(form->dtpTime->text(), QStringLiteral("16:45"));
  ASSERT_TRUE(TypeIntoPicker(*form->dtpTime, QStringLiteral("07:30")));
  form->btnOK->click();
  EXPECT_DOUBLE_EQ(Stored(1, "Time").toDouble(), At(7, 30).toDouble());
}

// Coming back to the window beside the grid keeps the time being changed.
TEST_F(PollingForm, AnotherActivationKeepsTheTimeBeingChanged) {
  auto* form = Show<TFrmEcrCrs3000Polling>();
  form->dtpTime->setTime(QTime(8, 45));
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(form, &activate);
  // Activation does not reload the row, so the time being changed survives.
  EXPECT_EQ(form->dtpTime->time(), QTime(8, 45));
}

TEST_F(PollingForm, TheTabOrderRunsFromTheNumberThroughTheSelectorsInTheirOrder) {
  auto* form = Show<TFrmEcrCrs3000Polling>();
  QList<QWidget*> expected{form->edtNumber, form->edtDescriptor, form->dtpTime, form->chkPrint, form->chkNoPrePoll};
  for (const char* name : {"cbxFinancial", "cbxTimePeriod", "cbxCashier", "cbxPLU", "cbxSubGroup", "cbxMajorGroup",
                           "cbxProductMix", "cbxCoupon", "cbxSalesandLabor", "cbxDayShift"})
    expected << Selector(form, name);
  // Starts at 1 and compares each control with the one before it, so the chain is checked link by
  // link from edtNumber through the ten drop-downs in their listed order.
  for (qsizetype i = 1; i < expected.size(); ++i) {
    ASSERT_NE(expected[i], nullptr) << i;
    EXPECT_EQ(NextTabStop(expected[i - 1]), expected[i]) << i;
  }
  // The descriptor edit takes 18 characters and the number edit takes 4.
  EXPECT_EQ(form->edtDescriptor->maxLength(), 18);
  EXPECT_EQ(form->edtNumber->maxLength(), 4);
}
