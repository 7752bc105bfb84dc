/*
 * Describes program 29's serial-port configuration record for four ROM families, which differ in
 * record size (116, 122 or 124) and in how far the record reaches into the credit and debit
 * fields. The record sits at byte 237 of block 1, behind the three printer tables, which the
 * chain's next class encodes. A field a family's record lacks stays a local column. Decoding
 * zeroes it, Carries reports it absent, and every family but 3.05 lists the debit ports as
 * othersFields.
 */
#include "programming/tables/rs232/tEcrPrgCrs3000RS232Config.h"

#include "crs3000/Crs3000ClassDef.h"
#include "model/ERecMismatch.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/rs232/Rs232OptionTexts.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000RS232Config, tEcrPrgCrs3000Table)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000RS232Config221, tEcrPrgCrs3000RS232Config)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000RS232Config303, tEcrPrgCrs3000RS232Config)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000RS232Config305, tEcrPrgCrs3000RS232Config303)

using namespace PrgTableColumns;

namespace {
constexpr int kPrinterArea = 237; // the three printer tables in front of the record
constexpr int kFrameBytes = 8;

// How far a variant's record reaches: the 2.21 record ends after the scale, the 3.03
// record after the credit card flags, the others carry the credit card numbers too.
enum class Reach { Scale, CreditFlags, Credit, Debit };

// A two-byte port may hold the register's FF FF (65535), more than a short field holds.
EcrColumn Number(const char* name, int offset, int width, bool carried) {
  const TFieldType type = width == 2 ? TFieldType::Long : TFieldType::Short;
  // A field outside the family's record becomes a local column of the same type, so every family's
  // table has the same field names.
  return carried ? Bcd(name, type, offset, width) : Local(name, type);
}
EcrColumn Bit(const char* name, int bit, bool carried) {
  // The five credit flags share byte 116, one bit each: EnableCredit is bit 0 and PrntDtlAtBatch
  // is bit 4.
  return carried ? Flag(name, 116, bit) : Local(name, TFieldType::Logical);
}

std::vector<EcrColumn> Columns(Reach reach) {
  std::vector<EcrColumn> c{Number("Printer Type1", 0, 1, true),   Number("printer Type2", 1, 1, true),
                           Number("printer Type3", 2, 1, true),   Number("Print First Retry", 3, 1, true),
                           Number("Print Back-Up Retry", 4, 1, true), Number("KVS Method", 5, 1, true),
                           Number("KVS Data Port", 6, 2, true),   Number("KVS Back-Up Port", 8, 2, true),
                           Number("Port", 10, 1, true),           Unused(11, 2),
                           Number("Message1Secs", 13, 1, true),   Number("Message2Secs", 14, 1, true),
                           Text("Message1-1", 15, 20),            Text("Message1-2", 35, 20),
                           Text("Message2-1", 55, 20),            Text("Message2-2", 75, 20),
                           Unused(95, 5),                         Number("Scale Port", 100, 1, true)};
  Flags(c, 101, {"ScaleEnable", "ScaleAuto", "ManualEntry"});
  c.push_back(Number("BaseWeight", 102, 1, true));
  c.push_back(Number("Rounding", 103, 1, true));
  c.push_back(Number("Decimal Point for Weight", 104, 1, true));
  c.push_back(Number("Dec Pos on Reports", 105, 1, true));
  c.push_back(Unused(106, 10));
  // Scale reach leaves the flags local. CreditFlags carries the flags but keeps the numbers at 117
  // to 121 local. Credit and Debit carry both.
  const bool flags = reach != Reach::Scale, numbers = reach == Reach::Credit || reach == Reach::Debit;
  const char* const bits[] = {"EnableCredit", "PrntCustCpy", "PrntItmsOnRcpt", "Restaurant", "PrntDtlAtBatch"};
  for (int bit = 0; bit < 5; ++bit) c.push_back(Bit(bits[bit], bit, flags));
  c.push_back(Number("CrdtCrdPort", 117, 2, numbers));
  c.push_back(Number("LogPort", 119, 1, numbers));
  c.push_back(Number("RspTimOut", 120, 1, numbers));
  c.push_back(Number("StlmntCps", 121, 1, numbers));
  // The 3.03 record is 124 bytes long, so its seven bytes from 117 are declared even though the
  // credit numbers stay local.
  if (reach == Reach::CreditFlags) c.push_back(Unused(117, 7)); // sent as zeros
  // Every family keeps the one table of its Program ID, so each declares the debit ports;
  // only the 3.05 record carries them.
  c.push_back(Number("DbtCrdPort", 122, 1, reach == Reach::Debit));
  c.push_back(Number("DbtLogPort", 123, 1, reach == Reach::Debit));
  return c;
}

// The debit ports of the 3.05 record, which the other families' tables keep for it: their
// own lines have the 32 fields before them.
constexpr const char* kDebitPorts[] = {"DbtCrdPort", "DbtLogPort"};

PrgTableDef Rs232(int recordSize, Reach reach, const char* form, const char* next) {
  PrgTableDef def{
      .code = 29,
      .name = "RS232 Config",
      .tableName = "tEcrPrgCrs3000RS232Config",
      .lastBlock = 1,
      .blockOffset = kPrinterArea,
      .restSize = kPrinterArea,
      .initialRows = 1,
      .heldRecords = 1,
      .forms = {form, nullptr, nullptr},
      .nextClass = next,
      .fixedSlots = true,
      .layout = EcrLayout{{recordSize}, Columns(reach)},
  };
  // Only the 3.05 family carries the debit ports itself. Every other family lists them as
  // othersFields.
  if (reach != Reach::Debit) def.othersFields = kDebitPorts;
  return def;
}

const char* const kForm = "TFrmEcrPrgCrs3000Rs232Config";
} // namespace

const PrgTableDef& tEcrPrgCrs3000RS232Config::Definition() const {
  // The next class names the printer tables whose rest size, 122, matches this record's size.
  static const PrgTableDef def = Rs232(122, Reach::Credit, kForm, "tEcrPrgCrs3000PrntrTbl");
  return def;
}

const PrgTableDef& tEcrPrgCrs3000RS232Config221::Definition() const {
  static const PrgTableDef def = Rs232(116, Reach::Scale, kForm, "tEcrPrgCrs3000PrntrTbl221");
  return def;
}

const PrgTableDef& tEcrPrgCrs3000RS232Config303::Definition() const {
  static const PrgTableDef def = Rs232(124, Reach::CreditFlags, kForm, "tEcrPrgCrs3000PrntrTbl303");
  return def;
}

const PrgTableDef& tEcrPrgCrs3000RS232Config305::Definition() const {
  static const PrgTableDef def =
      Rs232(124, Reach::Debit, "TFrmEcrPrgCrs3000Rs232Config305", "tEcrPrgCrs3000PrntrTbl303");
  return def;
}

// Matches names without regard to case and reports whether the column has a place in the current
// layout variant. A nameless column, or a name the layout lacks, is never carried.
bool tEcrPrgCrs3000RS232Config::Carries(const QString& field) const {
  for (const EcrColumn& column : Definition().layout.Columns())
    if (column.name && field.compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0)
      return column.places[size_t(LayoutVariant())].Present();
  return false;
}

void tEcrPrgCrs3000RS232Config::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  // The base decoder fills the carried fields first. The loop then sets each field the variant
  // does not carry to false or 0, so every receive resets them instead of keeping old values.
  tEcrPrgCrs3000Table::DecodeRecord(table, buffer, recordIndex, position);
  const PrgTableDef& def = Definition();
  for (const EcrColumn& column : def.layout.Columns()) {
    if (!column.name || column.places[size_t(LayoutVariant())].Present()) continue;
    // When the definition names a number field, that field is skipped so the row keeps its key.
    if (def.numberField && qstrcmp(column.name, def.numberField) == 0) continue;
    TField& field = table.FieldByName(QLatin1String(column.name));
    if (column.type == TFieldType::Logical) field.SetAsBoolean(false);
    else field.SetAsInteger(0);
  }
}

void tEcrPrgCrs3000RS232Config::DecodeBlock(TTable& table, const TEcrBlock& buffer) {
  // The expected data is records per block times record size, for example 1 × 122 = 122 bytes for
  // the base family.
  const int records = GetMaxRecsInBlk() * GetPrgRecSize();
  // Leaves out the 8 frame bytes and the 237 bytes of printer tables, so a 367-byte block holds
  // 122. Only blocks from the first to the last block are checked.
  const int held = BlkLen - kFrameBytes - GetBlkRestSize();
  if (BlkCount >= GetFirstBlk() && BlkCount <= GetLastBlk() && held != records)
    throw ERecMismatch(QStringLiteral("Block Size Mismatch, got: %1  expecting: %2").arg(held).arg(records));
  tEcrPrgCrs3000Table::DecodeBlock(table, buffer);
}

// Looks up the coded and flag fields' option texts by name. Any other field gets an empty list and
// is shown as stored.
PrgDisplayList tEcrPrgCrs3000RS232Config::FieldTexts(const QString& field) const {
  return Rs232OptionTexts::ListOf(field);
}
