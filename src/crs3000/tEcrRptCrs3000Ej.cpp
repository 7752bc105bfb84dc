/*
 * Decodes the electronic journal without the base's record loop. Block 1 is the poll header: it
 * writes the poll row, restarts EntryNo and resets the carry so that no partial entry from an
 * earlier poll survives. Every later block passes its data to TEjCarry, which calls WriteEntry
 * once for each whole entry. The data starts after the block's 4 head bytes and stops before the
 * frame's last 4 bytes. WriteEntry filters each text into the 256-byte entry_ record and decodes
 * it through the one-column layout.
 */
#include "crs3000/tEcrRptCrs3000Ej.h"

#include "crs3000/Crs3000ClassDef.h"
#include "model/ERecMismatch.h"
#include "model/EcrLayout.h"
#include "platform/engine/TTable.h"

#include <algorithm>

TB_DEFINE_CRS3000_RPT_CLASS(tEcrRptCrs3000Ej, tEcrRptCrs3000)

namespace {
constexpr int kFrameBytes = 8;
constexpr int kRecordSize = 256; // the longest text and the zero that ends it
constexpr quint8 kFirstKept = 31;  // codes below are control characters, left out
} // namespace

const EcrLayout* tEcrRptCrs3000Ej::RecordLayout() const {
  static const EcrLayout layout{{kRecordSize}, {{"Entry", TFieldType::Alpha, 40, EcrCoding::TermText, {{0, kRecordSize}}}}};
  return &layout;
}

void tEcrRptCrs3000Ej::DecodeBlock(TTable& table, const TEcrBlock& buffer) {
  if (BlkCount == 1) {
    WritePollHeader(table, buffer);
    EntryNo = 0;
    carry_.Reset();
    return;
  }
  // With fewer than 8 bytes the data length would be negative, so the block is refused.
  if (BlkLen < kFrameBytes)
    throw ERecMismatch(QStringLiteral("Block Size Mismatch, got: %1  expecting: %2 or more").arg(BlkLen).arg(kFrameBytes));
  carry_.Read(std::span(buffer).subspan(4, size_t(BlkLen - kFrameBytes)),
              [&](TEjCarry::Text text) { WriteEntry(table, text); });
}

bool tEcrRptCrs3000Ej::ShapedAsRecords(const TEcrBlock& buffer, int length) const {
  if (buffer[3] > 1) return true;
  return length >= kFrameBytes && TEjCarry::ReadsAsItems(std::span(buffer).subspan(4, size_t(length - kFrameBytes)));
}

void tEcrRptCrs3000Ej::WriteEntry(TTable& table, TEjCarry::Text text) {
  static constexpr quint8 kBlankLines[] = {13, 13, 13};
  if (std::ranges::equal(text, kBlankLines)) return;
  // Codes 31 and above are copied in order. Zeroing the rest of the 256 bytes ends the TermText
  // column at the text's end and clears anything left from a longer earlier entry.
  const auto kept = std::ranges::copy_if(text, entry_.begin(), [](quint8 code) { return code >= kFirstKept; }).out;
  std::fill(kept, entry_.begin() + kRecordSize, quint8(0));
  // Only stored entries are counted, so a skipped blank entry leaves no gap in Memory Number.
  ++EntryNo;
  table.Append();
  table.FieldByName(QStringLiteral("Poll Id")).SetAsInteger(PollId);
  table.FieldByName(QStringLiteral("Memory Number")).SetAsInteger(EntryNo);
  RecordLayout()->DecodeInto(table, *this, entry_, 0, LayoutVariant());
  table.Post();
}
