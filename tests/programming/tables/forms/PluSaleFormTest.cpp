// The PLU sale list window: items picked from the machine's PLUs with a sale price, kept in
// the list's "List Items" in the format the PLU send reads, the list's two moments, and
// the search in the PLUs.
#include "PickerTyping.h"
#include "PluFormsFixture.h"
#include "ShownDateTimes.h"

#include "platform/sys/TDateTime.h"
#include "programming/tables/forms/TfrmEcrPrgCrs3000PLUSale.h"
#include "programming/tables/plu/SaleListItems.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

namespace {
class PluSale : public PluFormsFixture {
protected:
  PluSale() {
    Store(Plu(), {PluRow(1, 100, QStringLiteral("COFFEE"), 1.25), PluRow(2, 200, QStringLiteral("TEA"), 0.9),
                  PluRow(3, 300, QStringLiteral("ICED TEA"), 2)});
  }
  tEcrPrg& Sale() { return Program("tEcrPrgCrs3000PLUSale"); }
  TfrmEcrPrgCrs3000PLUSale* List() {
    auto* list = Make<TfrmEcrPrgCrs3000PLUSale>(Sale(), Sale().GetDetailFormClass());
    EXPECT_NE(list, nullptr);
    Activate(list);
    return list;
  }
  // Makes the PLU of that grid row the current one, as a click on it does.
  static void PickPlu(TfrmEcrPrgCrs3000PLUSale* list, int row) {
    list->grdPLU->setCurrentIndex(list->grdPLU->model()->index(row, 1));
  }
  static void Add(TfrmEcrPrgCrs3000PLUSale* list, int row, const QString& price) {
    PickPlu(list, row);
    list->edtSalePrice->setText(price);
    list->btnAdd->click();
  }
  QByteArray StoredItems() { return Sale().OpenTable().FieldByName(QStringLiteral("List Items")).AsBytes(); }
};

TEST_F(PluSale, AnItemTakesThePluAndTheSalePriceAsMoneyText) {
  TfrmEcrPrgCrs3000PLUSale* list = List();
  EXPECT_EQ(list->windowTitle(), QStringLiteral("PLU Sale List"));
  PickPlu(list, 0);
  EXPECT_EQ(list->edtRegPrice->text(), QStringLiteral("$1.25"));
  Add(list, 1, QStringLiteral("1.5"));
  EXPECT_EQ(list->Items(), (QList<QStringList>{{"200", "TEA", "$0.90", "$1.50"}}));
  EXPECT_EQ(list->edtSalePrice->text(), QString());
  EXPECT_EQ(list->edtRegPrice->text(), QStringLiteral("$0.90"));
}

TEST_F(PluSale, ThePluTwiceOrAPriceThatIsNoNumberAddsNothing) {
  TfrmEcrPrgCrs3000PLUSale* list = List();
  Add(list, 0, QStringLiteral("1"));
  Add(list, 0, QStringLiteral("2"));
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("This PLU is already in the sale list.")});
  Add(list, 1, QStringLiteral("1,50"));
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("You have not entered a valid sale price.")});
  EXPECT_EQ(list->edtSalePrice->text(), QStringLiteral("1,50"));
  EXPECT_EQ(list->Items(), (QList<QStringList>{{"100", "COFFEE", "$1.25", "$1.00"}}));
}

TEST_F(PluSale, SavedItemsAreWhatThePluSendReads) {
  TfrmEcrPrgCrs3000PLUSale* list = List();
  Add(list, 2, QStringLiteral("1.75"));
  Add(list, 0, QStringLiteral("0.5"));
  Type(list, "edtListNum", QStringLiteral("1"));
  list->btnOK->click();
  EXPECT_EQ(StoredItems(), QByteArray("2\r\n300\r\nICED TEA\r\n$2.00\r\n$1.75\r\n100\r\nCOFFEE\r\n$1.25\r\n$0.50\r\n"));
  const QList<SaleListItem> read = SaleListItems::Read(StoredItems());
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(read[0].saleCents, 175);
  EXPECT_EQ(read[1].pluCode, 100);
}

// Under a comma the prices show with it, as the PLU grid beside them does, and the sale
// price is typed with it; a point typed there is no price. The list keeps its own form, and
// a list opened and saved again keeps its lines.
TEST_F(PluSale, PricesShowAndAreTypedWithTheUsersDecimalSeparator) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  Store(Sale(), {{{"List Num", 4}, {"List Items", QByteArray("1\r\n300\r\nICED TEA\r\n$2.00\r\n$1.75\r\n")}}});
  TfrmEcrPrgCrs3000PLUSale* list = List();
  EXPECT_EQ(list->Items(), (QList<QStringList>{{"300", "ICED TEA", "$2,00", "$1,75"}}));
  PickPlu(list, 0);
  EXPECT_EQ(list->edtRegPrice->text(), QStringLiteral("$1,25"));
  const int price = list->PluTable()->FieldByName(QStringLiteral("PriceHalo")).Index();
  EXPECT_EQ(list->grdPLU->model()->index(0, price).data().toString(), QStringLiteral("1,25")); // the grid beside
  list->edtSalePrice->setFocus();
  QTest::keyClicks(list->edtSalePrice, QStringLiteral("0,5"));
  list->btnAdd->click();
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join(QLatin1Char('|')).toStdString();
  PickPlu(list, 1);
  QTest::keyClicks(list->edtSalePrice, QStringLiteral("0.5"));
  list->btnAdd->click();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("You have not entered a valid sale price.")});
  EXPECT_EQ(list->Items(), (QList<QStringList>{{"300", "ICED TEA", "$2,00", "$1,75"}, {"100", "COFFEE", "$1,25", "$0,50"}}));
  list->btnOK->click();
  EXPECT_EQ(StoredItems(), QByteArray("2\r\n300\r\nICED TEA\r\n$2.00\r\n$1.75\r\n100\r\nCOFFEE\r\n$1.25\r\n$0.50\r\n"));
}

// The widest sale price goes into the list whole, its sign and every digit; typing stops
// at its width.
TEST_F(PluSale, TheWidestSalePriceIsKeptWhole) {
  TfrmEcrPrgCrs3000PLUSale* list = List();
  PickPlu(list, 0);
  list->edtSalePrice->setFocus();
  QTest::keyClicks(list->edtSalePrice, QStringLiteral("-99999.991"));
  EXPECT_EQ(list->edtSalePrice->text(), QStringLiteral("-99999.99"));
  list->btnAdd->click();
  EXPECT_EQ(list->Items(), (QList<QStringList>{{"100", "COFFEE", "$1.25", "$-99999.99"}}));
  Type(list, "edtListNum", QStringLiteral("1"));
  list->btnOK->click();
  EXPECT_EQ(StoredItems(), QByteArray("1\r\n100\r\nCOFFEE\r\n$1.25\r\n$-99999.99\r\n"));
}

// The sale price takes its cents and no more decimals, under the user's separator: the
// list keeps the very price typed, which the PLU send writes, never one rounded from it.
TEST_F(PluSale, TheSalePriceTakesItsCentsAndNoMoreDecimals) {
  const struct {
    QLocale locale;
    const char* typed;
    const char* held;
    const char* regular; // the PLU's price, in the list's grid
    const char* shown;
    qint64 cents; // kept in the list
  } cases[] = {{QLocale(QLocale::German, QLocale::Germany), "2,239", "2,23", "$1,25", "$2,23", 223},
               {QLocale(QLocale::English, QLocale::UnitedStates), "2.239", "2.23", "$1.25", "$2.23", 223},
               {QLocale(QLocale::English, QLocale::UnitedStates), "-0.995", "-0.99", "$1.25", "$-0.99", -99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const ScopedProgramRegion region(c.locale);
    TfrmEcrPrgCrs3000PLUSale* list = List();
    PickPlu(list, 0);
    list->edtSalePrice->setFocus();
    QTest::keyClicks(list->edtSalePrice, QLatin1String(c.typed));
    EXPECT_EQ(list->edtSalePrice->text(), QLatin1String(c.held));
    list->btnAdd->click();
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(list->Items(), (QList<QStringList>{{"100", "COFFEE", c.regular, c.shown}}));
    Type(list, "edtListNum", QStringLiteral("1"));
    list->btnOK->click();
    const QList<SaleListItem> read = SaleListItems::Read(StoredItems());
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].saleCents, c.cents);
    forms.clear();
    source.reset();
    Sale().OpenTable().EmptyTable();
    Sale().CloseTable();
  }
}

TEST_F(PluSale, RemovingTheOnlyItemLeavesOneEmptyRowAndStoresNoItems) {
  TfrmEcrPrgCrs3000PLUSale* list = List();
  Add(list, 0, QStringLiteral("1"));
  list->btnRemove->click(); // nothing selected
  EXPECT_EQ(list->Items().size(), 1);
  list->grdItems->selectRow(0);
  list->btnRemove->click();
  EXPECT_EQ(list->grdItems->rowCount(), 1);
  EXPECT_TRUE(list->Items().isEmpty());
  Type(list, "edtListNum", QStringLiteral("1"));
  list->btnOK->click();
  EXPECT_EQ(StoredItems(), QByteArray("0\r\n"));
}

TEST_F(PluSale, RemovingAnItemMovesTheOnesBelowItUp) {
  TfrmEcrPrgCrs3000PLUSale* list = List();
  Add(list, 0, QStringLiteral("1"));
  Add(list, 1, QStringLiteral("2"));
  Add(list, 2, QStringLiteral("3"));
  list->grdItems->selectRow(1);
  list->btnRemove->click();
  EXPECT_EQ(list->Items(), (QList<QStringList>{{"100", "COFFEE", "$1.25", "$1.00"}, {"300", "ICED TEA", "$2.00", "$3.00"}}));
}

TEST_F(PluSale, AListOpensWithItsItemsInTheOrderTheyWereAddedAndItsMoments) {
  Store(Sale(), {{{"List Num", 4},
                  {"List Name", "SUMMER"},
                  {"List Begin Date", TDateTime::FromQDateTime(QDateTime(QDate(2026, 3, 2), QTime(14, 30))).Days()},
                  {"List End Date", TDateTime::FromQDateTime(QDateTime(QDate(2026, 3, 9), QTime(23, 59))).Days()},
                  {"List Items", QByteArray("3\r\n300\r\nICED TEA\r\n$2.00\r\n$1.75\r\n100\r\nCOFFEE\r\n$1.25\r\n$1.00\r\n"
                                            "200\r\nTEA\r\n$0.90\r\n$0.50\r\n")}}});
  TfrmEcrPrgCrs3000PLUSale* list = List();
  EXPECT_EQ(list->Items(), (QList<QStringList>{{"300", "ICED TEA", "$2.00", "$1.75"},
                                               {"100", "COFFEE", "$1.25", "$1.00"},
                                               {"200", "TEA", "$0.90", "$0.50"}}));
  EXPECT_EQ(list->dtpBegin->date(), QDate(2026, 3, 2));
  EXPECT_EQ(list->dtpBeginTime->time(), QTime(14, 30));
  EXPECT_EQ(list->dtpEnd->date(), QDate(2026, 3, 9));
  EXPECT_EQ(list->findChild<QLineEdit*>(QStringLiteral("edtListName"))->text(), QStringLiteral("SUMMER"));
}

TEST_F(PluSale, AListBeginsAtTheDateOfOnePickerAndTheTimeOfTheOther) {
  TfrmEcrPrgCrs3000PLUSale* list = List();
  Type(list, "edtListNum", QStringLiteral("1"));
  list->dtpBegin->setDate(QDate(2026, 3, 2));
  list->dtpBeginTime->setTime(QTime(14, 30));
  list->dtpEnd->setDate(QDate(2026, 3, 5));
  list->dtpEndTime->setTime(QTime(9, 15));
  list->btnOK->click();
  TTable& table = Sale().OpenTable();
  EXPECT_EQ(table.FieldByName(QStringLiteral("List Begin Date")).AsDateTime().ToQDateTime(), QDateTime(QDate(2026, 3, 2), QTime(14, 30)));
  EXPECT_EQ(table.FieldByName(QStringLiteral("List End Date")).AsDateTime().ToQDateTime(), QDateTime(QDate(2026, 3, 5), QTime(9, 15)));
}

// Under the user's locale, as the program's start loads it, the moments show and are typed
// in the user's short date and long time.
TEST_F(PluSale, TheMomentsShowAndAreTypedInTheUsersForms) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  Store(Sale(), {{{"List Num", 4},
                  {"List Name", "SUMMER"},
                  {"List Begin Date", TDateTime::FromQDateTime(QDateTime(QDate(2026, 3, 2), QTime(14, 30))).Days()},
                  {"List End Date", TDateTime::FromQDateTime(QDateTime(QDate(2026, 3, 9), QTime(9, 5))).Days()}}});
  TfrmEcrPrgCrs3000PLUSale* list = List();
  EXPECT_EQ(list->dtpBegin->text(), QStringLiteral("02.03.2026"));
  EXPECT_EQ(list->dtpBeginTime->text(), QStringLiteral("14:30:00"));
  EXPECT_EQ(list->dtpEnd->text(), QStringLiteral("09.03.2026"));
  EXPECT_EQ(list->dtpEndTime->text(), QStringLiteral("09:05:00"));
  ASSERT_TRUE(TypeIntoPicker(*list->dtpEnd, QStringLiteral("01.04.2026")));
  ASSERT_TRUE(TypeIntoPicker(*list->dtpEndTime, QStringLiteral("23:59:00")));
  list->btnOK->click();
  TTable& table = Sale().OpenTable();
  EXPECT_EQ(table.FieldByName(QStringLiteral("List End Date")).AsDateTime().ToQDateTime(),
            QDateTime(QDate(2026, 4, 1), QTime(23, 59)));
}

TEST_F(PluSale, TheListNameTakesNoMoreThanItsFieldKeeps) {
  TfrmEcrPrgCrs3000PLUSale* list = List();
  Type(list, "edtListName", QStringLiteral("A NAME OF TWENTY-FIVE CHS"));
  EXPECT_EQ(list->findChild<QLineEdit*>(QStringLiteral("edtListName"))->maxLength(), 20);
  EXPECT_EQ(Field("List Name").toString(), QStringLiteral("A NAME OF TWENTY-FIV"));
}

// The PLUs to pick from show their code, descriptor and price under the PLU table's titles:
// its display label where it gives one, else the field's name.
TEST_F(PluSale, ThePlusShowUnderThePluTablesTitles) {
  TfrmEcrPrgCrs3000PLUSale* list = List();
  const QAbstractItemModel* plus = list->grdPLU->model();
  QStringList shown;
  for (int column = 0; column < plus->columnCount(); ++column)
    if (!list->grdPLU->isColumnHidden(column)) shown << plus->headerData(column, Qt::Horizontal).toString();
  EXPECT_EQ(shown, (QStringList{"Plu Code", "Descriptor", "PriceHalo"}));
}

TEST_F(PluSale, FindFirstAndNextSearchTheChosenFieldIgnoringCase) {
  TfrmEcrPrgCrs3000PLUSale* list = List();
  const QList<QRadioButton*> choices = list->rgpSearchBy->findChildren<QRadioButton*>();
  const auto descriptor = std::find_if(choices.begin(), choices.end(), [](QRadioButton* b) { return b->text() == "Descriptor"; });
  ASSERT_NE(descriptor, choices.end());
  (*descriptor)->setChecked(true);
  list->edtSearchValue->setText(QStringLiteral("tea"));
  list->btnSearch->click();
  EXPECT_EQ(list->PluTable()->FieldByName(QStringLiteral("PluCode")).AsInteger(), 200);
  EXPECT_EQ(list->grdPLU->currentIndex().row(), 1);
  list->btnSearchNext->click();
  EXPECT_EQ(list->PluTable()->FieldByName(QStringLiteral("PluCode")).AsInteger(), 300);
  EXPECT_TRUE(Shown().isEmpty());
  list->btnSearchNext->click();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Item not found")});
  list->edtSearchValue->clear();
  list->btnSearch->click();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Searching value is blank")});
}
} // namespace

// A list's count is taken only within the register's PLU places and the items its lines
// hold: a damaged count shows the items there are, not thousands of empty rows.
TEST_F(PluSale, AListShowsNoMoreRowsThanItsLinesAndTheRegisterHold) {
  const QByteArray twoItems("300\r\nICED TEA\r\n$2.00\r\n$1.75\r\n100\r\nCOFFEE\r\n$1.25\r\n$1.00\r\n");
  const QList<QStringList> both{{"300", "ICED TEA", "$2.00", "$1.75"}, {"100", "COFFEE", "$1.25", "$1.00"}};
  const struct {
    const char* count;
    int rows;
  } cases[] = {{"2", 2}, {"20000", 2}, {"2000000000", 2}, {"99999999999", 2}, {"1", 1}, {"-3", 1}, {"x", 1}};
  Store(Sale(), {{{"List Num", 4}}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    forms.clear();
    source.reset();
    TTable& table = Sale().OpenTable();
    table.First();
    table.Edit();
    table.FieldByName(QStringLiteral("List Items")).SetAsBytes(QByteArray(c.count) + "\r\n" + twoItems);
    table.Post();
    TfrmEcrPrgCrs3000PLUSale* list = List();
    EXPECT_EQ(list->grdItems->rowCount(), c.rows);
    EXPECT_EQ(list->Items(), c.rows == 2 ? both : QByteArray(c.count) == "1" ? both.mid(0, 1) : QList<QStringList>());
  }
  // A list of as many items as the register has places opens whole; one more is not taken.
  const int most = SaleListItems::MostItems();
  EXPECT_EQ(most, 10200);
  QByteArray items;
  for (int item = 1; item <= most + 1; ++item) items += QByteArray::number(item) + "\r\nX\r\n$1.00\r\n$0.50\r\n";
  EXPECT_EQ(SaleListItems::ShownCount(SaleListItems::Lines(QByteArray::number(most) + "\r\n" + items)), most);
  EXPECT_EQ(SaleListItems::ShownCount(SaleListItems::Lines(QByteArray::number(most + 1) + "\r\n" + items)), most);
}
