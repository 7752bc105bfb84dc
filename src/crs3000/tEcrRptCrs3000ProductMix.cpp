/*
 * Decodes the product mix report, whose record size depends on how many time periods the register
 * sends. For each data block, DecodeBlock works out the period count from the block's length and
 * record count byte. BlockShape then holds that count in slotCount_ while the base's record loop
 * runs. GetPrgRecSize, GetRecsInBlk and DecodeRecord read slotCount_, and it returns to 0
 * afterwards. One EcrLayout holds a variant for each of the four shapes. DecodeRecord zeroes the
 * periods the shape lacks and decodes the rest with that shape's variant.
 */
#include "crs3000/tEcrRptCrs3000ProductMix.h"

#include "crs3000/Crs3000ClassDef.h"
#include "model/ERecMismatch.h"
#include "model/EcrLayout.h"
#include "platform/engine/TTable.h"

#include <QStringList>

#include <algorithm>
#include <string>

TB_DEFINE_CRS3000_RPT_CLASS(tEcrRptCrs3000ProductMix, tEcrRptCrs3000)

namespace {
constexpr int kFrameBytes = 8;
constexpr int kPiecesBytes = 3;
constexpr int kPeriodBytes = 12; // a 6-byte total, then a 6-byte count
constexpr int kMaxPeriods = 48;

// The four record shapes: periods a record, and records in a full block.
struct Shape {
  int periods, perBlock;
};
// Each pair is periods and records per full block. For example, 12 periods give 147-byte records,
// 12 to a block; 48 give 579-byte records, 3 to a block.
constexpr Shape kShapes[] = {{12, 12}, {24, 6}, {36, 4}, {48, 3}};

// 3 pieces bytes plus 12 bytes a period: 24 periods give 3 + 288 = 291 bytes.
int RecordSize(int periods) { return kPiecesBytes + kPeriodBytes * periods; }

// "Time Period NN Count", then "Time Period NN Total", for NN = 01 .. 48: made once, for
// the layout and for the periods each record lacks.
const QStringList& PeriodColumns() {
  static const QStringList names = [] {
    QStringList all;
    for (int p = 1; p <= kMaxPeriods; ++p)
      for (const char* part : {"Count", "Total"})
        all << QStringLiteral("Time Period %1 %2").arg(p, 2, 10, QLatin1Char('0')).arg(QLatin1String(part));
    return all;
  }();
  return names;
}

// One variant a shape; the periods a shape lacks are not in its variant.
const EcrLayout& Layout() {
  // These are static so that the c_str() pointers handed to the columns below stay valid as long
  // as the layout.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const QString& name : PeriodColumns()) all.push_back(name.toStdString());
    return all;
  }();
  static const EcrLayout layout = [] {
    std::vector<EcrColumn> columns;
    // Pieces is at bytes 0 to 2 in all four variants.
    columns.push_back({"Pieces", TFieldType::Long, 0, EcrCoding::SignedBcd, std::vector<EcrPlace>(4, {0, kPiecesBytes})});
    for (int p = 1; p <= kMaxPeriods; ++p) {
      std::vector<EcrPlace> counts, totals;
      for (const Shape& shape : kShapes) {
        // Period p starts after the pieces: period 1 at byte 3 and period 2 at byte 15. Its total
        // is the first 6 bytes and its count the next 6.
        const int at = kPiecesBytes + kPeriodBytes * (p - 1);
        // A period past the shape's count is not in that variant: period 13 exists only in
        // variants 1 to 3.
        counts.push_back(p <= shape.periods ? EcrPlace{at + 6, 6} : kNotInVariant);
        totals.push_back(p <= shape.periods ? EcrPlace{at, 6} : kNotInVariant);
      }
      // Index 2p-2 is the Count name and 2p-1 the Total name, matching the order of PeriodColumns.
      columns.push_back({names[size_t(2 * p - 2)].c_str(), TFieldType::Long, 0, EcrCoding::SignedBcd, counts});
      columns.push_back({names[size_t(2 * p - 1)].c_str(), TFieldType::Money, 0, EcrCoding::SignedBcd, totals, 100});
    }
    std::vector<int> sizes;
    for (const Shape& shape : kShapes) sizes.push_back(RecordSize(shape.periods));
    return EcrLayout(sizes, std::move(columns));
  }();
  return layout;
}

// The variant is the shape's position in kShapes: 12 gives 0 and 48 gives 3. Any other count, 0
// included, gives -1.
int VariantOf(int periods) {
  for (int v = 0; v < int(std::size(kShapes)); ++v)
    if (kShapes[v].periods == periods) return v;
  return -1;
}

// Sets the slot count for the block while it is decoded, and clears it afterwards.
class BlockShape {
public:
  BlockShape(int& slots, int periods) : slots_(slots) { slots_ = periods; }
  // The count goes back to 0 when the block's decode ends, also when it ends by an exception, so
  // no size carries over into the next block.
  ~BlockShape() { slots_ = 0; }
  BlockShape(const BlockShape&) = delete;
  BlockShape& operator=(const BlockShape&) = delete;

private:
  int& slots_;
};
} // namespace

int tEcrRptCrs3000ProductMix::GetPrgRecSize() const { return slotCount_ ? RecordSize(slotCount_) : 0; }

int tEcrRptCrs3000ProductMix::GetRecsInBlk() const {
  const int variant = VariantOf(slotCount_);
  // A period count that matches no shape gives 0 records a block.
  return variant < 0 ? 0 : kShapes[variant].perBlock;
}

std::optional<TTableDef> tEcrRptCrs3000ProductMix::DescribeTable() const {
  // The table always has all 48 periods, whatever the register sends.
  TTableDef def{GetTableName(),
                {{QStringLiteral("Poll Id"), TFieldType::Long, 0},
                 {QStringLiteral("Memory Number"), TFieldType::Short, 0},
                 {QStringLiteral("Name"), TFieldType::Alpha, 12}},
                {}};
  def.fields.append(Layout().FieldDefs());
  def.indexes.append({QString(), {QStringLiteral("Poll Id"), QStringLiteral("Memory Number")}, true, true});
  return def;
}

void tEcrRptCrs3000ProductMix::DecodeBlock(TTable& table, const TEcrBlock& buffer) {
  // Block 1 is the poll header and needs no record size.
  if (BlkCount == 1) return tEcrRptCrs3000::DecodeBlock(table, buffer);
  const int data = BlkLen - kFrameBytes;
  // Byte 3 is the block's record count.
  const int records = buffer[3];
  if (records == 0) {
    if (data == 0) return; // an empty block: nothing to size, nothing to store
    throw ERecMismatch(
        QStringLiteral("Block Record Count Mismatch, got: 0 records in %1 bytes  expecting: 1 or more").arg(data));
  }
  int periods = 0;
  // The record size is the data length divided by the count: 582 bytes in 2 records give 291, the
  // 24-period size. If no size matches, periods stays 0, and this block's record size and records
  // per block are 0.
  for (const Shape& shape : kShapes)
    if (data / records == RecordSize(shape.periods)) periods = shape.periods;
  const BlockShape shape(slotCount_, periods);
  tEcrRptCrs3000::DecodeBlock(table, buffer);
}

bool tEcrRptCrs3000ProductMix::ShapedAsRecords(const TEcrBlock& buffer, int length) const {
  const int countByte = buffer[3];
  // A count byte above 1 is enough on its own. Otherwise the data must hold counted records of one
  // of the four shapes.
  return countByte > 1 || std::ranges::any_of(kShapes, [&](const Shape& shape) {
           return HoldsCountedRecords(length - kFrameBytes, countByte, RecordSize(shape.periods), shape.perBlock);
         });
}

void tEcrRptCrs3000ProductMix::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  const int number = RecordNumber(recordIndex);
  table.FieldByName(QStringLiteral("Poll Id")).SetAsInteger(PollId);
  table.FieldByName(QStringLiteral("Memory Number")).SetAsInteger(number);
  table.FieldByName(QStringLiteral("Name"))
      .SetAsString(names_.Find(*this, QStringLiteral("tEcrPrgCrs3000ProductMix"), number, QStringLiteral("Descriptor")));
  const QStringList& periods = PeriodColumns();
  // Periods slotCount_+1 to 48 are not in this variant, so they are stored as 0 here; with 24
  // periods, periods 25 to 48 are zeroed.
  for (int p = slotCount_ + 1; p <= kMaxPeriods; ++p) {
    table.FieldByName(periods[2 * p - 2]).SetAsInteger(0);
    table.FieldByName(periods[2 * p - 1]).SetAsMoney(0);
  }
  Layout().DecodeInto(table, *this, buffer, position, VariantOf(slotCount_));
  // The record size comes from slotCount_, which DecodeBlock set for this block.
  position += GetPrgRecSize();
}
