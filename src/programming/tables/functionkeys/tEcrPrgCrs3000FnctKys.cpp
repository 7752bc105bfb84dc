/*
 * Packs and unpacks the function keys program's 27-byte records, choosing one of two layouts for
 * each record by its key type. Decoding takes the type from the record's first byte and encoding
 * takes it from the "KeyType" value; both go through CarriesDescriptor, so a key received without
 * text is sent back without text. After the base decode, a key without a descriptor gets one made
 * up from its number. Before the first block is encoded, CheckKeys walks every row and aborts the
 * send on a key number outside 0-299.
 */
#include "programming/tables/functionkeys/tEcrPrgCrs3000FnctKys.h"

#include "crs3000/Crs3000ClassDef.h"
#include "platform/engine/TTable.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000FnctKys, tEcrPrgCrs3000Table)

namespace {
// The variant indexes the pair of places each Column gives: the first place is used with a
// descriptor, the second without.
enum Variant { kWithDescriptor = 0, kWithoutDescriptor = 1 };
// Position of "KeyType" in the value list, right after "KeyNumber".
constexpr int kKeyTypeValue = 1; // "KeyType" among the named columns
// Key 157 is thus "Table LU 1" and key 181 is "Table LU 25".
constexpr int kFirstLookUpKey = 157;

EcrColumn Column(const char* name, TFieldType type, int size, EcrCoding coding, EcrPlace withText,
                 EcrPlace withoutText, int bit = 0) {
  return {name, type, size, coding, {withText, withoutText}, 1, bit};
}

// Both variants are 27 bytes: type at 0, manager bit in byte 1, Flag1 at 2; then either the
// descriptor in bytes 3-14 and Params bytes 0-11 in bytes 15-26, or all 24 Params bytes in bytes
// 3-26. "KeyNumber" is in neither, since a key's number is its place.
EcrLayout Layout() {
  using T = TFieldType;
  using C = EcrCoding;
  const int size = tEcrPrgCrs3000FnctKys::kRecordSize;
  return EcrLayout{{size, size},
                   {Column("KeyNumber", T::Short, 0, C::Bcd, kNotInVariant, kNotInVariant),
                    Column("KeyType", T::Short, 0, C::Byte, {0, 1}, {0, 1}),
                    Column("Mgr", T::Logical, 0, C::Bit, {1, 1}, {1, 1}, 0),
                    Column("Descriptor", T::Alpha, 12, C::Text, {3, 12}, kNotInVariant),
                    Column("Flag1", T::Short, 0, C::Byte, {2, 1}, {2, 1}),
                    Column("Params", T::Bytes, 24, C::Bytes, {15, 12}, {3, 24})}};
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000FnctKys::Definition() const {
  static const PrgTableDef def{
      .code = 4,
      .name = "Function Keys",
      .tableName = "EcrPrgCrs3000FnctKys",
      .recordsPerBlock = 70,
      .initialRows = kKeyCount,
      .heldRecords = kKeyCount,
      .forms = {"TfrmEcrPrgCrs3000FuncKeysPickList", nullptr, nullptr},
      .numberField = "KeyNumber",
      .firstNumber = 0,
      .layout = Layout(),
      .indexes = {{QStringLiteral("KeyNumber"), {QStringLiteral("KeyNumber")}, true, true}},
  };
  return def;
}

bool tEcrPrgCrs3000FnctKys::CarriesDescriptor(int keyType) {
  // Type 0 is a key no editor has saved, 4 and 10 are patterns without settings, and 11 is the
  // look-up pattern, whose seven 3-byte entries need 21 Params bytes, more than the 12 that travel
  // alongside a descriptor.
  return keyType != 0 && keyType != 4 && keyType != 10 && keyType != 11;
}

QString tEcrPrgCrs3000FnctKys::MadeUpDescriptor(int keyType, int keyNumber) {
  // Key 160 of type 11 gives 160 - 156 = 4, "Table LU 4"; key 10 of type 0 gives "10".
  if (keyType == 11) return QStringLiteral("Table LU %1").arg(keyNumber - (kFirstLookUpKey - 1));
  return QString::number(keyNumber);
}

int tEcrPrgCrs3000FnctKys::DecodeVariant(const TEcrBlock& buffer, int position) const {
  // The position is the record's start, where the key-type byte sits.
  return CarriesDescriptor(buffer.at(size_t(position))) ? kWithDescriptor : kWithoutDescriptor;
}

int tEcrPrgCrs3000FnctKys::EncodeVariant(const QList<QVariant>& values) const {
  // A missing value reads as 0, which counts as a key without a descriptor.
  return CarriesDescriptor(values.value(kKeyTypeValue).toInt()) ? kWithDescriptor : kWithoutDescriptor;
}

void tEcrPrgCrs3000FnctKys::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  // Read before the base decode, which advances the position past the record.
  const int keyType = buffer.at(size_t(position));
  tEcrPrgCrs3000Table::DecodeRecord(table, buffer, recordIndex, position);
  if (CarriesDescriptor(keyType)) return;
  const int keyNumber = table.FieldByName(QStringLiteral("KeyNumber")).AsInteger();
  // Only keys without a descriptor reach this line, because their layout has no Descriptor column
  // to fill it.
  table.FieldByName(QStringLiteral("Descriptor")).SetAsString(MadeUpDescriptor(keyType, keyNumber));
}

void tEcrPrgCrs3000FnctKys::EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) {
  // The counter equals GetFirstBlk() - 1 only before the first block, so the check runs once per
  // send, before any byte is produced.
  if (blockCount == GetFirstBlk() - 1) CheckKeys(table);
  tEcrPrgCrs3000Table::EncodeBlock(buffer, blockCount, blockLength, table);
}

// The register has keys 0 to 299 only. A key without a row goes as the all-zero record, as
// every numbered table's gap does, so no later key moves.
void tEcrPrgCrs3000FnctKys::CheckKeys(TTable& table) {
  TField& number = table.FieldByName(QStringLiteral("KeyNumber"));
  for (table.First(); !table.Eof(); table.Next()) {
    // A null number becomes -1 so that it fails the range test.
    const int key = number.IsNull() ? -1 : number.AsInteger();
    if (key < 0 || key >= kKeyCount)
      throw EEncodeAborted(QStringLiteral("%1 holds a row for key %2, which the register does not have; nothing was sent")
                               .arg(GetPrgName(), number.IsNull() ? QStringLiteral("(none)") : number.AsString()));
  }
  // Rewinds so that the base encode starts from the first row.
  table.First();
}
