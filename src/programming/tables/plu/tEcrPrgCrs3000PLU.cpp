#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"

#include "crs3000/Crs3000ClassDef.h"
#include "model/OddBcdField.h"
#include "model/tEcr.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TTable.h"
#include "platform/sys/TDateTime.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/framework/RegisterAllocation.h"
#include "programming/tables/plu/PluAllocation.h"
#include "programming/tables/plu/PluReplaceState.h"
#include "programming/tables/plu/ProgramTableCursor.h"
#include "programming/tables/plu/PluSalePrices.h"
#include "programming/tables/plu/tEcrPrgCrs3000Lkup.h"
#include "programming/tables/plu/SaleListItems.h"

#include <QScopeGuard>

#include <algorithm>

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PLU, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
constexpr int kPriceOffset = 16;
constexpr int kPriceWidth = 4;
static_assert(tEcrPrgCrs3000PLU::kLargestPriceCents == 9999999, "the price's signed field holds 2n - 1 digits");

EcrLayout PluLayout() {
  const TFieldType S = TFieldType::Short;
  // A register leaves a two-byte number it does not use as FF FF (65535), more than a short
  // field holds.
  const TFieldType L = TFieldType::Long;
  return EcrLayout{{tEcrPrgCrs3000PLU::kRecordSize},
                   {Local("Memory Number", TFieldType::Long),
                    Bcd("PluCode", TFieldType::Long, 0, tEcrPrgCrs3000PLU::kCodeWidth),
                    Bcd("ShftTyp", S, 3, 1),
                    Text("Descriptor", 4, 12),
                    SignedBcd("PriceHalo", TFieldType::Money, kPriceOffset, kPriceWidth, 100),
                    Flag("Tax1", 20, 3), Flag("Tax2", 20, 2), Flag("Tax3", 20, 1), Flag("Tax4", 20, 0),
                    Flag("Preset", 20, 7), Flag("Inactive", 20, 5), Flag("Negative", 20, 4), Flag("PrintRed", 20, 6),
                    Flag("Memo", 21, 0), Flag("Promo", 21, 1), Flag("Disc", 21, 2), Flag("Disp", 21, 3),
                    Flag("Kitchen", 21, 4), Flag("Journal", 21, 5), Flag("Receipt", 21, 6), Flag("NonAdd", 21, 7),
                    Flag("AutoGrill", 22, 0), Flag("Scale", 22, 1), Flag("SpItmStk", 22, 2),
                    Flag("ShftTyp1", 22, 5), Flag("ShftTyp2", 22, 4), Flag("ShftTyp3", 22, 3),
                    Flag("Cndmnt", 22, 6), Flag("CndmntTyp", 22, 7),
                    Flag("Deposit", 45, 0), Flag("NegInvt", 45, 1),
                    Bcd("Coupon1", S, 23, 1), Bcd("Coupon2", S, 24, 1), Bcd("Coupon3", S, 25, 1),
                    Bcd("KpGroup", S, 26, 1), Bcd("KvGroup", S, 27, 1), Bcd("KvColor", S, 28, 1),
                    Bcd("CndmntTblChain", L, 29, 2),
                    SignedBcd("PieceCnt", L, 31, 2),
                    Bcd("RecipeNum", L, 33, 2),
                    Bcd("PrdMxGrp1", S, 35, 1), Bcd("PrdMxGrp2", S, 36, 1),
                    Bcd("SubGrp", S, 37, 1),
                    Bcd("KggNum", S, 38, 1),
                    Bcd("LinkPlu", TFieldType::Long, 39, 3),
                    Bcd("TareWgtTbl", S, 42, 1),
                    Bcd("MenuLkup", L, 43, 2),
                    Local("PluType", TFieldType::Alpha, 16),
                    Bcd("Gift", S, 46, 1),
                    Bcd("DisCat", L, 47, 2),
                    Unused(49, 1)}};
}

TIndexDef Secondary(const char* field, bool unique, bool caseInsensitive) {
  const QString name = QString::fromLatin1(field);
  return {name, {name}, false, unique, caseInsensitive};
}
} // namespace

tEcrPrgCrs3000PLU::tEcrPrgCrs3000PLU(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
tEcrPrgCrs3000PLU::~tEcrPrgCrs3000PLU() = default;

// The titles the PLU grids show over these fields.
constexpr PrgFieldLabel kPluLabels[] = {
    {"PluCode", "Plu Code"},   {"PrintRed", "Print Red"},     {"SpItmStk", "Sp Itm Stk"}, {"KpGroup", "Kp Group"},
    {"KvGroup", "Kv Group"},   {"KvColor", "Kv Color"},       {"PieceCnt", "Piece Count"}, {"RecipeNum", "Recipe Num"},
    {"SubGrp", "Sub Group"},   {"KggNum", "Kgg Num"},         {"LinkPlu", "Link PLU"},     {"TareWgtTbl", "Tare Wgt Tbl"},
    {"MenuLkup", "Menu Lkup"}, {"PluType", "PLU Type"}};

const PrgTableDef& tEcrPrgCrs3000PLU::PluDefinition() {
  static const PrgTableDef def{
      .code = 11,
      .name = "PLU",
      .tableName = "EcrPrgCrs3000Plu",
      .recordsPerBlock = kRecordsInBlock,
      // A new table starts empty: its one all-zero record has code 0, which no table keeps.
      .initialRows = 0,
      .forms = {"TfrmEcrPrgCrs3000PluGrd", "TFrmEcrPrgCrs3000PLU", "TfrmEcrPrgCrs3000PluQr"},
      .nextClass = "tEcrPrgCrs3000Lkup",
      .numberField = "Memory Number",
      .layout = PluLayout(),
      .indexes = {PrgTableIndexes::Primary("Memory Number"), Secondary("PluCode", true, false),
                  Secondary("Descriptor", false, true), Secondary("PluType", false, false)},
      .labels = kPluLabels,
  };
  return def;
}

const PrgTableDef& tEcrPrgCrs3000PLU::Definition() const { return PluDefinition(); }
QString tEcrPrgCrs3000PLU::ProgramIdGroup() const { return QStringLiteral("PLU"); }

QString tEcrPrgCrs3000PLU::DefaultPluDescriptor(qint64 code) {
  QString digits = QString::number(code);
  while (digits.size() < 5) digits.prepend(QLatin1Char('0'));
  return (QStringLiteral("PLU") + digits).left(8);
}

// A code of three bytes with a digit nibble above 9 is the register's: it is held, and goes
// back as it came; the code's place refuses it where it is typed.
QList<PrgRangeRule> tEcrPrgCrs3000PLU::FieldRules() const {
  return {{.field = QStringLiteral("PluCode"), .max = kLastPluCode, .oddWidth = kCodeWidth}};
}

QList<PrgRangeRule> tEcrPrgCrs3000PLU::TypingRules() const {
  QList<PrgRangeRule> rules{{QStringLiteral("Gift"), 3}};
  if (const std::optional<qint64> coupons = RegisterAllocation::Count(*this, QStringLiteral("Coupon")))
    for (const char* coupon : {"Coupon1", "Coupon2", "Coupon3"})
      rules.append({.field = QLatin1String(coupon),
                    .max = *coupons,
                    .message = QStringLiteral("Max Value is %1, the coupons of the register's memory allocation").arg(*coupons)});
  return rules;
}

bool tEcrPrgCrs3000PLU::KeepsCode(qint64 code) const { return code >= 1 && code <= kLastPluCode; }

QString tEcrPrgCrs3000PLU::NoPluCode(const QString& held) {
  return QStringLiteral("Field \"PluCode\" holds %1, which is no PLU code (the PLUs are 1 to %2)").arg(held).arg(kLastPluCode);
}

QString tEcrPrgCrs3000PLU::CodeRefusal(TTable& table) const {
  const TField& code = table.FieldByName(QStringLiteral("PluCode"));
  if (!code.IsNull() && KeepsCode(code.AsInteger())) return {};
  return NoPluCode(code.IsNull() ? QStringLiteral("no value") : QString::number(code.AsInteger()));
}

QString tEcrPrgCrs3000PLU::ImportRowRefusal(TTable& table) const {
  const QString refusal = CodeRefusal(table);
  return refusal.isEmpty() ? refusal : refusal + QStringLiteral("; a receive skips such a record.");
}

QString tEcrPrgCrs3000PLU::TypedRowRefusal(TTable& table) const { return CodeRefusal(table); }

// The look-ups a send puts into places below the last PLU that no PLU holds: the look-ups'
// program, a cursor of their own on its table and how many are left.
struct tEcrPrgCrs3000PLU::GapLookups {
  tEcrPrgCrs3000Lkup& program;
  std::unique_ptr<TTable> rows;
  qint64 left;
};

void tEcrPrgCrs3000PLU::WriteBlockFile(QFile& file, bool isNew) {
  ChainContinue = false;
  salePrices_.reset();
  gapLookups_.reset();
  const auto done = qScopeGuard([this] {
    salePrices_.reset();
    if (gapLookups_) gapLookups_->program.SendFrom(std::nullopt);
    gapLookups_.reset();
  });
  tEcrPrgCrs3000Table::WriteBlockFile(file, isNew);
}

void tEcrPrgCrs3000PLU::EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) {
  if (blockCount == 0 && blockLength == 0) BeginSend(table);
  tEcrPrgCrs3000Table::EncodeBlock(buffer, blockCount, blockLength, table);
}

void tEcrPrgCrs3000PLU::BeginSend(TTable& table) {
  CheckReplace();
  const std::optional<PluAllocation::Room> room = PluAllocation::Of(*this);
  const tEcrPrg* next = NextProgram();
  const PluAllocation::Counts counts = PluAllocation::CountsOf(table, next ? ProgramTableCursor::RowCount(*next) : 0);
  const qint64 transferRoom = qint64(kRecordsInBlock) * kMostBlocks;
  const qint64 places = room ? std::min(room->places, transferRoom) : transferRoom;
  CheckTransferRoom(counts, places);
  if (room) CheckAllocation(table, *room);
  PlaceLookupsInGaps(PluAllocation::LookupsInGaps(counts, places));
  salePrices_.reset();
  if (const tEcr* driver = dynamic_cast<const tEcr*>(Owner()))
    if (tEcrPrg* sale = driver->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLUSale")))
      salePrices_ = std::make_unique<PluSalePrices>(*sale, TDateTime::Now());
}

void tEcrPrgCrs3000PLU::CheckReplace() {
  if (PluReplaceState::Due(*this))
    throw EPluReplaceDue(QStringLiteral("PLU Replace send must be done before a PLU send."));
}

// A block number is one byte: the PLUs (at their places) and the look-ups must fit 255
// blocks, or nothing is sent rather than a cut transfer.
void tEcrPrgCrs3000PLU::CheckTransferRoom(const PluAllocation::Counts& counts, qint64 places) {
  const qint64 records = counts.last + counts.lookups - PluAllocation::LookupsInGaps(counts, places);
  const qint64 room = qint64(kRecordsInBlock) * kMostBlocks;
  if (records > room)
    throw EEncodeAborted(QStringLiteral("The PLUs (up to Memory Number %1) and %2 look-ups need %3 records; the "
                                        "register takes at most %4 in %5 blocks. Nothing was sent.")
                             .arg(counts.last).arg(counts.lookups).arg(records).arg(room).arg(kMostBlocks));
}

// The register's own PLU memory, as its memory allocation gives it: rows past it are
// refused, by number, before anything is sent, as are more PLUs and look-ups than it holds.
void tEcrPrgCrs3000PLU::CheckAllocation(TTable& table, const PluAllocation::Room& room) {
  if (const QString beyond = PluAllocation::Beyond(table, room); !beyond.isEmpty())
    throw EEncodeAborted(QStringLiteral("Nothing was sent. ") + beyond);
}

// The first look-ups go into the first free places among the PLUs; the look-ups' own part
// of the transfer begins with the next one.
void tEcrPrgCrs3000PLU::PlaceLookupsInGaps(qint64 count) {
  gapLookups_.reset();
  auto* lookups = dynamic_cast<tEcrPrgCrs3000Lkup*>(NextProgram());
  if (!lookups) return;
  lookups->SendFrom(std::nullopt);
  if (count <= 0) return;
  std::unique_ptr<TTable> rows = ProgramTableCursor::Open(*lookups);
  if (!rows) return;
  rows->First();
  rows->MoveBy(int(count));
  lookups->SendFrom(rows->Eof() ? tEcrPrgCrs3000Lkup::kLastLookup + 1 : rows->FieldByName(QStringLiteral("PluCode")).AsInteger());
  rows->First();
  gapLookups_.reset(new GapLookups{*lookups, std::move(rows), count});
}

void tEcrPrgCrs3000PLU::EncodeGap(TEcrBlock& buffer, int recordIndex, int position) {
  if (!gapLookups_ || gapLookups_->left <= 0 || gapLookups_->rows->Eof())
    return tEcrPrgCrs3000Table::EncodeGap(buffer, recordIndex, position);
  TTable& rows = *gapLookups_->rows;
  gapLookups_->program.EncodeRecord(rows, buffer, recordIndex, position);
  rows.Next();
  --gapLookups_->left;
}

void tEcrPrgCrs3000PLU::EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) {
  const int start = position;
  tEcrPrgCrs3000Table::EncodeRecord(table, buffer, recordIndex, position);
  if (!salePrices_) return;
  const qint64 code = table.FieldByName(QStringLiteral("PluCode")).AsInteger();
  const std::optional<qint64> cents = salePrices_->PriceOf(code);
  if (!cents) return;
  // The sale price goes through the price's own field, so it is refused as the price is.
  try {
    Definition().layout.EncodeField(*this, QStringLiteral("PriceHalo"), SaleListItems::AmountText(*cents), buffer,
                                    start, LayoutVariant());
  } catch (const EFieldEncode& e) {
    throw InRow(table, EFieldEncode(QStringLiteral("the sale price of PLU %1: %2").arg(code).arg(e.Message())));
  }
}

void tEcrPrgCrs3000PLU::BeginReceive(TTable& table, TTable& staged) {
  codeless_ = {};
  tEcrPrgCrs3000Table::BeginReceive(table, staged);
}

void tEcrPrgCrs3000PLU::DecodeBlock(TTable& table, const TEcrBlock& buffer) {
  const int records = CountRecords(BlkLen, kRecordSize, kRecordsInBlock);
  for (int i = 0; i < records; ++i) {
    int position = 4 + i * kRecordSize;
    const qint64 code = DecodeBcd(buffer, position, kCodeWidth, false);
    if (!KeepsCode(code)) {
      CountCodeless(buffer, i);
      continue;
    }
    table.Append();
    DecodeRecord(table, buffer, i, position);
    try {
      table.Post();
    } catch (const Exception& e) {
      table.Cancel();
      throw EPluAdd(QStringLiteral("Got error %1, adding Plu: %2").arg(e.Message()).arg(code));
    }
  }
}

// A record whose code bytes hold a digit nibble above 9 is no PLU and no look-up: the
// register left its place unprogrammed. Two such records would be two rows of one code.
// Code 0 is an empty place when the whole record is zero bytes; with a name, a price or
// any other byte set it is a record that no number holds, and is told of too.
bool tEcrPrgCrs3000PLU::HoldsNoNumber(const quint8* record) {
  if (OddBcdField::IsOdd(record, kCodeWidth, false)) return true;
  const auto isSet = [](quint8 b) { return b != 0; };
  return std::none_of(record, record + kCodeWidth, isSet) &&
         std::any_of(record + kCodeWidth, record + kRecordSize, isSet);
}

void tEcrPrgCrs3000PLU::CountCodeless(const TEcrBlock& buffer, int recordIndex) {
  const int position = 4 + recordIndex * kRecordSize;
  if (!TellsCodeless() || !HoldsNoNumber(buffer.data() + position)) return;
  if (codeless_.count++ > 0) return;
  codeless_.firstPlace = ReceivedNumber(recordIndex);
  codeless_.firstBytes = QByteArray(reinterpret_cast<const char*>(buffer.data() + position), kCodeWidth);
}

QString tEcrPrgCrs3000PLU::CodelessNote() const {
  const QString bytes = QString::fromLatin1(codeless_.firstBytes.toHex(' ').toUpper());
  if (codeless_.count == 1)
    return QStringLiteral("Table \"%1\": 1 record holds no PLU or look-up number (Memory Number %2, code %3); it was "
                          "skipped")
        .arg(GetTableName()).arg(codeless_.firstPlace).arg(bytes);
  return QStringLiteral("Table \"%1\": %2 records hold no PLU or look-up number (the first at Memory Number %3, code "
                        "%4); they were skipped")
      .arg(GetTableName()).arg(codeless_.count).arg(codeless_.firstPlace).arg(bytes);
}

void tEcrPrgCrs3000PLU::AfterReadBlockFile(QFile& file) {
  if (codeless_.count > 0) NoteReceived(CodelessNote());
  codeless_ = {};
  tEcrPrgCrs3000Table::AfterReadBlockFile(file);
}
