// For every table coded from its definition: rows at the limits of their fields come back
// from a send and a receive as they were.
#include "TablesFixture.h"

#include "store/streaming/StreamRegistry.h"

namespace {
// One table class by name with the rows to store before its send; an empty list makes the test
// fill the class's own fifty rows instead.
struct Case {
  const char* cls;
  QList<QVariantMap> rows;
};

// A chain row whose sixteen slot fields "Table 01" to "Table 16" hold value + 1 to value + 16, so
// Slots(2, 9983) fills 9984 to 9999.
QVariantMap Slots(int chain, int value) {
  QVariantMap row{{"Chain", chain}};
  for (int k = 1; k <= 16; ++k) row.insert(QStringLiteral("Table %1").arg(k, 2, 10, QLatin1Char('0')), value + k);
  return row;
}

// The register's FF FF, which reads 65535.
QVariantMap LastSlotUnused(int chain) {
  QVariantMap row = Slots(chain, 0);
  row["Table 16"] = 65535;
  return row;
}

QList<Case> Cases() {
  return {
      {"tEcrPrgCrs3000CondChains", {Slots(1, 0), Slots(2, 9983), LastSlotUnused(3)}},
      {"tEcrPrgCrs3000DiscCat", {{{"Number", 1}, {"Description", "<ABC> 12 xyz"}}, {{"Number", 2}, {"Description", "000000000000"}}}},
      {"tEcrPrgCrs3000DrwrAssign", {{{"Number", 1}, {"Drawer", 0}}, {{"Number", 2}, {"Drawer", 99}}}},
      {"tEcrPrgCrs3000KpgDesc", {{{"Number", 1}, {"Description", "KITCHEN 1   "}}, {{"Number", 2}, {"Description", "BAR >>>>>>>>"}}}},
      {"tEcrPrgCrs3000ProductMix",
       {{{"Number", 1}, {"Descriptor", "MAXIMUM     "}, {"Piece Count/Unit", 99999}, {"Unit Descriptor", "EACH"}},
        {{"Number", 2}, {"Descriptor", "MINIMUM     "}, {"Piece Count/Unit", -99999}, {"Unit Descriptor", "<>  "}}}},
      {"tEcrPrgCrs3000SpItmStk",
       {{{"Number", 1}, {"PLU Code", 999999}, {"Stock", -99999}, {"Out", true}},
        {{"Number", 2}, {"PLU Code", 0}, {"Stock", 99999}, {"Out", false}}}},
      {"tEcrPrgCrs3000TareTable", {}}, // its fifty rows, changed below
      {"tEcrPrgCrs3000InvtItm",
       {{{"Number", 1}, {"Descriptor", "A           "}, {"FCTR", -99999}, {"Unit Desc", "CASE"}, {"Cost", 999999.999},
         {"Recipe Unit", "OZ  "}, {"Scale", true}, {"Actual Invt", true}},
        {{"Number", 2}, {"Descriptor", "B           "}, {"FCTR", 99999}, {"Unit Desc", "EA  "}, {"Cost", -0.001},
         {"Recipe Unit", "0000"}, {"Scale", false}, {"Actual Invt", false}}}},
  };
}

class RoundTrip : public TablesFixture {};
} // namespace

TEST_F(RoundTrip, RowsAtTheirFieldsLimitsComeBackAsTheyWent) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.cls);
    auto made = tEcrFnct::CreateByClass(ClassByName(QString::fromLatin1(c.cls)), nullptr);
    // A reference dynamic_cast throws std::bad_cast if a listed class is not a tEcrPrg, which
    // stops the loop for every later case too.
    auto& prg = dynamic_cast<tEcrPrg&>(*made);
    QList<QVariantMap> rows = c.rows;
    if (rows.isEmpty()) { // the tare table: its own fifty rows at their limits
      TTable& table = prg.OpenTable();
      for (table.First(); !table.Eof(); table.Next()) {
        table.Edit();
        const int n = table.FieldByName(QStringLiteral("Number")).AsInteger();
        // Odd numbers go near the top and even ones near the bottom, so row 1 gets 99998 and row 2
        // gets -99997.
        table.FieldByName(QStringLiteral("Weight")).SetValue(n % 2 ? 99999 - n : n - 99999);
        table.FieldByName(QStringLiteral("Descriptor")).SetValue(QStringLiteral("TARE%1").arg(n, 4, 10, QLatin1Char('0')));
        table.Post();
      }
      prg.CloseTable();
      // The expected rows are read back after the edits, so they are what the table itself holds
      // rather than what was written.
      rows = RowsOf(prg);
    } else {
      Store(prg, rows);
    }
    QList<QByteArray> data;
    // Receive takes bare records, so mid(2) drops the two header bytes of each block, its number
    // and its record count.
    for (const QByteArray& block : Send(prg)) data.append(block.mid(2));
    ASSERT_FALSE(data.isEmpty());
    Receive(prg, data);
    // Comparing whole lists also checks that the receive adds no row and loses none.
    EXPECT_EQ(RowsOf(prg), rows);
  }
}
