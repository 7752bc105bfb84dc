// A value its field cannot hold stops the whole send before a block is written, with a
// message that names the table, the row and the field: no digit is cut off.
#include "TablesFixture.h"

#include "model/tEcrPrg.h"
#include "programming/tables/tEcrPrgCrs3000DrwrAssign.h"
#include "programming/tables/tEcrPrgCrs3000InvtItm.h"
#include "programming/tables/tEcrPrgCrs3000ProductMix.h"

namespace {
class EncodeRefusal : public TablesFixture {
protected:
  // The message of the refused send; "" when it was sent.
  QString Refusal(tEcrPrg& prg) {
    try {
      Send(prg);
    } catch (const EEncodeAborted& e) {
      return e.Message();
    }
    return QString();
  }
};
} // namespace

TEST_F(EncodeRefusal, APieceCountOfSixDigitsStopsTheSendNamingTableRowAndField) {
  auto prg = tEcrFnct::New<tEcrPrgCrs3000ProductMix>(nullptr);
  QList<QVariantMap> rows;
  for (int n = 1; n <= 120; ++n) rows.append({{"Number", n}, {"Descriptor", "G"}, {"Piece Count/Unit", 1}});
  rows[104]["Piece Count/Unit"] = 123456; // in the second block: the first must not go either
  Store(*prg, rows);
  const QString message = Refusal(*prg);
  EXPECT_TRUE(message.contains(QStringLiteral("\"EcrPrgCrs3000ProductMix\""))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("Number 105"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("\"Piece Count/Unit\""))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("123456"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("record: 105"))) << message.toStdString();
}

TEST_F(EncodeRefusal, TheWidestValuesOfAFieldGoAndOneDigitMoreDoesNot) {
  const struct {
    QVariant cost;
    bool sent;
  } cases[] = {{999999.999, true}, {-999999.999, true}, {1000000, false}, {-1000000, false}, {999999.9995, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cost.toString().toStdString());
    auto prg = tEcrFnct::New<tEcrPrgCrs3000InvtItm>(nullptr);
    Store(*prg, {{{"Number", 1}, {"Cost", c.cost}}});
    const QString message = Refusal(*prg);
    EXPECT_EQ(message.isEmpty(), c.sent) << message.toStdString();
    if (!c.sent) {
      EXPECT_TRUE(message.contains(QStringLiteral("\"Cost\""))) << message.toStdString();
      EXPECT_TRUE(message.contains(QStringLiteral("\"tEcrPrgCrs3000InvtItm\""))) << message.toStdString();
    }
    Empty(*prg);
  }
}

TEST_F(EncodeRefusal, ANegativeDrawerIsRefusedRatherThanSentWithoutItsSign) {
  auto prg = tEcrFnct::New<tEcrPrgCrs3000DrwrAssign>(nullptr);
  Store(*prg, {{{"Number", 1}, {"Drawer", 1}}, {{"Number", 2}, {"Drawer", -1}}});
  const QString message = Refusal(*prg);
  EXPECT_TRUE(message.contains(QStringLiteral("Number 2"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("\"Drawer\""))) << message.toStdString();
}
