/*
 * Keeps the dispatch log as a byte ring of records, each a fixed header followed by its data, and
 * turns it into the text file's table. AddEntry makes room by dropping whole records from read_
 * on, then Put copies the header and data, wrapping at the ring's end; read_, write_ and free_
 * together describe the used span. Dump and DumpLater walk that span from read_ with Get, one
 * header at a time, and build the file's header lines and one row per entry with EntryLine. Start
 * must come first: without a ring, AddEntry does nothing.
 */
#include "comm/link/TSclDispatchLog.h"

#include "comm/link/SclFileQueue.h"
#include "comm/link/SclFiles.h"
#include "comm/link/SclStrings.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Cp1252.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/utsname.h>

namespace {
// Where the message table keeps the log's texts: kind n at kKindTexts + n, sub-kind n at
// kSubKindTexts + n, the two header lines from kHeaderText.
constexpr int kKindTexts = 15001;
constexpr int kSubKindTexts = 15100;
constexpr int kHeaderText = 15501;

// Layout of each record's header, copied byte for byte into and out of the ring; length counts
// only the data after it, not the header.
struct Header {
  uint8_t kind;
  uint8_t subKind;
  uint8_t unused[2];
  uint32_t time;
  uint32_t data;
  uint32_t length;
};
// All record arithmetic steps by kHeaderSize, so the struct must be exactly that size with no
// padding.
static_assert(sizeof(Header) == TSclDispatchLog::kHeaderSize);

const char* const kStatusKinds[] = {"(Not active)",          "(Modem status)",        "(Line status)",
                                    "(Output buffer free)",  "(Output buffer used)", "(Output sent)"};

// "%.7d" of the milliseconds with a point after the fourth character: 1234 -> "0001.234".
QByteArray TimeText(uint32_t ms) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.7d", static_cast<int>(ms));
  QByteArray text(digits);
  // Seven digits is only a minimum, so from 10,000,000 ms on the point sits four characters in:
  // 12345678 gives "1234.5678".
  text.insert(4, '.');
  return text;
}

// The kinds' and sub-kinds' names, looked up once: a dump names one of them per entry.
const QByteArray& EntryName(int base, uint8_t number) {
  struct Names {
    QByteArray kinds[256];
    QByteArray subKinds[256];
    Names() {
      for (int n = 0; n < 256; ++n) {
        kinds[n] = LookupString(kKindTexts + n).toLatin1();
        // Sub-kind 0 stays empty, so lsNone entries show a blank sub-kind column.
        if (n > 0) subKinds[n] = LookupString(kSubKindTexts + n).toLatin1();
      }
    }
  };
  // The function-local static is built once, on first use, and C++ makes that initialisation
  // thread-safe.
  static const Names names;
  return base == kKindTexts ? names.kinds[number] : names.subKinds[number];
}
// n bytes of a ring from `at` on, wrapping at its end.
void Get(const std::vector<char>& ring, int at, char* bytes, int n) {
  const int size = static_cast<int>(ring.size());
  // The modulo needs a non-empty ring; at may be any offset inside it, and n may run past the end.
  for (int i = 0; i < n; ++i) bytes[i] = ring[static_cast<size_t>((at + i) % size)];
}
} // namespace

void TSclDispatchLog::Start(int size) {
  if (!Exists()) {
    // Sizes below 1 become 1, so Exists is true after every Start.
    size_ = std::max(size, 1);
    ring_.assign(static_cast<size_t>(size_), 0);
  }
  Clear();
  on_ = true;
}

void TSclDispatchLog::Free() {
  ring_.clear();
  ring_.shrink_to_fit();
  // size_ 0 makes Exists false and Empty true.
  size_ = write_ = read_ = free_ = 0;
}

void TSclDispatchLog::Stop() {
  on_ = false;
  Free();
}

void TSclDispatchLog::Clear() {
  write_ = read_ = 0;
  free_ = size_;
}

// Logging turns back on only while a ring exists, so after Stop or a successful dump it stays off.
void TSclDispatchLog::Resume() { on_ = Exists(); }
void TSclDispatchLog::Pause() { on_ = false; }
void TSclDispatchLog::StartClock() { clockStart_ = Clock::Current().MonotonicMs(); }

void TSclDispatchLog::Put(const char* bytes, int n) {
  // The copy is split at the ring's end: with size_ 100, write_ 90 and n 16, 10 bytes go to 90..99
  // and 6 to 0..5, leaving write_ at 6. Callers must have made n bytes free.
  const int first = std::min(n, size_ - write_);
  std::memcpy(ring_.data() + write_, bytes, static_cast<size_t>(first));
  std::memcpy(ring_.data(), bytes + first, static_cast<size_t>(n - first));
  write_ = (write_ + n) % size_;
  free_ -= n;
}

void TSclDispatchLog::AddEntry(int kind, int subKind, uint32_t data, const QByteArray& bytes) {
  if (!Exists()) return;
  const int total = kHeaderSize + static_cast<int>(bytes.size());
  if (total >= size_) return; // would push out everything and still not fit
  while (free_ < total) { // drop the oldest entries whole
    Header oldest;
    // Get is used because the oldest header itself may wrap around the ring's end.
    Get(ring_, read_, reinterpret_cast<char*>(&oldest), kHeaderSize);
    const int length = kHeaderSize + static_cast<int>(oldest.length);
    read_ = (read_ + length) % size_;
    free_ += length;
  }
  // The time counts from StartClock and is kept as 32 bits of milliseconds.
  Header header{static_cast<uint8_t>(kind), static_cast<uint8_t>(subKind), {0, 0},
                static_cast<uint32_t>(Clock::Current().MonotonicMs() - clockStart_), data,
                static_cast<uint32_t>(bytes.size())};
  Put(reinterpret_cast<const char*>(&header), kHeaderSize);
  Put(bytes.constData(), static_cast<int>(bytes.size()));
}

void TSclDispatchLog::AddMark(const QString& text) {
  if (on_) AddEntry(lkUser, lsNone, 0, Cp1252::Encode(text));
}

QByteArray TSclDispatchLog::EntryLine(const char* raw, const QByteArray& data, bool hex) {
  Header h;
  std::memcpy(&h, raw, kHeaderSize);
  char prefix[128];
  std::snprintf(prefix, sizeof prefix, "%8s  %-8s  %-12s  %.8x  ", TimeText(h.time).constData(),
                EntryName(kKindTexts, h.kind).constData(), EntryName(kSubKindTexts, h.subKind).constData(), h.data);
  QByteArray line(prefix);
  // For status triggers the first data byte picks a status text; an empty or unknown byte adds
  // nothing after the prefix.
  if ((h.kind == lkTrigAllc || h.kind == lkTrigDisp) && h.subKind == lsStatusTrigger) {
    const auto status = data.isEmpty() ? 255u : static_cast<uint8_t>(data[0]);
    if (status < std::size(kStatusKinds)) line += kStatusKinds[status];
  } else {
    // Columns count from 45, just past the 44-character prefix; with 3-character byte texts, 11
    // fit on the first line and the 12th starts a new line indented 44 spaces.
    int column = 45;
    for (char c : data) {
      const QByteArray& shown = SclByteText(static_cast<unsigned char>(c), hex);
      column += static_cast<int>(shown.size());
      if (column >= 79) {
        line.append("\r\n").append(44, ' ');
        column = static_cast<int>(shown.size()) + 45;
      }
      line += shown;
    }
  }
  line += "\r\n";
  return line;
}

QByteArray TSclDispatchLog::Text(const std::vector<char>& ring, int read, int used, bool hex) {
  const int size = static_cast<int>(ring.size());
  QByteArray text = "SCOMM v1.0\r\n";
  text += "Compiler : " + CompilerText().toLatin1() + "\r\n";
  text += "Operating System : " + PlatformText().toLatin1() + "\r\n";
  text += LookupString(kHeaderText).toLatin1() + "\r\n";
  text += LookupString(kHeaderText + 1).toLatin1() + "\r\n";
  // Walks record by record; used always ends on a record boundary because AddEntry only ever drops
  // whole records.
  for (int at = read, left = used; left > 0;) {
    char raw[kHeaderSize];
    Get(ring, at, raw, kHeaderSize);
    Header h;
    std::memcpy(&h, raw, kHeaderSize);
    QByteArray data(static_cast<qsizetype>(h.length), Qt::Uninitialized);
    // The data starts right after the header and may itself wrap.
    Get(ring, (at + kHeaderSize) % size, data.data(), static_cast<int>(h.length));
    text += EntryLine(raw, data, hex);
    const int length = kHeaderSize + static_cast<int>(h.length);
    at = (at + length) % size;
    left -= length;
  }
  return text;
}

int TSclDispatchLog::Dump(const QString& fileName, bool append, bool hex) {
  // An empty log writes no file: the ring is freed and 0 returned as success.
  if (Empty()) {
    Free();
    return 0;
  }
  // Logging is switched off before writing and stays off afterwards; a failed write keeps the ring
  // for another try.
  on_ = false;
  const int result = WriteSclFile(fileName, append, Text(ring_, read_, size_ - free_, hex));
  if (result == 0) Free();
  return result;
}

void TSclDispatchLog::DumpLater(const QString& fileName, bool append, bool hex) {
  if (Empty()) {
    Free();
    return;
  }
  on_ = false;
  // The ring moves into a shared snapshot owned by the writer's lambda, so Free can reset this log
  // at once; read_ and free_ are untouched by the move and still describe the snapshot.
  auto ring = std::make_shared<const std::vector<char>>(std::move(ring_));
  const int read = read_, used = size_ - free_;
  Free();
  SclFileQueue::Write(fileName, append, [ring, read, used, hex] { return Text(*ring, read, used, hex); });
}

QString TSclDispatchLog::CompilerText() {
#if defined(__clang__)
  // Trimmed because the compiler's version text can end in spaces.
  return QStringLiteral("Clang " __clang_version__).trimmed();
#elif defined(__GNUC__)
  return QStringLiteral("GCC " __VERSION__);
#else
  return QStringLiteral("C++");
#endif
}

QString TSclDispatchLog::PlatformText() {
  utsname name{};
  // Three fields of the system's own name, cut to at most 80 characters.
  if (uname(&name) != 0) return QStringLiteral("Unknown");
  return (QString::fromLocal8Bit(name.sysname) + ' ' + QString::fromLocal8Bit(name.release) + ' ' +
          QString::fromLocal8Bit(name.machine))
      .left(80);
}
