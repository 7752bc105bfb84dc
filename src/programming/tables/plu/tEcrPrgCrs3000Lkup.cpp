/*
 * Turns look-up rows into PLU-sized records and back, and decides what a look-up's choice fields
 * may hold. The record's type byte picks how the seven entries are coded: FF plus two BCD bytes
 * each for function keys, three BCD bytes each for PLUs, two BCD bytes of the first entry for a
 * menu look-up, and the raw bytes otherwise. ChoiceRule and TypedChoiceRule give the limits, which
 * RowRefusal, TypedRowRefusal and Checked apply to a row. A send's first EncodeBlock takes the
 * start given by SendFrom and narrows the table to it, and WriteBlockFile clears that start
 * afterwards.
 */
#include "programming/tables/plu/tEcrPrgCrs3000Lkup.h"

#include "programming/tables/plu/LookupTypeText.h"

#include "crs3000/Crs3000ClassDef.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTableColumns.h"

#include <QDebug>
#include <QScopeGuard>

#include <utility>

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000Lkup, tEcrPrgCrs3000PLU)

using namespace PrgTableColumns;

namespace {
// Record bytes of the type and of the seven three-byte entries, 18 to 38.
constexpr int kTypeOffset = 17;
constexpr int kChoicesOffset = 18;
constexpr int kEntryWidth = 3;
// First byte of each function-key entry; the key's code fills the other two.
constexpr quint8 kFunctionMark = 0xFF;
// 3, the first type byte with no case of its own; ChoiceRule gives it the limit of the three raw
// bytes.
constexpr int kUnknownType = tEcrPrgCrs3000Lkup::MenuLookup + 1;
constexpr qint64 kLargestEntry = 0xFFFFFF; // an entry's three bytes as they stand

// An entry of a type the program does not know: its three bytes, high byte first.
qint64 EntryBytes(const TEcrBlock& buffer, int at) {
  return qint64(buffer[size_t(at)]) << 16 | qint64(buffer[size_t(at) + 1]) << 8 | buffer[size_t(at) + 2];
}

void SetEntryBytes(TEcrBlock& buffer, int at, qint64 value) {
  for (int i = 0; i < kEntryWidth; ++i) buffer[size_t(at + i)] = quint8(value >> (8 * (kEntryWidth - 1 - i)));
}

EcrLayout LookupLayout() {
  // The type is the plain byte both ways (for 0 to 9 the same as its BCD digit): a type
  // the register sends and the program does not know goes back as it came.
  std::vector<EcrColumn> columns{Local("PluCode", TFieldType::Long), Text("Descriptor", 4, 12),
                                 Flag("Manager Control", 16, 0),
                                 {"Lookup Type", TFieldType::Short, 0, EcrCoding::Byte, {{kTypeOffset, 1}}}};
  static const char* const choices[tEcrPrgCrs3000Lkup::kChoices] = {
      "Function/Menu Code1", "Function/Menu Code2", "Function/Menu Code3", "Function/Menu Code4",
      "Function/Menu Code5", "Function/Menu Code6", "Function/Menu Code7"};
  for (const char* name : choices) columns.push_back(Local(name, TFieldType::Long));
  // The code (999000 + "PluCode"), the byte after it, the choices by type and the tail
  // are written by the record codec.
  columns.push_back(Unused(0, 4));
  columns.push_back(Unused(kChoicesOffset, tEcrPrgCrs3000Lkup::kChoices * kEntryWidth));
  columns.push_back(Unused(kChoicesOffset + tEcrPrgCrs3000Lkup::kChoices * kEntryWidth, 11));
  return EcrLayout{{tEcrPrgCrs3000PLU::kRecordSize}, std::move(columns)};
}
} // namespace

QString tEcrPrgCrs3000Lkup::ChoiceField(int k) { return QStringLiteral("Function/Menu Code%1").arg(k); }

void tEcrPrgCrs3000Lkup::Create(TObject* owner) {
  tEcrPrgCrs3000PLU::Create(owner);
  ChainContinue = true;
}

const PrgTableDef& tEcrPrgCrs3000Lkup::Definition() const {
  static const PrgTableDef def{
      .code = 11,
      .name = "Lookups",
      .caps = {tEcrPrgCaps::EcrPrgMaint},
      .tableName = "EcrPrgCrs3000Lkup",
      .recordsPerBlock = kRecordsInBlock,
      .initialRows = 0,
      .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000LkupFm", "TFrmEcrPrgCrs3000LkupQr"},
      .layout = LookupLayout(),
      .indexes = {PrgTableIndexes::Primary("PluCode"),
                  {QStringLiteral("Descriptor"), {QStringLiteral("Descriptor")}, false, false, true}},
  };
  return def;
}

QList<PrgRangeRule> tEcrPrgCrs3000Lkup::FieldRules() const {
  // Every choice field's rule is the unknown type's three-byte limit, widened by the PLU code's
  // odd BCD width, so a received row of any type is held.
  QList<PrgRangeRule> rules{{QStringLiteral("PluCode"), kLastLookup}};
  for (int k = 1; k <= kChoices; ++k) {
    PrgRangeRule rule = ChoiceRule(k, kUnknownType);
    rule.oddWidth = ChoiceRule(k, Plus).oddWidth; // a PLU look-up's code as the register sent it
    rules.append(rule);
  }
  return rules;
}

QList<PrgRangeRule> tEcrPrgCrs3000Lkup::TypingRules() const {
  QList<PrgRangeRule> rules;
  for (int k = 1; k <= kChoices; ++k) rules.append(TypedChoiceRule(k, Plus));
  return rules;
}

QString tEcrPrgCrs3000Lkup::TypedRowRefusal(TTable& table) const { return ChoicesRefusal(table, TypedChoiceRule); }

qint64 tEcrPrgCrs3000Lkup::LargestChoice(int type) {
  switch (type) {
  case FunctionKeys:
  case MenuLookup: return 9999;
  case Plus: return 999999;
  default: return kLargestEntry;
  }
}

PrgRangeRule tEcrPrgCrs3000Lkup::ChoiceRule(int k, int type) {
  PrgRangeRule rule = TypedChoiceRule(k, type);
  // The register's bytes of a BCD entry with a digit nibble above 9 too.
  if (type == FunctionKeys || type == MenuLookup) rule.oddWidth = 2;
  else if (type == Plus) rule.oddWidth = 3;
  return rule;
}

PrgRangeRule tEcrPrgCrs3000Lkup::TypedChoiceRule(int k, int type) {
  PrgRangeRule rule{ChoiceField(k), LargestChoice(type)};
  rule.ffff = type == FunctionKeys || type == MenuLookup; // two bytes: the register's FF FF too
  return rule;
}

int tEcrPrgCrs3000Lkup::ChoicesSent(int type) { return type == MenuLookup ? 1 : kChoices; }

QString tEcrPrgCrs3000Lkup::RowRefusal(TTable& table) const { return ChoicesRefusal(table, ChoiceRule); }

QString tEcrPrgCrs3000Lkup::ChoicesRefusal(TTable& table, PrgRangeRule (*rule)(int, int)) {
  const int type = int(table.FieldByName(QStringLiteral("Lookup Type")).AsInteger());
  // Only the choices the type sends are checked; a menu look-up's choices 2 to 7 may hold
  // anything, as they are never sent.
  for (int k = 1; k <= ChoicesSent(type); ++k)
    if (const QString refusal = OutOfRange(table, rule(k, type)); !refusal.isEmpty())
      return QStringLiteral("Field \"%1\": %2").arg(ChoiceField(k), refusal);
  return {};
}

bool tEcrPrgCrs3000Lkup::KeepsCode(qint64 code) const {
  return code >= kFirstLookupCode && code <= kFirstLookupCode + kLastLookup;
}

QString tEcrPrgCrs3000Lkup::OutOfRange(TTable& table, const PrgRangeRule& rule) {
  const qint64 value = table.FieldByName(rule.field).AsInteger();
  return rule.InRange(value) ? QString() : rule.MessageFor(value);
}

qint64 tEcrPrgCrs3000Lkup::Checked(TTable& table, const PrgRangeRule& rule) const {
  // The message names the look-up by its local number, e.g. look-up 12, field "Function/Menu
  // Code3", followed by the rule's message.
  if (const QString refusal = OutOfRange(table, rule); !refusal.isEmpty())
    throw InRow(table, EFieldEncode(QStringLiteral("look-up %1, field \"%2\": %3")
                                        .arg(table.FieldByName(QStringLiteral("PluCode")).AsString(), rule.field, refusal)));
  return table.FieldByName(rule.field).AsInteger();
}

// The inherited EncodeBlock calls BeginSend on the first block; left empty, it keeps the PLU
// part's replace and room checks, gap placement and sale prices from running again.
void tEcrPrgCrs3000Lkup::BeginSend(TTable&) {}

void tEcrPrgCrs3000Lkup::WriteBlockFile(QFile& file, bool isNew) {
  ChainContinue = true;
  // Cleared even when the write throws, so a start left by this send never narrows a later one.
  const auto done = qScopeGuard([this] { sendFrom_.reset(); });
  tEcrPrgCrs3000Table::WriteBlockFile(file, isNew);
}

void tEcrPrgCrs3000Lkup::EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) {
  // std::exchange uses the start once, on the first block that sees it; later blocks keep the
  // range.
  if (const std::optional<qint64> from = std::exchange(sendFrom_, std::nullopt)) {
    // In number order, from the first look-up the PLU part left; the range ends with the
    // send, when the table is closed.
    if (!table.IndexName().isEmpty()) table.SetIndexName(QString());
    // Example: SendFrom(7) gives the range 7 to 1000, look-ups 7 to 999; SendFrom(1000), set when
    // the gaps took every look-up, selects no row.
    table.SetRange({*from}, {kLastLookup + 1});
  }
  tEcrPrgCrs3000PLU::EncodeBlock(buffer, blockCount, blockLength, table);
}

void tEcrPrgCrs3000Lkup::EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) {
  const int start = position;
  CheckSpan(start, kRecordSize);
  // Zeroed first, so the byte after the code, the tail and any entries the type leaves unwritten
  // go out as zero.
  std::fill_n(buffer.begin() + start, kRecordSize, quint8(0));
  tEcrPrgCrs3000Table::EncodeRecord(table, buffer, recordIndex, position);
  // PluCode 12 goes out as code 999012 in three BCD bytes; Checked stops the send for a number its
  // rule refuses.
  EncodeBcd(buffer, start, 3, false, kFirstLookupCode + Checked(table, {QStringLiteral("PluCode"), kLastLookup}));
  // The type is read back from the byte the base codec wrote, so encode and decode switch on the
  // same byte.
  const int type = buffer[size_t(start + kTypeOffset)];
  const auto code = [&](int k, int at, int width) { EncodeBcd(buffer, at, width, false, Checked(table, ChoiceRule(k, type))); };
  switch (type) {
  case FunctionKeys:
    for (int k = 1; k <= kChoices; ++k) {
      const int at = start + kChoicesOffset + (k - 1) * kEntryWidth;
      // Each entry is FF followed by the key's code in two BCD bytes.
      buffer[size_t(at)] = kFunctionMark;
      code(k, at + 1, 2);
    }
    break;
  case Plus:
    for (int k = 1; k <= kChoices; ++k) code(k, start + kChoicesOffset + (k - 1) * kEntryWidth, 3);
    break;
  case MenuLookup:
    // Only the first entry's first two bytes are written; the rest of the entries stay zero from
    // the fill.
    code(1, start + kChoicesOffset, 2);
    break;
  default: // the entries as they came
    // Checked against the three-byte limit, so SetEntryBytes gets no more than three bytes hold.
    for (int k = 1; k <= kChoices; ++k)
      SetEntryBytes(buffer, start + kChoicesOffset + (k - 1) * kEntryWidth, Checked(table, ChoiceRule(k, type)));
    break;
  }
}

void tEcrPrgCrs3000Lkup::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  const int start = position;
  tEcrPrgCrs3000Table::DecodeRecord(table, buffer, recordIndex, position);
  // Local numbering: 999012 % 1000 gives look-up 12.
  table.FieldByName(QStringLiteral("PluCode")).SetAsInteger(DecodeBcd(buffer, start, 3, false) % 1000);
  const int type = buffer[size_t(start + kTypeOffset)];
  const auto set = [&](int k, qint64 value) { table.FieldByName(ChoiceField(k)).SetAsInteger(value); };
  for (int k = 1; k <= kChoices; ++k) {
    const int at = start + kChoicesOffset + (k - 1) * kEntryWidth;
    switch (type) {
    case FunctionKeys: set(k, DecodeBcd(buffer, at + 1, 2, false)); break;
    case Plus: set(k, DecodeBcd(buffer, at, 3, false)); break;
    // Choices 2 to 7 of a menu look-up read as 0, whatever bytes follow.
    case MenuLookup: set(k, k == 1 ? DecodeBcd(buffer, at, 2, false) : 0); break;
    default: set(k, EntryBytes(buffer, at)); break;
    }
  }
  // Said in the log, not in a box: a receive runs inside a job.
  if (type > MenuLookup)
    qWarning().noquote() << QStringLiteral("Invalid Function/Plu/MLU flag! (look-up %1, type %2)")
                                .arg(table.FieldByName(QStringLiteral("PluCode")).AsInteger())
                                .arg(type);
}

PrgDisplayList tEcrPrgCrs3000Lkup::FieldTexts(const QString& field) const {
  if (field.compare(QStringLiteral("Lookup Type"), Qt::CaseInsensitive) != 0) return {};
  return LookupTypeText::List();
}
