// The windows of the sub groups and the major groups: the detail window the grid opens for
// each mode of the "Drommet" switch, the tax rate that the percent mode's window keeps in
// the settings, and the limits of the sub group's entries.
#include "ShownDateTimes.h"
#include "model/ModelFixture.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/tables/forms/TableWindows.h"
#include "programming/tables/forms/groups/TFrmEcrPrgCrs3000MajorGrp2Fm.h"
#include "programming/tables/groups/tEcrPrgCrs3000MajGrp.h"
#include "programming/tables/groups/tEcrPrgCrs3000SubGrp.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
std::unique_ptr<TUtRegIni> Drommet() { return OpenSettingsFile(QStringLiteral("Drommet")); }

// Types the text over the edit's whole text, as a user does.
void TypeOver(QLineEdit& edit, const QString& text) {
  edit.setFocus();
  edit.selectAll();
  QTest::keyClicks(&edit, text);
}

class GroupsForms : public ModelFixture {
protected:
  GroupsForms() {
    RegisterProgrammingForms();
    RegisterTableWindows();
  }
  ~GroupsForms() override {
    Close();
    Drommet()->WriteBoolean(QStringLiteral("Value"), false);
    Drommet()->WriteString(QStringLiteral("Tax"), QString());
  }
  void Close() {
    grid.reset();
    source.reset();
    if (program) program->CloseTable();
  }
  // The program's grid, and the detail window its Detail button opens on the first row.
  TFrmEcrPrgMnt* OpenDetail(tEcrPrg& prg) {
    Close();
    program = &prg;
    source = std::make_unique<TPrgDataSource>(prg.OpenTable());
    grid.reset(TFrmEcrPrgMnt::CreateMnt(prg.GetMaintFormClass(), nullptr, &prg, *source));
    auto* maint = dynamic_cast<TFrmEcrPrgMntGrd*>(grid.get());
    if (!maint) return nullptr;
    maint->show();
    maint->btnDetail->click();
    return maint->DetailForm();
  }
  TFrmEcrPrgCrs3000MajorGrp2Fm* OpenPercentDetail() {
    auto* form = dynamic_cast<TFrmEcrPrgCrs3000MajorGrp2Fm*>(OpenDetail(*majors));
    if (form) form->FormActivate(); // as the window manager's activation would
    return form;
  }
  QVariant Stored(const char* field, int number) {
    TTable check(source->Table().DatabaseName(), source->Table().TableName());
    check.Open();
    if (!check.FindKey({number})) return QStringLiteral("missing");
    return check.FieldByName(QLatin1String(field)).Value();
  }

  std::unique_ptr<tEcrPrgCrs3000MajGrp> majors = tEcrFnct::New<tEcrPrgCrs3000MajGrp>(nullptr);
  std::unique_ptr<tEcrPrgCrs3000SubGrp> subs = tEcrFnct::New<tEcrPrgCrs3000SubGrp>(nullptr);
  tEcrPrg* program = nullptr;
  std::unique_ptr<TPrgDataSource> source;
  std::unique_ptr<TFrmEcrPrgMnt> grid;
};
} // namespace

TEST_F(GroupsForms, TheGridOpensThePlainMajorGroupWindowWithTheSwitchOffAndThePercentWindowWithItOn) {
  TFrmEcrPrgMnt* plain = OpenDetail(*majors);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<TFrmEcrPrgCrs3000MajorGrp2Fm*>(plain), nullptr);
  EXPECT_EQ(plain->windowTitle(), QStringLiteral("Major Group"));
  EXPECT_NE(plain->findChild<QCheckBox*>(QStringLiteral("chkTimePeriodPrint")), nullptr);
  EXPECT_EQ(plain->findChild<QLineEdit*>(QStringLiteral("edtPercent")), nullptr);
  EXPECT_EQ(plain->findChild<QPushButton*>(QStringLiteral("btnUpdateTax")), nullptr);

  Drommet()->WriteBoolean(QStringLiteral("Value"), true);
  TFrmEcrPrgCrs3000MajorGrp2Fm* percent = OpenPercentDetail();
  ASSERT_NE(percent, nullptr);
  ASSERT_NE(percent->edtPercent, nullptr);
  EXPECT_NE(percent->btnUpdateTax, nullptr);
  EXPECT_NE(percent->findChild<QCheckBox*>(QStringLiteral("chkTimePeriodPrint")), nullptr);
}

TEST_F(GroupsForms, PercentAndTimePeriodPrintAreStoredInTheRowOnOk) {
  Drommet()->WriteBoolean(QStringLiteral("Value"), true);
  auto* form = OpenPercentDetail();
  ASSERT_NE(form, nullptr);
  form->edtPercent->clear();
  QTest::keyClicks(form->edtPercent, QStringLiteral("12.5"));
  form->findChild<QCheckBox*>(QStringLiteral("chkTimePeriodPrint"))->click();
  form->btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Stored("Percent", 1).toDouble(), 12.5);
  EXPECT_EQ(Stored("Time Period Print", 1), true);
}

// No "Tax" in the settings: the hidden field shows 0, and OK writes 0.
TEST_F(GroupsForms, WithoutATaxTheFieldShowsZeroHiddenAndOkWritesZero) {
  Drommet()->WriteBoolean(QStringLiteral("Value"), true);
  auto* form = OpenPercentDetail();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->edtTax->text(), QStringLiteral("0"));
  EXPECT_FALSE(form->pnlTax->isVisible());
  form->btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Drommet()->ReadString(QStringLiteral("Tax"), QStringLiteral("absent")).trimmed(),
            QStringLiteral("0.00000000000000E+0000"));
}

// 7.5 typed after "Update Tax" is stored on OK and shown at the next opening; the panel is
// hidden again by every activation.
TEST_F(GroupsForms, ATaxRateEnteredAfterUpdateTaxIsStoredAndShownNextTime) {
  Drommet()->WriteBoolean(QStringLiteral("Value"), true);
  auto* form = OpenPercentDetail();
  ASSERT_NE(form, nullptr);
  form->btnUpdateTax->click();
  EXPECT_TRUE(form->pnlTax->isVisible());
  form->edtTax->clear();
  QTest::keyClicks(form->edtTax, QStringLiteral("7.5"));
  form->btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_DOUBLE_EQ(Drommet()->ReadFloat(QStringLiteral("Tax"), -1), 7.5);
  EXPECT_FALSE(form->isVisible());

  form = OpenPercentDetail();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->edtTax->text(), QStringLiteral("7.5"));
  EXPECT_FALSE(form->pnlTax->isVisible());
}

// A rate that is not a number: the conversion error, nothing stored (neither the rate nor
// the row), and the window stays open.
TEST_F(GroupsForms, ATaxThatIsNotANumberIsRefusedAndTheWindowStaysOpen) {
  Drommet()->WriteBoolean(QStringLiteral("Value"), true);
  Drommet()->WriteFloat(QStringLiteral("Tax"), 6);
  for (const char* text : {"abc", "7,5", "", "7.5%"}) {
    SCOPED_TRACE(text);
    prompter.shown.clear();
    auto* form = OpenPercentDetail();
    ASSERT_NE(form, nullptr);
    form->btnUpdateTax->click();
    form->edtTax->setText(QLatin1String(text));
    form->btnOK->click();
    EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("'%1' is not a valid floating point value").arg(text)});
    EXPECT_TRUE(form->isVisible());
    EXPECT_DOUBLE_EQ(Drommet()->ReadFloat(QStringLiteral("Tax"), -1), 6);
  }
}

// Under a comma the rate shows and is typed with it, as the grids' numbers are: "1,50" is
// stored as 1.5, and a point typed there is no number.
TEST_F(GroupsForms, TheTaxRateShowsAndIsTypedWithTheUsersDecimalSeparator) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  Drommet()->WriteBoolean(QStringLiteral("Value"), true);
  Drommet()->WriteFloat(QStringLiteral("Tax"), 7.5);
  auto* form = OpenPercentDetail();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->edtTax->text(), QStringLiteral("7,5"));
  form->btnUpdateTax->click();
  form->edtTax->clear();
  QTest::keyClicks(form->edtTax, QStringLiteral("1,50"));
  form->btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Drommet()->ReadString(QStringLiteral("Tax"), QString()).trimmed(), QStringLiteral("1.50000000000000E+0000"));

  form = OpenPercentDetail();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->edtTax->text(), QStringLiteral("1,5"));
  form->btnUpdateTax->click();
  form->edtTax->clear();
  QTest::keyClicks(form->edtTax, QStringLiteral("2.25"));
  form->btnOK->click();
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("'2.25' is not a valid floating point value")});
  EXPECT_TRUE(form->isVisible());
  EXPECT_DOUBLE_EQ(Drommet()->ReadFloat(QStringLiteral("Tax"), -1), 1.5);
}

// "Tax %" takes the three decimals of a tax percent, "Percent" the two its report prints,
// as every other number edit stops at its field's: OK stores the very value typed.
TEST_F(GroupsForms, TheTaxRateAndThePercentStopAtTheirDecimals) {
  const struct {
    QLocale locale;
    const char* tax;
    const char* taxHeld;
    double taxStored;
    const char* percent;
    const char* percentHeld;
    double percentStored;
  } cases[] = {
      {QLocale(QLocale::German, QLocale::Germany), "7,12345", "7,123", 7.123, "12,345", "12,34", 12.34},
      {QLocale(QLocale::English, QLocale::UnitedStates), "19.0001", "19.000", 19, "0.125", "0.12", 0.12},
  };
  Drommet()->WriteBoolean(QStringLiteral("Value"), true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    const ScopedProgramRegion region(c.locale);
    prompter.shown.clear();
    auto* form = OpenPercentDetail();
    ASSERT_NE(form, nullptr);
    form->btnUpdateTax->click();
    TypeOver(*form->edtTax, QLatin1String(c.tax));
    EXPECT_EQ(form->edtTax->text(), QLatin1String(c.taxHeld));
    TypeOver(*form->edtPercent, QLatin1String(c.percent));
    EXPECT_EQ(form->edtPercent->text(), QLatin1String(c.percentHeld));
    form->btnOK->click();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(Drommet()->ReadFloat(QStringLiteral("Tax"), -1), c.taxStored);
    EXPECT_DOUBLE_EQ(Stored("Percent", 1).toDouble(), c.percentStored);
  }
}

// The grid's "Percent" cell stops at its two decimals as the window's edit does.
TEST_F(GroupsForms, ThePercentCellStopsAtTwoDecimals) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  Drommet()->WriteBoolean(QStringLiteral("Value"), true);
  ASSERT_NE(OpenPercentDetail(), nullptr);
  auto* maint = dynamic_cast<TFrmEcrPrgMntGrd*>(grid.get());
  ASSERT_NE(maint, nullptr);
  QTableView& view = *maint->DBGrid1;
  const QModelIndex cell = maint->Model()->index(0, source->Table().FieldByName(QStringLiteral("Percent")).Index());
  view.setCurrentIndex(cell);
  view.edit(cell);
  auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(cell));
  ASSERT_NE(editor, nullptr);
  TypeOver(*editor, QStringLiteral("7,125"));
  EXPECT_EQ(editor->text(), QStringLiteral("7,12"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_DOUBLE_EQ(source->Table().FieldByName(QStringLiteral("Percent")).AsFloat(), 7.12);
}

// A rate stored with more decimals (before they were held) shows whole and OK keeps it
// without a word; edited so that it keeps them, it is refused with the reason, in the
// user's form, and nothing is stored.
TEST_F(GroupsForms, AStoredTaxRateWithMoreDecimalsIsKeptAndEditedSoRefused) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  Drommet()->WriteBoolean(QStringLiteral("Value"), true);
  Drommet()->WriteFloat(QStringLiteral("Tax"), 7.12345);
  auto* form = OpenPercentDetail();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->edtTax->text(), QStringLiteral("7,12345"));
  form->btnOK->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_DOUBLE_EQ(Drommet()->ReadFloat(QStringLiteral("Tax"), -1), 7.12345);

  form = OpenPercentDetail();
  ASSERT_NE(form, nullptr);
  form->btnUpdateTax->click();
  form->edtTax->setFocus();
  form->edtTax->home(false);
  QTest::keyClicks(form->edtTax, QStringLiteral("1"));
  EXPECT_EQ(form->edtTax->text(), QStringLiteral("17,12345"));
  form->btnOK->click();
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("17,12345 has 5 decimals; the field takes 3")});
  EXPECT_TRUE(form->isVisible());
  EXPECT_DOUBLE_EQ(Drommet()->ReadFloat(QStringLiteral("Tax"), -1), 7.12345);
}

TEST_F(GroupsForms, TheSubGroupWindowBindsItsThreeMajorGroupsOfTwoDigitsEach) {
  TFrmEcrPrgMnt* form = OpenDetail(*subs);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Sub Group"));
  for (int group = 1; group <= 3; ++group) {
    SCOPED_TRACE(group);
    auto* edit = form->findChild<QLineEdit*>(QStringLiteral("edtGroup%1").arg(group));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->maxLength(), 2);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("%1%1%1").arg(group + 3));
    EXPECT_EQ(edit->text(), QStringLiteral("%1%1").arg(group + 3));
  }
  auto* ok = form->findChild<QPushButton*>(QStringLiteral("btnOK"));
  ASSERT_NE(ok, nullptr);
  ok->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Stored("Major Group 1", 1).toInt(), 44);
  EXPECT_EQ(Stored("Major Group 3", 1).toInt(), 66);
}
