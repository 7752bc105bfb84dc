/*
 * Defines register program 15, four 166-byte tax records in one block, and carries their break
 * lists through TaxBreaks. The base class moves the fixed BCD columns. The 72 break fields and
 * "Flag" are local columns, and the list bytes are an unused range. So DecodeRecord and
 * EncodeRecord call the base first and then read or write the 74 entries from the record's start.
 * FieldRules bind breaks and "Flag" to what the send holds. TypingRules add the amount maxima.
 */
#include "programming/tables/tax/tEcrPrgCrs3000TaxTable.h"

#include "crs3000/Crs3000ClassDef.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/tax/TaxBreakList.h"

#include <limits>

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TaxTable, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
// The names of the break fields, kept for the life of the program: a column names its
// field by a character pointer.
const QList<QByteArray>& BreakNames() {
  // Built once on first use and kept for the program's life. Each column holds only the character
  // pointer of its name, so the byte arrays must outlive every definition built from them.
  static const QList<QByteArray> names = [] {
    QList<QByteArray> list;
    for (int i = 1; i <= TaxBreaks::kCount; ++i) list << tEcrPrgCrs3000TaxTable::BreakField(i).toLatin1();
    return list;
  }();
  return names;
}

std::vector<EcrColumn> Columns() {
  // The register columns run contiguously from record byte 0 to 17: Type at 0, then 3, 3, 3, 2, 3
  // and 3 bytes. The break list therefore starts at byte 18, TaxBreaks::kOffset.
  std::vector<EcrColumn> c{Local("Number", TFieldType::Short),
                           Bcd("Type", TFieldType::Short, 0, 1),
                           SignedBcd("Max Non-Tax Amt", TFieldType::Number, 1, 3, 100),
                           SignedBcd("Tax Percent", TFieldType::Number, 4, 3, 1000),
                           // Five digits: more than a small integer holds.
                           SignedBcd("Tax Calc First Num", TFieldType::Long, 7, 3),
                           SignedBcd("Tax Calc Second Num", TFieldType::Long, 10, 2),
                           SignedBcd("Max Non Tax", TFieldType::Number, 12, 3, 100),
                           SignedBcd("First Tax", TFieldType::Number, 15, 3, 100)};
  // Local columns are not part of the transfer. Their values come only from TaxBreaks::Decode and
  // go out only through TaxBreaks::Encode.
  for (const QByteArray& name : BreakNames()) c.push_back(Local(name.constData(), TFieldType::Long));
  c.push_back(Local("Flag", TFieldType::Short));
  // 2 × 74 = 148 bytes from byte 18 ends at 166, the record size in the layout. This keeps the
  // base class from writing those bytes as a field.
  c.push_back(Unused(TaxBreaks::kOffset, 2 * TaxBreaks::kEntries));
  return c;
}
} // namespace

QString tEcrPrgCrs3000TaxTable::BreakField(int number) {
  // Pads to two digits with zeros, so 7 gives "Break 07" and 72 gives "Break 72". This keeps the
  // names in the same order as the columns.
  return QStringLiteral("Break %1").arg(number, 2, 10, QLatin1Char('0'));
}

const PrgTableDef& tEcrPrgCrs3000TaxTable::Definition() const {
  static const PrgTableDef def{
      .code = 15,
      .name = "Tax Tables",
      .tableName = "EcrPrgCrs3000TaxTable",
      .recordsPerBlock = 4,
      .lastBlock = 1,
      .initialRows = 4,
      .heldRecords = 4,
      .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000TaxTableFm", "TFrmEcrPrgCrs3000TaxTableQr"},
      .fixedSlots = true,
      .numberField = "Number",
      .layout = EcrLayout{{166}, Columns()},
      .indexes = {PrgTableIndexes::Primary("Number")},
  };
  return def;
}

// The register's maxima of the amounts and the rate; a negative value is not refused here.
QList<PrgRangeRule> tEcrPrgCrs3000TaxTable::TypingRules() const {
  // Only the maximum limits a value, since the minimum is the lowest qint64. The limit is in
  // stored units, so 9999 with 2 decimals is 99.99.
  const auto max = [](const char* field, qint64 limit, int decimals, const char* message) {
    return PrgRangeRule{.field = QString::fromLatin1(field),
                        .max = limit,
                        .min = std::numeric_limits<qint64>::min(),
                        .message = QString::fromLatin1(message),
                        .decimals = decimals};
  };
  QList<PrgRangeRule> rules{max("Max Non-Tax Amt", 9999, 2, "Max Value is 99.99"),
                            max("Tax Percent", 99999, 3, "Max Value is 99.999"),
                            max("Max Non Tax", 9999, 2, "Max Value is 99.99"), max("First Tax", 9999, 2, "Max Value is 99.99")};
  // A break typed holds digits: the register's bytes with a nibble above 9 are only kept.
  for (int number = 1; number <= TaxBreaks::kCount; ++number) {
    // A copy of the send rule. FieldRules keeps the original, so received bytes with a nibble
    // above 9 still pass there.
    PrgRangeRule typed = TaxBreaks::BreakRule(number);
    typed.oddWidth = 0;
    rules << typed;
  }
  return rules;
}

QList<PrgRangeRule> tEcrPrgCrs3000TaxTable::FieldRules() const {
  QList<PrgRangeRule> rules;
  for (int number = 1; number <= TaxBreaks::kCount; ++number) rules << TaxBreaks::BreakRule(number);
  // 72 break rules and then the "Flag" rule, 73 in all.
  return rules << TaxBreaks::FlagRule();
}

void tEcrPrgCrs3000TaxTable::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  const int start = position; // the base moves the position past the record
  tEcrPrgCrs3000Table::DecodeRecord(table, buffer, recordIndex, position);
  // Uses the position saved before the base call, because the base has already moved past the
  // record. Decode finds the list at the record's start.
  const TaxBreaks list = TaxBreaks::Decode(*this, buffer, start);
  // Decode always yields kCount values, zero after the last break, so every break field is set.
  for (int i = 0; i < TaxBreaks::kCount; ++i) table.FieldByName(BreakField(i + 1)).SetAsInteger(list.breaks[i]);
  table.FieldByName(QStringLiteral("Flag")).SetAsInteger(list.flag);
}

void tEcrPrgCrs3000TaxTable::EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) {
  const int start = position;
  // The base writes the fixed columns and advances the position. The unused list range is then
  // filled by Encode at the saved start.
  tEcrPrgCrs3000Table::EncodeRecord(table, buffer, recordIndex, position);
  TaxBreaks list;
  list.flag = int(table.FieldByName(QStringLiteral("Flag")).AsInteger());
  // Appends in field order to the empty list, giving exactly kCount values as Encode expects.
  for (int i = 1; i <= TaxBreaks::kCount; ++i) list.breaks << table.FieldByName(BreakField(i)).AsInteger();
  try {
    list.Encode(*this, buffer, start);
  } catch (const EFieldEncode& e) {
    // Rethrows with the table's name and row number, e.g. Table "…", Number 2: and the original
    // message, so the failing one of the four tables is named.
    throw EFieldEncode(QStringLiteral("Table \"%1\", Number %2: %3")
                           .arg(GetTableName(), table.FieldByName(QStringLiteral("Number")).AsString(), e.Message()));
  }
}
