/*
 * Builds the window-test program's 17-byte record layout, its table description and its starting
 * rows. DescribeTable puts a short "Number" key ahead of the layout's own fields and adds two
 * indexes, an unnamed one over "Number" and one named "Descriptor". DefineTable copies both lists
 * onto a table, and PreFillTable then appends GetInitRecs() rows to it.
 */
#include "tFormTestPrg.h"

#include "model/EcrLayout.h"
#include "platform/engine/TTable.h"

TB_DEFINE_CLASS(tFormTestPrg, tEcrPrg)

const EcrLayout* tFormTestPrg::RecordLayout() const {
  // The byte spans run end to end and fill the record: the descriptor takes bytes 0 to 11, the
  // price bytes 12 to 15 and the flag byte 16, which matches the 17 returned as the record size.
  static const EcrLayout layout{{17},
                                {
                                    {"Descriptor", TFieldType::Alpha, 12, EcrCoding::Text, {{0, 12}}},
                                    {"Price", TFieldType::Money, 0, EcrCoding::SignedBcd, {{12, 4}}, 100},
                                    {"Active", TFieldType::Logical, 0, EcrCoding::Bit, {{16, 1}}},
                                }};
  return &layout;
}

std::optional<TTableDef> tFormTestPrg::DescribeTable() const {
  TTableDef def{LocalTableName(), {}, {}};
  def.fields = QList<TFieldDef>{{QStringLiteral("Number"), TFieldType::Short}} + RecordLayout()->FieldDefs();
  def.indexes = {{QString(), {QStringLiteral("Number")}, true, true},
                 {QStringLiteral("Descriptor"), {QStringLiteral("Descriptor")}, false, false, true}};
  return def;
}

void tFormTestPrg::DefineTable(TTable& table) {
  table.FieldDefs() = DescribeTable()->fields;
  // DescribeTable builds a fresh description on each call, so this builds it twice, once for the
  // fields and once for the indexes.
  table.IndexDefs() = DescribeTable()->indexes;
}

void tFormTestPrg::PreFillTable(TTable& table) {
  // Names cycle with i % 3 and mix upper and lower case: rows 1 to 3 get Zebra, apple and Abacus,
  // and row 4 gets Zebra again. Row n gets the price 100 * n, so row 2 gets 200. The flag is true
  // where i is even, so rows 1 and 3 are active and row 2 is not.
  const QStringList names{QStringLiteral("Zebra"), QStringLiteral("apple"), QStringLiteral("Abacus")};
  for (int i = 0; i < GetInitRecs(); ++i) {
    table.Append();
    table.FieldByName(QStringLiteral("Number")).SetAsInteger(i + 1);
    table.FieldByName(QStringLiteral("Descriptor")).SetAsString(names.value(i % 3));
    table.FieldByName(QStringLiteral("Price")).SetAsMoney(100 * (i + 1));
    table.FieldByName(QStringLiteral("Active")).SetAsBoolean(i % 2 == 0);
    table.Post();
  }
}
