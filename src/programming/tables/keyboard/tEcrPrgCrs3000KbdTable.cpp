/*
 * Maps the keyboard program between the register's single block of 3-byte records and the local
 * keyboard table. On send, EncodeBlock waits for the first block; EncodeKeys clears all 600 places
 * and writes each row at its KeyPlace through EncodeRecord, which adds the FF mark of a function
 * key after the base class has encoded the value. On receive, DecodeBlock refuses a later block
 * that carries records, and DecodeRecord lets each record's first byte choose its form, then sets
 * the level and key number from the record index and resets the look. PreFillTable, FieldRules and
 * the two refusal checks keep rows on the keyboard's 5 x 120 places and within its function
 * numbers.
 */
#include "programming/tables/keyboard/tEcrPrgCrs3000KbdTable.h"

#include "model/ERecMismatch.h"
#include "model/OddBcdField.h"
#include "platform/engine/TTable.h"
#include "programming/tables/keyboard/KbdKeyColours.h"
#include "programming/tables/keyboard/KbdPreFill.h"
#include "programming/tables/functionkeys/FunctionKeyCatalogue.h"

#include <algorithm>
#include <bitset>

TB_DEFINE_ABSTRACT_CLASS(tEcrPrgCrs3000KbdTable, tEcrPrgCrs3000Table)

namespace {
// Layout numbers that pick one of each column's two placements in Columns().
constexpr int kFunctionLayout = 0;
constexpr int kPluLayout = 1;
// Both forms are three bytes, so place p always starts at byte 2 + 3 x p of the block.
constexpr int kRecordSize = 3;
constexpr quint8 kFunctionMark = 0xFF;
constexpr int kFunctionValueIndex = 2; // "Function" among the named columns

QString S(const char* text) { return QString::fromLatin1(text); }

// A field of the local table that neither form of the record carries.
EcrColumn Local(const char* name, TFieldType type, int size = 0) {
  // A local field is marked absent from both record forms, so it never travels.
  return {name, type, size, EcrCoding::Bcd, {kNotInVariant, kNotInVariant}};
}

// The table's fields in their order, and the record's two forms: a function key (FF, then
// the number in two BCD bytes) and a PLU (the number in three).
std::vector<EcrColumn> Columns() {
  using T = TFieldType;
  return {Local("Level", T::Number),
          Local("Key Number", T::Number),
          Local("Function", T::Logical),
          {"Value", T::Long, 0, EcrCoding::Bcd, {{1, 2}, {0, 3}}},
          {nullptr, T::Short, 0, EcrCoding::Reserved, {{0, 1}, kNotInVariant}}, // the function key's FF
          Local("BtnType", T::Long),
          Local("Title", T::Alpha, 50),
          Local("Color", T::Long),
          Local("FontName", T::Alpha, 50),
          Local("FontColor", T::Long),
          Local("FontSize", T::Long),
          Local("FontBold", T::Logical),
          Local("FontItalic", T::Logical),
          Local("FontUnderline", T::Logical),
          Local("FontStrikeOut", T::Logical),
          Local("Picture", T::Blob)};
}

void SetKey(TTable& table, int level, int keyNumber) {
  table.FieldByName(S("Level")).SetAsInteger(level);
  table.FieldByName(S("Key Number")).SetAsInteger(keyNumber);
}
} // namespace

PrgTableDef tEcrPrgCrs3000KbdTable::KeyboardDefinition(const char* name, const char* tableName) {
  return PrgTableDef{
      .code = 2,
      .name = name,
      .tableName = tableName,
      .recordsPerBlock = kKeys,
      .initialRows = kKeys,
      .forms = {"TfrmEcrPrgCrs3000KbdLayout", nullptr, nullptr},
      .countByte = kCountByte,
      .layout = EcrLayout{{kRecordSize, kRecordSize}, Columns()},
      .indexes = {TIndexDef{QString(), {S("Level"), S("Key Number")}, true, true}},
  };
}

int tEcrPrgCrs3000KbdTable::KeyPlace(qint64 level, qint64 keyNumber) {
  if (level < 1 || level > kLevels || keyNumber < 1 || keyNumber > kKeysPerLevel) return -1;
  // Level 2 key 1 gives 120 x 1 + 0 = 120; level 5 key 120 gives 599.
  return int(kKeysPerLevel * (level - 1) + keyNumber - 1);
}

int tEcrPrgCrs3000KbdTable::DecodeVariant(const TEcrBlock& buffer, int position) const {
  CheckSpan(position, kRecordSize);
  // CheckSpan runs first so the record's three bytes lie inside the block before its first byte is
  // read.
  return buffer[size_t(position)] == kFunctionMark ? kFunctionLayout : kPluLayout;
}

int tEcrPrgCrs3000KbdTable::EncodeVariant(const QList<QVariant>& values) const {
  // A missing "Function" value reads as false, so such a row goes out as a PLU.
  return values.value(kFunctionValueIndex).toBool() ? kFunctionLayout : kPluLayout;
}

void tEcrPrgCrs3000KbdTable::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  // The form is read before the base class moves position past the record.
  const bool function = DecodeVariant(buffer, position) == kFunctionLayout;
  tEcrPrgCrs3000Table::DecodeRecord(table, buffer, recordIndex, position);
  // The record index gives the key: index 125 is level 2, key 6.
  SetKey(table, recordIndex / kKeysPerLevel + 1, recordIndex % kKeysPerLevel + 1);
  table.FieldByName(S("Function")).SetAsBoolean(function);
  const qint64 value = table.FieldByName(S("Value")).AsInteger();
  // Every receive resets the look: colour by function range, a white caption, and the font size
  // the program decodes with.
  SetLook(table, KbdKeyColours::Of(function, value), kWhite, KeyFontSizes().decode);
}

void tEcrPrgCrs3000KbdTable::EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) {
  // Kept because the base class moves position past the record.
  const int start = position;
  tEcrPrgCrs3000Table::EncodeRecord(table, buffer, recordIndex, position);
  // The mark is set on the record's first byte after the base class has written the record.
  if (table.FieldByName(S("Function")).AsBoolean()) buffer[size_t(start)] = kFunctionMark;
}

void tEcrPrgCrs3000KbdTable::EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) {
  // A call before the program's first block only advances the count.
  if (blockCount < GetFirstBlk() - 1) {
    ++blockCount;
    return;
  }
  // The whole keyboard goes in the first block.
  if (blockCount >= GetFirstBlk() || table.IsEmpty()) {
    PartBlkLen = blockLength;
    blockLength = 0;
    return;
  }
  int places = 0;
  try {
    EncodeKeys(buffer, table, places);
  } catch (const std::exception& e) {
    // Nothing of the failed block is sent; the message names the table's current record, or 0 when
    // there is none.
    blockLength = 0;
    const int row = table.Active() && !table.Eof() ? table.RecNo() : 0;
    throw EEncodeAborted(QStringLiteral("Got Exception %1 Converting Data for record: %2, Aborting")
                             .arg(ExceptionMessage(e))
                             .arg(row));
  }
  ++blockCount;
  // Bytes 0 and 1 hold the block number and count byte, then 3 bytes per place up to the last
  // place with a row: rows only at level 1 keys 1-10 give 2 + 3 x 10 = 32 bytes.
  buffer[0] = quint8(blockCount);
  buffer[1] = quint8(CountByte(places));
  blockLength = 2 + kRecordSize * places;
}

// Every row at its own place; a place without a row is a free key (zero bytes). The
// block reaches as far as the last place that has a row.
void tEcrPrgCrs3000KbdTable::EncodeKeys(TEcrBlock& buffer, TTable& table, int& places) {
  // Clears all 600 records after the two header bytes before any row is written.
  std::fill_n(buffer.begin() + 2, kRecordSize * kKeys, quint8(0));
  // Marks each place as written, so two rows for the same key stop the send rather than one
  // overwriting the other.
  std::bitset<kKeys> taken;
  for (table.First(); !table.Eof(); table.Next()) {
    const TField& level = table.FieldByName(S("Level"));
    const TField& key = table.FieldByName(S("Key Number"));
    CheckRegisterRules(table); // a key off the keyboard with its field's reason, as an import gives it
    const int place = KeyPlace(level.AsInteger(), key.AsInteger());
    if (place < 0 || taken.test(size_t(place)))
      throw EEncodeAborted(QStringLiteral("\"Level\" %1, \"Key Number\" %2 has no place of its own in the register")
                               .arg(level.AsString(), key.AsString()));
    taken.set(size_t(place));
    int position = 2 + kRecordSize * place;
    EncodeRecord(table, buffer, place, position);
    // Rows need not fill their places in order, so places keeps the highest place written plus
    // one.
    places = std::max(places, place + 1);
  }
}

void tEcrPrgCrs3000KbdTable::DecodeBlock(TTable& table, const TEcrBlock& buffer) {
  // A later block would number its keys from level 1 key 1 again: the register's keyboard
  // is one block, and a second one with keys in it is refused rather than mixed in.
  if (BlkCount > GetFirstBlk()) {
    // Records are counted in the later block's length past its rest size; an empty later block is
    // accepted and ignored.
    if (CountRecords(BlkLen - GetBlkRestSize(), GetPrgRecSize(), GetMaxRecsInBlk()) > 0)
      throw ERecMismatch(
          QStringLiteral("Block Count Mismatch, got: %1  expecting: %2").arg(BlkCount).arg(GetFirstBlk()));
    return;
  }
  tEcrPrgCrs3000Table::DecodeBlock(table, buffer);
}

// Every level gets the same 120 keys: the function keys from KbdPreFill, PLU 0 elsewhere, all grey
// with a black caption.
void tEcrPrgCrs3000KbdTable::PreFillTable(TTable& table) {
  for (int level = 1; level <= kLevels; ++level) {
    for (int key = 1; key <= kKeysPerLevel; ++key) {
      const std::optional<int> function = KbdPreFill::FunctionAt(key);
      table.Append();
      SetKey(table, level, key);
      table.FieldByName(S("Function")).SetAsBoolean(function.has_value());
      table.FieldByName(S("Value")).SetAsInteger(function.value_or(0));
      SetLook(table, kGrey, kBlack, KeyFontSizes().preFill);
      table.Post();
    }
  }
}

QList<PrgRangeRule> tEcrPrgCrs3000KbdTable::FieldRules() const {
  return {{S("Level"), kLevels, 1}, {S("Key Number"), kKeysPerLevel, 1}};
}

QString tEcrPrgCrs3000KbdTable::RowRefusal(TTable& table) const {
  if (!table.FieldByName(S("Function")).AsBoolean()) return {};
  const TField& value = table.FieldByName(S("Value"));
  const qint64 function = value.AsInteger();
  // A null value passes, as do FF FF (65535) and 0 to 9999; PLU rows are not checked here.
  if (value.IsNull() || function == kFunctionNone || (function >= 0 && function <= kLargestFunction)) return {};
  // The register's two bytes with a digit nibble above 9 go back as they came.
  if (OddBcdField::Holds(function, 2, false)) return {};
  return QStringLiteral("Field \"Value\": Max Value is %1").arg(kLargestFunction);
}

QString tEcrPrgCrs3000KbdTable::TypedRowRefusal(TTable& table) const {
  if (!table.FieldByName(S("Function")).AsBoolean()) return {};
  const TField& value = table.FieldByName(S("Value"));
  const qint64 function = value.AsInteger();
  // The range is checked first, so ByNumber only gets numbers from 0 to kKeyCount - 1.
  const bool listed = function >= 0 && function < FunctionKeyCatalogue::kKeyCount && FunctionKeyCatalogue::ByNumber(int(function));
  if (value.IsNull() || function == kFunctionNone || listed) return {};
  return QStringLiteral("Field \"Value\": %1 is no function key of the catalogue").arg(function);
}

void tEcrPrgCrs3000KbdTable::SetLook(TTable& table, qint64 colour, qint64 fontColour, int fontSize) {
  table.FieldByName(S("BtnType")).SetAsInteger(0);
  table.FieldByName(S("Title")).Clear();
  table.FieldByName(S("Color")).SetAsInteger(colour);
  table.FieldByName(S("FontName")).SetAsString(S(kFontName));
  table.FieldByName(S("FontColor")).SetAsInteger(fontColour);
  table.FieldByName(S("FontSize")).SetAsInteger(fontSize);
  for (const char* style : {"FontBold", "FontItalic", "FontUnderline", "FontStrikeOut"})
    table.FieldByName(S(style)).SetAsBoolean(false);
  table.FieldByName(S("Picture")).Clear();
}
