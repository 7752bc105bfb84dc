/*
 * Appends polls to a file of fixed-size records and undoes an unfinished append. OpenPolUpdtFl
 * opens the file, and FindEnd finds the end record, whose Previous links the last poll header. A
 * poll is put as PutPollHeader, its PutPollItem calls, then ClosePolUpdtFl. The items follow the
 * old end record, and Close writes the new end record, the previous header's link, and the new
 * header over the old end record. Remember saves each original record before its first overwrite,
 * and Guarded turns any exception into TakeBack: truncate and restore, or delete a file this
 * object created.
 */
#include "reports/PolUpdtFl.h"

#include "platform/sys/LockedFiles.h"
#include "reports/EInvtFileValue.h"
#include "reports/EPolUpdtFl.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString kGet = QStringLiteral("GetPolUpdtFl");
const QString kPut = QStringLiteral("PutPolUpdtFl");
// Record n starts at byte n * kSize.
constexpr qint64 kSize = InvtFileRecord::kSize;

// Steps: what each read or write is for.
enum Step {
  OpenNewFile = 2001,   // the first end record of a new file; the last record of a file
  OpenEmptyFile = 2002, // the first end record of an empty file
  WriteItem = 2005,
  WriteEnd = 2007,
  ReadPreviousHeader = 20001,
  WritePreviousHeader = 20002,
  WriteHeader = 20003,
};

std::unique_ptr<QFileDevice> PlainFile(const QString& name) { return std::make_unique<QFile>(name); }
} // namespace

PolUpdtFl::PolUpdtFl(QString fileName, DeviceFactory factory)
    : fileName_(std::move(fileName)), factory_(factory ? std::move(factory) : DeviceFactory(PlainFile)) {}

// An unclosed poll (header_ set) is taken back on destruction; otherwise the file is just closed.
PolUpdtFl::~PolUpdtFl() {
  if (header_)
    TakeBack();
  else if (file_)
    file_->close();
}

QString PolUpdtFl::IoError() const { return file_ ? file_->errorString() : QString(); }

// Fails on a failed seek, on a short read (with the device's error, or kPartialRecord when there
// is none), or on a record not marked in use.
InvtFileRecord PolUpdtFl::GetPolUpdtFl(int step, qint32 record) {
  if (!file_->seek(record * kSize)) throw EPolUpdtFl(kGet, step, file_->error(), IoError());
  const QByteArray bytes = file_->read(kSize);
  if (bytes.size() != kSize) {
    const bool failed = file_->error() != QFileDevice::NoError;
    throw EPolUpdtFl(kGet, step, failed ? file_->error() : EPolUpdtFl::kPartialRecord, failed ? IoError() : QString());
  }
  InvtFileRecord read(bytes);
  if (!read.InUse()) throw EPolUpdtFl(kGet, step, EPolUpdtFl::kNotInUse);
  return read;
}

void PolUpdtFl::PutPolUpdtFl(int step, qint32 record, InvtFileRecord buffer) {
  Remember(step, record);
  buffer.SetInUse();
  // A record counts as written only when all kSize bytes go out; a short write with no device
  // error is reported as WriteError.
  if (!file_->seek(record * kSize) || file_->write(buffer.Bytes()) != kSize) {
    const int error = file_->error() != QFileDevice::NoError ? file_->error() : QFileDevice::WriteError;
    throw EPolUpdtFl(kPut, step, error, IoError());
  }
}

// An old record is read before it is first overwritten, so that it can be written back.
void PolUpdtFl::Remember(int step, qint32 record) {
  // Records at or past the starting length did not exist at open and go away with the truncation.
  // Only the first overwrite is saved, so the copy is always the content found at open.
  if ((record + 1) * kSize > startLength_ || overwritten_.contains(record)) return;
  const std::optional<QByteArray> bytes = ReadRaw(record);
  if (!bytes) throw EPolUpdtFl(kGet, step, EPolUpdtFl::kPartialRecord, IoError());
  overwritten_.insert(record, *bytes);
}

std::optional<QByteArray> PolUpdtFl::ReadRaw(qint32 record) {
  if (!file_->seek(record * kSize)) return std::nullopt;
  QByteArray bytes = file_->read(kSize);
  if (bytes.size() != kSize) return std::nullopt;
  return bytes;
}

bool PolUpdtFl::OpenPolUpdtFl() {
  if (file_) Abandon();
  Reset();
  if (fileName_.isEmpty() || LockedFiles::Names(fileName_)) return false;
  // Checked before opening, since opening read-write creates a missing file; created_ then makes
  // TakeBack delete the file instead of restoring it.
  const bool existed = QFileInfo::exists(fileName_);
  file_ = factory_(fileName_);
  if (!file_->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
    file_.reset();
    return false;
  }
  created_ = !existed;
  startLength_ = file_->size();
  // A failing FindEnd takes back and rethrows, so the open throws instead of returning false.
  Guarded([this] { FindEnd(startLength_); });
  return true;
}

void PolUpdtFl::FindEnd(qint64 length) {
  // An empty file gets an end record at 0 whose Previous is 0. With nextRecord_ and lastHeader_
  // both 0, the first header replaces it and has no previous header to link.
  if (length == 0) {
    PutPolUpdtFl(created_ ? OpenNewFile : OpenEmptyFile, 0, InvtFileRecord::End(0));
    nextRecord_ = lastHeader_ = 0;
    return;
  }
  if (length % kSize != 0) throw EPolUpdtFl(kGet, OpenNewFile, EPolUpdtFl::kPartialRecord);
  const auto last = static_cast<qint32>(length / kSize - 1);
  const InvtFileRecord end = GetPolUpdtFl(OpenNewFile, last);
  if (!end.IsEnd()) throw EPolUpdtFl(kGet, OpenNewFile, EPolUpdtFl::kNotEndRecord);
  const qint32 header = end.Previous();
  // Record 0 as the last header is a poll header, or the end record of a file without polls.
  if (header < 0 || (last > 0 && header >= last)) throw EPolUpdtFl(kGet, OpenNewFile, EPolUpdtFl::kNotPollHeader);
  nextRecord_ = last;
  lastHeader_ = header;
}

// Nothing is written here: the previous header is read and relinked in memory, and the new header
// is kept for ClosePolUpdtFl.
void PolUpdtFl::PutPollHeader(const InvtPollHeader& values) {
  if (!file_ || header_) throw EInvtFileValue(QStringLiteral("The inventory file takes one poll at a time."));
  Guarded([&] {
    const qint32 at = nextRecord_;
    InvtFileRecord header = InvtFileRecord::PollHeader(at, values, lastHeader_);
    if (lastHeader_ != at) {
      InvtFileRecord previous = GetPolUpdtFl(ReadPreviousHeader, lastHeader_);
      if (!previous.IsPollHeader() || previous.OwnNumber() != lastHeader_)
        throw EPolUpdtFl(kGet, ReadPreviousHeader, EPolUpdtFl::kNotPollHeader);
      // The previous header is kept for rewriting only when its Next actually changes.
      if (previous.Next() != at) {
        previous.SetNext(at);
        previousHeader_.emplace(lastHeader_, previous);
      }
    }
    header_ = header;
    headerAt_ = at;
    items_ = 0;
    lastHeader_ = at;
    nextRecord_ = at + 1;
  });
}

void PolUpdtFl::PutPollItem(const InvtPollItem& values) {
  if (!header_) throw EInvtFileValue(QStringLiteral("An item of the inventory file needs its poll header first."));
  Guarded([&] {
    // Items are numbered from 1 within their poll and follow the header's slot, so the first item
    // goes at at + 1.
    PutPolUpdtFl(WriteItem, nextRecord_, InvtFileRecord::PollItem(nextRecord_, values, items_ + 1));
    ++items_;
    ++nextRecord_;
  });
}

void PolUpdtFl::ClosePolUpdtFl() {
  // The end record goes after the last item, then the previous header's link, and last the new
  // header, over the old end record. Without a poll, the file is only closed.
  if (header_) {
    Guarded([this] {
      const qint32 end = nextRecord_;
      PutPolUpdtFl(WriteEnd, end, InvtFileRecord::End(lastHeader_));
      header_->SetNext(end);
      if (previousHeader_) PutPolUpdtFl(WritePreviousHeader, previousHeader_->first, previousHeader_->second);
      PutPolUpdtFl(WriteHeader, headerAt_, *header_);
      nextRecord_ = end;
    });
  }
  if (file_) file_->close();
  file_.reset();
  Reset();
}

void PolUpdtFl::Abandon() {
  if (file_) TakeBack();
}

// When an EPolUpdtFl cannot be taken back, NotTakenBack is thrown with the reason; otherwise the
// original exception is rethrown after the take-back.
void PolUpdtFl::Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const EPolUpdtFl& e) {
    const QString why = TakeBack();
    if (!why.isEmpty()) throw e.NotTakenBack(why);
    throw;
  } catch (...) {
    TakeBack();
    throw;
  }
}

// Answers an empty text when everything was restored or no file was open. The first failure stops
// further restoring.
QString PolUpdtFl::TakeBack() {
  QString why;
  const auto failed = [this] {
    const QString error = IoError();
    return error.isEmpty() ? QStringLiteral("the device refused the change") : error;
  };
  if (!file_) return why;
  if (created_) {
    file_->close();
    if (!QFile::remove(fileName_)) why = QStringLiteral("the new file could not be removed");
  } else {
    if (!file_->resize(startLength_)) why = failed();
    // Only records that did change are written back: a device that fails every write
    // may still have left them as they were.
    for (auto it = overwritten_.cbegin(); it != overwritten_.cend() && why.isEmpty(); ++it) {
      // A record that cannot be read back counts as changed and is rewritten.
      if (ReadRaw(it.key()) == it.value()) continue;
      if (!file_->seek(it.key() * kSize) || file_->write(it.value()) != kSize) why = failed();
    }
    file_->close();
  }
  file_.reset();
  Reset();
  return why;
}

// nextRecord_, lastHeader_ and headerAt_ are left as they are; FindEnd sets the first two on the
// next open, and PutPollHeader sets headerAt_.
void PolUpdtFl::Reset() {
  header_.reset();
  previousHeader_.reset();
  items_ = 0;
  created_ = false;
  startLength_ = 0;
  overwritten_.clear();
}
