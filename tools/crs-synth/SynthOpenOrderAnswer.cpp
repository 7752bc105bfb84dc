// Open-order answers: a record an order, numbered across blocks.
#include "crs-synth/SynthFamilies.h"
#include "crs-synth/SynthOpenOrder.h"

namespace SynthFamilies {

// Orders are cut into blocks of perBlock, but each memory number is counted from kind.perBlock.
// For example, with kind.perBlock 10 and a request for 4 a block, the second block starts at
// number 11.
SynthAnswer OpenOrders(const SynthReportKind& kind, const SynthRequest& request, SynthRandom& random,
                       const SynthPollHeader& header) {
  const int count = RecordCount(kind, request);
  const int perBlock = PerBlock(kind, request);
  QList<SynthOpenOrder> orders;
  for (int i = 0; i < count; ++i) orders << SynthOpenOrder::Generate(random, kind.orderShape);
  for (const SynthOverride& o : request.overrides) orders[Place(o, count)].Set(o.column, o.value, kind.orderShape);

  SynthAnswerBuilder builder(kind.code, header, request.countByte);
  QList<SynthRow> rows;
  for (int first = 0, block = 0; first < count; first += perBlock, ++block) {
    QByteArray data;
    // The last block may be short, so 10 orders at 4 a block give blocks of 4, 4 and 2.
    const int inBlock = std::min(perBlock, count - first);
    for (int i = 0; i < inBlock; ++i) {
      data += orders[first + i].Encode(kind.orderShape);
      rows << orders[first + i].Row(kind.orderShape, kind.track, kind.perBlock * block + i + 1);
    }
    builder.AddBlock(data, inBlock);
  }
  builder.AddTable(kind.table, kind.className, kind.reportName, 0, rows);
  return builder.Finish();
}

} // namespace SynthFamilies
