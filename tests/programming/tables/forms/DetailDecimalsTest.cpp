// A detail or one-record window's edit of a money, percent or scaled field takes typing up
// to the decimals its field's bytes carry, under the user's decimal separator, and OK stores
// the very value typed, which the send writes.
#include "PluFormsFixture.h"
#include "ShownDateTimes.h"

#include "programming/framework/forms/TFieldBinder.h"

#include <QPushButton>
#include <QTest>

namespace {
using DetailDecimals = PluFormsFixture;
} // namespace

TEST_F(DetailDecimals, TypingStopsAtTheDecimalsTheFieldsBytesCarry) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale american(QLocale::English, QLocale::UnitedStates);
  const struct {
    const char* program;
    bool detail; // the grid's detail window, else the program's own window
    QVariantMap row; // stored first where the table has none
    const char* field;
    QLocale locale;
    const char* typed;
    const char* held;
    double stored;
  } cases[] = {
      {"tEcrPrgCrs3000PLU", true, PluRow(1, 100, QStringLiteral("COFFEE"), 1.5), "PriceHalo", german, "2,239", "2,23", 2.23},
      {"tEcrPrgCrs3000PLU", true, PluRow(1, 100, QStringLiteral("COFFEE"), 1.5), "PriceHalo", american, "2.239", "2.23", 2.23},
      {"tEcrPrgCrs3000Coupon", true, {{"Number", 1}}, "Discount", german, "12,345", "12,34", 12.34},
      {"tEcrPrgCrs3000Coupon", true, {{"Number", 1}}, "Price/Halo", german, "0,999", "0,99", 0.99},
      {"tEcrPrgCrs3000PriceTable", true, {{"Number", 1}}, "Price Level 3", american, "4.5678", "4.56", 4.56},
      {"tEcrPrgCrs3000InvtItm", true, {{"Number", 1}}, "Cost", german, "0,1259", "0,125", 0.125},
      {"tEcrPrgCrs3000TaxTable", true, {}, "Tax Percent", german, "7,1255", "7,125", 7.125},
      {"tEcrPrgCrs3000TaFls", false, {}, "Tip Rptng Prcnt Sales", german, "12,34567", "12,3456", 12.3456},
      {"tEcrPrgCrs3000TaFls", false, {}, "Over Time Factor", american, "1.505", "1.50", 1.5},
      // A whole number takes no separator, and the separator stops its typing.
      {"tEcrPrgCrs3000TareTable", true, {}, "Weight", german, "2,6", "2", 2},
      {"tEcrPrgCrs3000TareTable", true, {}, "Weight", american, "12.75", "12", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.field + " typed " + c.typed);
    const ScopedProgramRegion region(c.locale);
    tEcrPrg& program = Program(c.program);
    if (!c.row.isEmpty() && program.OpenTable().IsEmpty()) Store(program, {c.row});
    program.CloseTable();
    TFrmEcrPrgMnt* form = Make(program, c.detail ? program.GetDetailFormClass() : program.GetMaintFormClass());
    ASSERT_NE(form, nullptr);
    Activate(form);
    auto* edit = qobject_cast<QLineEdit*>(form->Binder().ControlOf(QLatin1String(c.field)));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QLatin1String(c.typed));
    EXPECT_EQ(edit->text(), QLatin1String(c.held));
    form->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(Field(c.field).toDouble(), c.stored);
    forms.clear();
    source.reset();
    program.CloseTable();
  }
}

// A price stored with more decimals than its field carries (before they were held) shows
// whole, and OK without a change keeps it without a word; edited so that it keeps them, it
// is refused with the reason, the row keeping what it held and the window staying open.
TEST_F(DetailDecimals, AStoredValueShowsWholeAndEditedKeepingItsDecimalsIsRefused) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  Store(Plu(), {PluRow(1, 100, QStringLiteral("COFFEE"), 2.239)});
  Plu().CloseTable();
  TFrmEcrPrgMnt* form = Make(Plu(), Plu().GetDetailFormClass());
  ASSERT_NE(form, nullptr);
  Activate(form);
  auto* edit = qobject_cast<QLineEdit*>(form->Binder().ControlOf(QStringLiteral("PriceHalo")));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("2,239"));
  auto* ok = form->findChild<QPushButton*>(QStringLiteral("btnOK"));
  ok->click();
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join(QLatin1Char('\n')).toStdString();
  EXPECT_DOUBLE_EQ(Field("PriceHalo").toDouble(), 2.239);
  Activate(form);
  edit->setFocus();
  edit->home(false);
  QTest::keyClicks(edit, QStringLiteral("3"));
  EXPECT_EQ(edit->text(), QStringLiteral("32,239"));
  ok->click();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("32,239 has 3 decimals; the field takes 2")});
  EXPECT_TRUE(form->isVisible());
  EXPECT_DOUBLE_EQ(Field("PriceHalo").toDouble(), 2.239);
  EXPECT_EQ(edit->text(), QStringLiteral("2,239"));
}
