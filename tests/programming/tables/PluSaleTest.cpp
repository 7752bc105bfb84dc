// Sale lists: while a list is active (its first moment <= now <= its last), a PLU send
// carries the list's sale price in place of the PLU's own; the local price stays. The
// clock is the fixture's fake clock.
#include "PluFixture.h"

#include "model/EConvertError.h"
#include "programming/tables/plu/SaleListItems.h"

namespace {
const QDateTime kBegin(QDate(2026, 3, 4), QTime(9, 0));
const QDateTime kEnd(QDate(2026, 3, 4), QTime(17, 30));

class PluSale : public PluFixture {
protected:
  PluSale() { Store(Plu(), {{{"Memory Number", 1}, {"PluCode", 123456}, {"PriceHalo", 12.34}}}); }
  void AddList(int number, const QDateTime& begin, const QDateTime& end, const QByteArray& items) {
    Store(Sale(), {{{"List Num", number},
                    {"List Name", QStringLiteral("LIST %1").arg(number)},
                    {"List Begin Date", begin},
                    {"List End Date", end},
                    {"List Items", items}}});
  }
  static QByteArray Items(const QList<SaleListItem>& items) { return SaleListItems::Write(items); }
  // The price bytes of the PLU's record in a send at that moment.
  QByteArray PriceSentAt(const QDateTime& now) {
    clock.SetNow(now);
    return Send(Plu()).value(0).mid(2 + 16, 4).toHex(' ');
  }
  static QByteArray Price(const char* hex) { return QByteArray::fromHex(hex).toHex(' '); }
};

const SaleListItem kCoffee{123456, "COFFEE      ", 1234, 999};
} // namespace

TEST_F(PluSale, AnActiveListChangesOnlyTheSentPriceFromItsFirstToItsLastMinute) {
  AddList(1, kBegin, kEnd, Items({{5, "OTHER", 100, 50}, kCoffee}));
  EXPECT_EQ(PriceSentAt(kBegin.addSecs(-60)), Price("0001234C"));
  EXPECT_EQ(PriceSentAt(kBegin), Price("0000999C"));
  EXPECT_EQ(PriceSentAt(kEnd), Price("0000999C"));
  EXPECT_EQ(PriceSentAt(kEnd.addSecs(60)), Price("0001234C"));
  EXPECT_EQ(RowsOf(Plu()).value(0).value("PriceHalo").toDouble(), 12.34);
}

// Two active lists name the PLU: the first in the table decides, whatever its prices.
// Within that list, its last item naming the PLU does.
TEST_F(PluSale, TheFirstActiveListInTableOrderThatNamesThePluWins) {
  AddList(1, kBegin.addDays(1), kEnd.addDays(1), Items({{123456, "", 1234, 1}}));      // not begun
  AddList(2, kBegin.addDays(-1), kEnd.addDays(-1), Items({{123456, "", 1234, 2}}));    // ended
  AddList(3, kBegin, kEnd, QByteArray());                                              // empty
  AddList(4, kBegin, kEnd, Items({{7, "", 1, 1}}));                                    // other PLUs
  AddList(5, kBegin, kEnd, Items({{123456, "", 1234, 500}, {123456, "", 1234, 115}}));
  AddList(6, kBegin, kEnd, Items({{123456, "", 1234, 300}}));
  EXPECT_EQ(PriceSentAt(kBegin.addSecs(3600)), Price("0000115C"));
}

TEST_F(PluSale, AnEmptyListNeverSuppliesAPrice) {
  AddList(1, kBegin, kEnd, QByteArray());
  AddList(2, kBegin, kEnd, Items({}));
  EXPECT_EQ(PriceSentAt(kBegin), Price("0001234C"));
}

// A broken item of the list that prices the PLU stops the send before any block.
TEST_F(PluSale, AnItemWhosePriceDoesNotReadStopsTheSend) {
  struct Case {
    const char* name;
    QByteArray items;
  };
  const Case cases[] = {
      {"a price in another locale's form", QByteArray("1\r\n123456\r\nCOFFEE\r\n$12.34\r\n1,50 \xE2\x82\xAC\r\n")},
      {"no sale price line", QByteArray("1\r\n123456\r\nCOFFEE\r\n$12.34\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Empty(Sale());
    AddList(1, kBegin, kEnd, c.items);
    clock.SetNow(kBegin);
    try {
      Send(Plu());
      ADD_FAILURE() << "sent";
    } catch (const EEncodeAborted& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Got Exception "))) << e.what();
    }
    EXPECT_TRUE(Blocks(dir.filePath(QStringLiteral("send.ecr"))).isEmpty());
  }
}

TEST_F(PluSale, PricesAreWrittenAndReadInOneFormatWhateverTheLocale) {
  const QLocale kept;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(SaleListItems::PriceText(1234), QStringLiteral("$12.34"));
  EXPECT_EQ(SaleListItems::PriceText(-50), QStringLiteral("$-0.50"));
  EXPECT_EQ(SaleListItems::PriceText(123456789), QStringLiteral("$1234567.89"));
  struct Case {
    const char* text;
    qint64 cents;
  };
  const Case cases[] = {{"$12.34", 1234}, {"$-0.50", -50}, {"$1.15", 115}, {"$12.349", 1234}, {"$-12.349", -1234},
                        {"$7", 700},     {"$.5", 50},     {"$ 3.10", 310}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SaleListItems::ReadSalePrice(QString::fromLatin1(c.text)), c.cents);
  }
  for (const char* bad : {"", "$", "$1,50", "$1.2.3", "$abc"})
    EXPECT_THROW(SaleListItems::ReadSalePrice(QString::fromLatin1(bad)), EConvertError) << bad;
  QLocale::setDefault(kept);
}

TEST_F(PluSale, TheItemsComeBackAsTheyWereWritten) {
  const QList<SaleListItem> items{kCoffee, {7, "TEA", 150, -25}};
  const QByteArray blob = SaleListItems::Write(items);
  EXPECT_EQ(blob, QByteArray("2\r\n123456\r\nCOFFEE      \r\n$12.34\r\n$9.99\r\n7\r\nTEA\r\n$1.50\r\n$-0.25\r\n"));
  EXPECT_EQ(SaleListItems::Read(blob), items);
  EXPECT_TRUE(SaleListItems::Read(QByteArray()).isEmpty());
  EXPECT_EQ(SaleListItems::Lines(QByteArray()), QStringList{QStringLiteral("0")});
  EXPECT_THROW(SaleListItems::Read("2\r\n7\r\nTEA\r\n$1.50\r\n$1.00\r\n"), EConvertError);
}

TEST_F(PluSale, AListNameHoldsTwentyCharacters) {
  const std::optional<TTableDef> def = Sale().DescribeTable();
  ASSERT_TRUE(def);
  EXPECT_EQ(def->fields[def->FieldIndex(QStringLiteral("List Name"))].size, 20);
}

// The price field carries seven digits and the sign: a sale price of 100000.00 would go out
// as 0.00. It stops the send, naming the table, the row and the field; 99999.99 goes out.
TEST_F(PluSale, ASalePriceThePriceFieldCannotCarryStopsTheSend) {
  AddList(1, kBegin, kEnd, QByteArray("1\r\n123456\r\nCOFFEE\r\n$12.34\r\n$100000.00\r\n"));
  clock.SetNow(kBegin);
  try {
    Send(Plu());
    ADD_FAILURE() << "sent";
  } catch (const EEncodeAborted& e) {
    const QString message = e.Message();
    EXPECT_TRUE(message.contains(QStringLiteral("\"EcrPrgCrs3000Plu\", Memory Number 1"))) << e.what();
    EXPECT_TRUE(message.contains(QStringLiteral("\"PriceHalo\""))) << e.what();
    EXPECT_TRUE(message.contains(QStringLiteral("PLU 123456"))) << e.what();
  }
  EXPECT_TRUE(Blocks(dir.filePath(QStringLiteral("send.ecr"))).isEmpty());

  Empty(Sale());
  AddList(1, kBegin, kEnd, QByteArray("1\r\n123456\r\nCOFFEE\r\n$12.34\r\n$-99999.99\r\n"));
  EXPECT_EQ(PriceSentAt(kBegin), Price("9999999D"));
}

TEST_F(PluSale, AListHoldsNoPriceThePriceFieldCannotCarry) {
  EXPECT_NO_THROW(SaleListItems::Write({{1, "", 9999999, -9999999}}));
  for (const SaleListItem& item : {SaleListItem{1, "", 10000000, 0}, SaleListItem{1, "", 0, -10000000}}) {
    try {
      SaleListItems::Write({item});
      ADD_FAILURE() << item.regularCents << " " << item.saleCents;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Max Value is 99999.99"));
    }
  }
}
