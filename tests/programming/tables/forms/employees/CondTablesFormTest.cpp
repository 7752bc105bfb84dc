// The condiment table detail window: each PLU number named from the register's PLU table,
// the name following the typing key by key, in the edit typed into only, and the choices
// of the two flags.
#include "EmployeesFormsFixture.h"

#include "programming/framework/forms/TPrgNavButton.h"
#include "programming/tables/forms/employees/TFrmEcrPrgCrs3000CondTablesFm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Gives the memory number and the PLU code the same value, so a name looked up by either of the
// two comes out the same.
QVariantMap Plu(qint64 code, const char* name) {
  return {{"Memory Number", code}, {"PluCode", code}, {"Descriptor", QLatin1String(name)}};
}

// Fills all thirteen "PLU 01" to "PLU 13" fields. QList::value yields 0 past the end of plus, so
// {100} sets PLU 01 to 100 and the other twelve to 0.
QVariantMap CondTable(int number, QList<double> plus, bool done = false, bool mult = false) {
  QVariantMap row{{"Table", number}, {"Count", 2}, {"Done", done}, {"Mult", mult}};
  for (int i = 1; i <= 13; ++i) row.insert(QStringLiteral("PLU %1").arg(i, 2, 10, QLatin1Char('0')), plus.value(i - 1));
  return row;
}

class CondTablesForm : public EmployeesFormsFixture {
protected:
  // Every test here runs on ROM 3.02 with three PLUs: 100 COFFEE, 123456 TEA and 12 WATER. No PLU
  // numbered 555 is stored.
  CondTablesForm() {
    UseRom(QStringLiteral("3.02"));
    Store(Program("tEcrPrgCrs3000PLU"), {Plu(100, "COFFEE"), Plu(123456, "TEA"), Plu(12, "WATER")});
  }
  TFrmEcrPrgCrs3000CondTablesFm* Detail() {
    auto* detail = Make<TFrmEcrPrgCrs3000CondTablesFm>(Program("tEcrPrgCrs3000CondTables"),
                                                        QStringLiteral("TFrmEcrPrgCrs3000CondTablesFm"));
    EXPECT_NE(detail, nullptr);
    Activate(detail);
    return detail;
  }
  // Returns the thirteen description labels in edit order, so one comparison checks every name at
  // once.
  static QStringList Names(TFrmEcrPrgCrs3000CondTablesFm* detail) {
    QStringList names;
    for (QLabel* label : detail->lblDesc) names << label->text();
    return names;
  }
};
} // namespace

// Table 1 holds 100, 555, 0 and 123456. 555 has no PLU row and 0 names nothing, so only labels 1
// and 4 get a name. After Next, table 2 names WATER in its first label, and its fourth PLU, 0,
// names nothing.
TEST_F(CondTablesForm, EachPluIsNamedFromThePluTable) {
  Store(Program("tEcrPrgCrs3000CondTables"), {CondTable(1, {100, 555, 0, 123456}), CondTable(2, {12})});
  TFrmEcrPrgCrs3000CondTablesFm* detail = Detail();
  EXPECT_EQ(detail->windowTitle(), "Condiment Table");
  EXPECT_EQ(Names(detail), (QStringList{"COFFEE", "", "", "TEA", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(detail->findChild<QLabel*>(QStringLiteral("dbtTableNum"))->text(), "1");
  EXPECT_TRUE(detail->lblDesc[0]->font().bold());
  detail->NextButton->click();
  EXPECT_EQ(Names(detail).first(), "WATER");
  EXPECT_EQ(Names(detail)[3], "");
}

// "12" names WATER. Adding "3456" makes 123456, which fits the six-character limit and names TEA,
// while the other labels keep their names. The field stays 0 until OK. Backspace leaves 12345,
// which has no PLU, so the label clears, and OK stores 12345.
TEST_F(CondTablesForm, TheThirteenthEditNamesItsOwnPluAsItIsTyped) {
  Store(Program("tEcrPrgCrs3000CondTables"), {CondTable(1, {100, 0, 12})});
  TFrmEcrPrgCrs3000CondTablesFm* detail = Detail();
  QLineEdit* edit = detail->edtPluNum[12];
  ASSERT_EQ(edit->objectName(), "edtPluNum13");
  EXPECT_EQ(edit->maxLength(), 6);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("12"));
  EXPECT_EQ(detail->lblDesc[12]->text(), "WATER");
  QTest::keyClicks(edit, QStringLiteral("3456"));
  EXPECT_EQ(detail->lblDesc[12]->text(), "TEA");
  EXPECT_EQ(detail->lblDesc[0]->text(), "COFFEE");
  EXPECT_EQ(detail->lblDesc[2]->text(), "WATER");
  EXPECT_EQ(Field("PLU 13").toDouble(), 0.0) << "named before it is stored";
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(detail->lblDesc[12]->text(), "");
  detail->btnOK->click();
  EXPECT_EQ(Field("PLU 13").toDouble(), 12345.0);
}

// "1e2" would read as 100 as a floating number, and "-" alone is no number; neither may name
// COFFEE.
TEST_F(CondTablesForm, TextThatIsNoWholeNumberNamesNothing) {
  Store(Program("tEcrPrgCrs3000CondTables"), {CondTable(1, {100})});
  TFrmEcrPrgCrs3000CondTablesFm* detail = Detail();
  QLineEdit* edit = detail->edtPluNum[0];
  for (const char* text : {"1e2", "-"}) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QLatin1String(text));
    EXPECT_EQ(detail->lblDesc[0]->text(), "") << text;
  }
  // A PLU number is whole: the decimal separator stops its typing, and the name is the one
  // of the number the edit holds, never of the digits after the separator joined to it.
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("100.5"));
  EXPECT_EQ(edit->text(), "100");
  EXPECT_EQ(detail->lblDesc[0]->text(), "COFFEE");
}

// Done true shows "Done " with its trailing space, and Mult false shows "No". Choosing "Not Done"
// and "Yes" then stores Done false and Mult true.
TEST_F(CondTablesForm, TheFlagBoxesOfferTheirTextsAndStoreTheChoice) {
  Store(Program("tEcrPrgCrs3000CondTables"), {CondTable(1, {}, true, false)});
  TFrmEcrPrgCrs3000CondTablesFm* detail = Detail();
  auto* zero = detail->findChild<QComboBox*>(QStringLiteral("cbxZeroEntry"));
  auto* mult = detail->findChild<QComboBox*>(QStringLiteral("cbxMultiplication"));
  EXPECT_EQ(Items(zero), (QStringList{"Done ", "Not Done"}));
  EXPECT_EQ(Items(mult), (QStringList{"No", "Yes"}));
  EXPECT_EQ(zero->currentText(), "Done ");
  EXPECT_EQ(mult->currentText(), "No");
  Choose(zero, QStringLiteral("Not Done"));
  Choose(mult, QStringLiteral("Yes"));
  detail->btnOK->click();
  EXPECT_FALSE(Field("Done").toBool());
  EXPECT_TRUE(Field("Mult").toBool());
}
