#include "comm/crs/CrsBlockWait.h"

#include "comm/crs/CrsFrame.h"
#include "crs3000/tEcrRptCrs3000.h"
#include "model/tEcrPrg.h"
#include "model/tEcrRpt.h"

#include <algorithm>
#include <set>

namespace {
// DLE STX before the body; DLE ETX and the two CRC bytes after it.
constexpr int kFrameOverhead = 6;
// A block's number and record count, before its records.
constexpr int kBlockHead = 2;
// The longest body one block can hold.
constexpr int kLongestBody = int(CrsFrame::kLongestStored) - kFrameOverhead;
// Chains never run this long; the bound guards against a loop.
constexpr int kMostChained = 64;

int Bounded(qint64 body) { return int(std::clamp<qint64>(body, kBlockHead, kLongestBody)); }

int LongestPrgBlock(const tEcrPrg& prg) {
  const int size = prg.GetPrgRecSize(), records = prg.GetMaxRecsInBlk();
  if (size <= 0 || records <= 0) return kLongestBody;
  return Bounded(kBlockHead + qint64(records) * size + prg.GetBlkRestSize());
}
} // namespace

int CrsBlockWait::LongestFrame(int bodyBytes) {
  return int(std::min<qint64>(kFrameOverhead + 2 * qint64(std::max(bodyBytes, 0)), qint64(CrsFrame::kReceiveBuffer)));
}

// bits x 1000 / baud - bits x 1000 / kOwnBaud ms, over one denominator so that only the
// result is rounded.
int CrsBlockWait::SlowerLineMs(int characters, int baud, int characterBits) {
  if (baud <= 0 || baud >= kOwnBaud || characters <= 0) return 0;
  const qint64 bitMs = qint64(characters) * characterBits * 1000;
  const qint64 over = qint64(baud) * kOwnBaud;
  return int((bitMs * (kOwnBaud - baud) + over - 1) / over);
}

int CrsBlockWait::Ms(CrsTiming::Interval interval, int longestBody, int baud, int characterBits) {
  return AfterFrameMs(interval, LongestFrame(longestBody), baud, characterBits);
}

int CrsBlockWait::AfterFrameMs(CrsTiming::Interval interval, int frameCharacters, int baud, int characterBits) {
  return CrsTiming::Ms(interval) + SlowerLineMs(frameCharacters, baud, characterBits);
}

int CrsBlockWait::LongestBody(const tEcrRpt& rpt) {
  const auto* crs = dynamic_cast<const tEcrRptCrs3000*>(&rpt);
  const int size = crs ? crs->GetPrgRecSize() : 0;
  if (size <= 0) return kLongestBody;
  const int skip = crs->GetSkipBytes();
  const qint64 records = kBlockHead + crs->GetRecStart() + skip + qint64(crs->GetRecsInBlk()) * (size + skip);
  return Bounded(std::max<qint64>(records, kBlockHead + tEcrRptCrs3000::kPollHeaderSize));
}

int CrsBlockWait::LongestBody(tEcrPrg& prg) {
  int longest = LongestPrgBlock(prg);
  std::set<const tEcrPrg*> seen{&prg};
  tEcrPrg* next = &prg;
  for (int i = 0; i < kMostChained && (next = next->NextInChain()) && seen.insert(next).second; ++i)
    longest = std::max(longest, LongestPrgBlock(*next));
  return longest;
}
