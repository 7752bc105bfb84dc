/*
 * Implements the tEcrPrgCrs3000 hooks of a program table by reading each constant from the
 * PrgTableDef that Definition() returns, so a subclass needs only that definition. Decoding fills
 * the layout's fields and then the row's register number, worked out from the block ordinal and
 * the record index. Encoding first checks the row against FieldRules and RowRefusal, and wraps any
 * encoder error with the table and row names. WriteBlockFile caches FieldRules in sendRules_ for
 * one send, so CheckRegisterRules computes them once per send instead of once per record. Received
 * BCD times and dates that have a nibble above 9 are noted, not refused.
 */
#include "programming/framework/tEcrPrgCrs3000Table.h"

#include "model/OddBcdField.h"
#include "platform/engine/TTable.h"
#include "store/streaming/StreamRegistry.h"

#include <QScopeGuard>

TB_DEFINE_ABSTRACT_CLASS(tEcrPrgCrs3000Table, tEcrPrgCrs3000)

namespace {
QString Text(const char* text) { return QString::fromLatin1(text); }

// "12 3A"
QString BytesText(const quint8* bytes, int width) {
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), width).toHex(' ').toUpper());
}
} // namespace

int tEcrPrgCrs3000Table::GetPrgCode() const { return Definition().code; }
QString tEcrPrgCrs3000Table::GetPrgName() const { return Text(Definition().name); }
tEcrPrgCapSet tEcrPrgCrs3000Table::GetPrgCapSet() const { return Definition().caps; }

QString tEcrPrgCrs3000Table::GetTableName() const {
  const char* name = Definition().tableName;
  // A definition without a tableName falls back to the class's own name.
  return name ? Text(name) : ClassName();
}

int tEcrPrgCrs3000Table::GetPrgRecSize() const { return Definition().RecordSize(); }
int tEcrPrgCrs3000Table::GetMaxRecsInBlk() const { return Definition().recordsPerBlock; }
int tEcrPrgCrs3000Table::GetFirstBlk() const { return Definition().firstBlock; }
int tEcrPrgCrs3000Table::GetLastBlk() const { return Definition().lastBlock; }
int tEcrPrgCrs3000Table::GetBlkOffset() const { return Definition().blockOffset; }
int tEcrPrgCrs3000Table::GetBlkRestSize() const { return Definition().restSize; }
int tEcrPrgCrs3000Table::GetInitRecs() const { return Definition().initialRows; }

std::optional<qint64> tEcrPrgCrs3000Table::HeldRecords() const {
  const int held = Definition().heldRecords;
  // Zero or a negative count means the definition gives no held count.
  if (held > 0) return held;
  return std::nullopt;
}

QString tEcrPrgCrs3000Table::HeldRecordsName() const {
  const char* name = Definition().heldName;
  return name ? Text(name) : GetPrgName();
}

QString tEcrPrgCrs3000Table::GetMaintFormClass() const { return Text(Definition().forms.maint); }
QString tEcrPrgCrs3000Table::GetDetailFormClass() const { return Text(Definition().forms.detail); }
QString tEcrPrgCrs3000Table::GetPrintFormClass() const { return Text(Definition().forms.print); }

const TClass* tEcrPrgCrs3000Table::NextPrgClass() {
  const char* next = Definition().nextClass;
  // A definition without nextClass ends the chain; otherwise the class is looked up by name.
  return next ? FindClass(Text(next)) : nullptr;
}

const EcrLayout* tEcrPrgCrs3000Table::RecordLayout() const { return &Definition().layout; }

void tEcrPrgCrs3000Table::DefineTable(TTable& table) {
  const TTableDef def = Definition().Table(LocalTableName());
  table.FieldDefs() = def.fields;
  table.IndexDefs() = def.indexes;
}

std::optional<TTableDef> tEcrPrgCrs3000Table::DescribeTable() const { return Definition().Table(LocalTableName()); }

void tEcrPrgCrs3000Table::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  tEcrPrgCrs3000::DecodeRecord(table, buffer, recordIndex, position);
  const PrgTableDef& def = Definition();
  // The base decoder fills the layout's fields first; only a definition with a numberField gets
  // the record's number stored in that field.
  if (def.numberField) table.FieldByName(Text(def.numberField)).SetAsInteger(ReceivedNumber(recordIndex));
}

qint64 tEcrPrgCrs3000Table::ReceivedNumber(int recordIndex) const {
  const PrgTableDef& def = Definition();
  // Worked example: with 4 records a block, firstBlock 1, BlkCount 3, recordIndex 2 and
  // firstNumber 1, the number is 4*(3-1)+2+1 = 11. The qint64 cast keeps the product from
  // overflowing int.
  return qint64(def.recordsPerBlock) * (BlkCount - def.firstBlock) + recordIndex + def.firstNumber;
}

// Copies by field position, so the staged table must have the same field order. The loop leaves
// the table at Eof.
void tEcrPrgCrs3000Table::KeepRows(TTable& table, TTable& staged) {
  for (table.First(); !table.Eof(); table.Next()) {
    staged.Append();
    for (int i = 0; i < table.FieldCount(); ++i) staged.Fields(i).SetValue(table.Fields(i).Value());
    staged.Post();
  }
}

void tEcrPrgCrs3000Table::RowOfPlace(TTable& table, int recordIndex) {
  const qint64 number = ReceivedNumber(recordIndex);
  bool found = false;
  // A numbered table finds the row by its key. Otherwise the number is a position: number 5 with
  // FirstNumber 1 is place 4 from the first row. MoveBy returns the steps it took, so a 3-row
  // table moves only 2, and the record is appended.
  if (NumberField()) {
    found = table.FindKey({number});
  } else {
    const int place = int(number - FirstNumber());
    table.First();
    found = table.MoveBy(place) == place && !table.Eof();
  }
  // The table is left in edit or insert state, ready for the decoder to write the record's fields.
  if (found) table.Edit();
  else table.Append();
}

void tEcrPrgCrs3000Table::WriteBlockFile(QFile& file, bool isNew) {
  sendRules_ = FieldRules();
  // The guard clears the cache even when the base send throws, so later checks outside a send call
  // FieldRules afresh.
  const auto done = qScopeGuard([this] { sendRules_.reset(); });
  tEcrPrgCrs3000::WriteBlockFile(file, isNew);
}

void tEcrPrgCrs3000Table::CheckRegisterRules(TTable& table) const {
  const QList<PrgRangeRule> rules = sendRules_ ? *sendRules_ : FieldRules();
  for (const PrgRangeRule& rule : rules) {
    const TField* field = table.FindField(rule.field);
    // Fields the table lacks and null values are skipped; only a present value outside its rule
    // stops the send.
    if (field && !field->IsNull() && !rule.Holds(*field))
      throw InRow(table, EFieldEncode(QStringLiteral("field \"%1\": %2").arg(rule.field, rule.MessageFor(rule.ValueOf(*field)))));
  }
  // Per-field limits are reported before the row-wide refusal.
  if (const QString refusal = RowRefusal(table); !refusal.isEmpty()) throw InRow(table, EFieldEncode(refusal));
}

void tEcrPrgCrs3000Table::EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) {
  // The rules run before any byte of the record is written to the buffer.
  CheckRegisterRules(table);
  try {
    tEcrPrgCrs3000::EncodeRecord(table, buffer, recordIndex, position);
  } catch (const EFieldEncode& e) {
    throw InRow(table, e);
  }
}

// The row is named by its number, or else by every field of its key (the primary index):
// a key of the keyboard is "Level 3, Key Number 17".
QString tEcrPrgCrs3000Table::RowText(TTable& table) const {
  QStringList key;
  if (const QString number = Text(Definition().numberField); !number.isEmpty()) key << number;
  else
    for (const TIndexDef& index : Definition().indexes)
      if (index.primary) key = index.fields;
  QString row;
  // Each key field adds ", name value", e.g. ", Number 3". A definition with no number field and
  // no primary index gives an empty text.
  for (const QString& field : key) row += QStringLiteral(", %1 %2").arg(field, table.FieldByName(field).AsString());
  return row;
}

EFieldEncode tEcrPrgCrs3000Table::InRow(TTable& table, const EFieldEncode& error) const {
  // Gives, for example, 'Table "T", Number 3: ' followed by the original message.
  return EFieldEncode(QStringLiteral("Table \"%1\"%2: %3").arg(GetTableName(), RowText(table), error.Message()));
}

TDateTime tEcrPrgCrs3000Table::ReceivedTime(TTable& table, const TEcrBlock& buffer, int offset, const QString& field) {
  const TDateTime time = DecodeBcdTime(buffer, offset, 2);
  // The value is decoded first. Encoding it again into a zeroed scratch block shows the bytes a
  // send would return in place of the bytes that came in.
  if (OddBcdField::IsOdd(buffer.data() + offset, 2, false)) {
    TEcrBlock again{};
    EncodeBcdTime(again, 0, 2, time);
    NoteNoBcd(table, field, buffer, offset, 2, QStringLiteral("time of day"), time.Time().toString(QStringLiteral("HH:mm")),
              BytesText(again.data(), 2));
  }
  return time;
}

TDateTime tEcrPrgCrs3000Table::ReceivedDate(TTable& table, const TEcrBlock& buffer, int offset, int order,
                                            const QString& field) {
  const TDateTime date = DecodeBcdDate(buffer, offset, 3, order);
  if (OddBcdField::IsOdd(buffer.data() + offset, 3, false)) {
    TEcrBlock again{};
    // The same order is used for encoding, so sentAs shows the date in the byte order it was
    // received in.
    EncodeBcdDate(again, 0, 3, order, date);
    NoteNoBcd(table, field, buffer, offset, 3, QStringLiteral("date"), date.Date().toString(Qt::ISODate),
              BytesText(again.data(), 3));
  }
  return date;
}

void tEcrPrgCrs3000Table::NoteNoBcd(TTable& table, const QString& field, const TEcrBlock& buffer, int offset, int width,
                                    const QString& what, const QString& readAs, const QString& sentAs) {
  NoteReceived(QStringLiteral("Table \"%1\"%2: field \"%3\" came as %4, which is no %5; it is read as %6 and goes "
                              "back as %7")
                   .arg(GetTableName(), RowText(table), field, BytesText(buffer.data() + offset, width), what, readAs,
                        sentAs));
}

int tEcrPrgCrs3000Table::CountByte(int records) const {
  const int countByte = Definition().countByte;
  // A definition count byte of zero or less leaves the base's count in place.
  return countByte > 0 ? countByte : tEcrPrgCrs3000::CountByte(records);
}

bool tEcrPrgCrs3000Table::HasFixedSlots() const { return Definition().fixedSlots; }
int tEcrPrgCrs3000Table::SlotCount() const {
  // Likewise, zero or fewer slots in the definition defer to the base's slot count.
  return Definition().slots > 0 ? Definition().slots : tEcrPrgCrs3000::SlotCount();
}
PrgDisplayList tEcrPrgCrs3000Table::FieldTexts(const QString&) const { return {}; }

QString tEcrPrgCrs3000Table::FieldLabel(const QString& field) const {
  // The first label whose field matches wins.
  for (const PrgFieldLabel& label : Definition().labels)
    if (field.compare(QLatin1String(label.field), Qt::CaseInsensitive) == 0) return QString::fromLatin1(label.label);
  return {};
}
QList<PrgRangeRule> tEcrPrgCrs3000Table::FieldRules() const { return {}; }
QList<PrgRangeRule> tEcrPrgCrs3000Table::TypingRules() const { return {}; }
QHash<QString, int> tEcrPrgCrs3000Table::TypedDecimals() const { return {}; }
QString tEcrPrgCrs3000Table::RowRefusal(TTable&) const { return {}; }
QString tEcrPrgCrs3000Table::TypedRowRefusal(TTable&) const { return {}; }
QString tEcrPrgCrs3000Table::ImportRowRefusal(TTable&) const { return {}; }
const char* tEcrPrgCrs3000Table::NumberField() const { return Definition().numberField; }
int tEcrPrgCrs3000Table::FirstNumber() const { return Definition().firstNumber; }
