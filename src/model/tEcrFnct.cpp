/*
 * Holds the parts of tEcrFnct outside the codecs: checked access to the ten integer and ten 64-bit
 * request parameters, and making an object from a class for stored data. It also counts the
 * records of a block, supplies the default database and table names, and runs the loop that reads
 * a block file. ReadBlocks keeps BlkCount, BlkLen and the reading number current, so a visitor can
 * consult them for each block.
 */
#include "model/tEcrFnct.h"

#include "model/BlockPause.h"
#include "model/ERecMismatch.h"
#include "model/EcrErrors.h"
#include "model/TBlockFileReader.h"
#include "store/settings/SettingsFile.h"
#include "store/odb/StorageGlobals.h"

#include <atomic>

TB_DEFINE_CLASS(tEcrFnct, TObject)

namespace {
// Every parameter accessor calls this before touching its array. Only 0 .. kParamCount - 1 pass.
void CheckParamIndex(int index) {
  if (index < 0 || index >= tEcrFnct::kParamCount) throw ERangeError();
}
} // namespace

void tEcrFnct::Create(TObject* owner) { owner_ = owner; }

std::unique_ptr<tEcrFnct> tEcrFnct::CreateByClass(const TClass& cls, TObject* owner) {
  // Checked first, so that NewBlank is never called for a class that is not a concrete tEcrFnct.
  if (!cls.InheritsFrom(tEcrFnct::StaticClass()) || cls.IsAbstract())
    throw EClassNotFnct(cls.ClassName() + QStringLiteral(" is no program or report class"));
  std::unique_ptr<TObject> blank(cls.NewBlank());
  // blank keeps ownership until the cast succeeds. On failure blank frees the object. Once obj
  // owns it, release hands it over, and obj frees it if Create throws.
  std::unique_ptr<tEcrFnct> obj(dynamic_cast<tEcrFnct*>(blank.get()));
  if (!obj) throw EClassNotFnct(cls.ClassName() + QStringLiteral(" is no program or report class"));
  blank.release();
  obj->Create(owner);
  return obj;
}

qint32 tEcrFnct::GetIntParam(int index) const {
  CheckParamIndex(index);
  return intParams_[size_t(index)];
}

void tEcrFnct::SetIntParam(int index, qint32 value) {
  CheckParamIndex(index);
  if (intParams_[size_t(index)] != value) intParams_[size_t(index)] = value;
}

double tEcrFnct::GetCompParam(int index) const { return double(GetCompParamValue(index)); }

qint64 tEcrFnct::GetCompParamValue(int index) const {
  CheckParamIndex(index);
  return compParams_[size_t(index)];
}

void tEcrFnct::SetCompParam(int index, qint64 value) {
  CheckParamIndex(index);
  // As 80-bit floats, which hold every 64-bit value: the values themselves are compared.
  if (compParams_[size_t(index)] != value) compParams_[size_t(index)] = value;
}

int tEcrFnct::CountRecords(int length, int recordSize, int maxRecords) {
  // Length 100, record size 20, at most 6 records: count 5, and 5 * 20 == 100, so 5 is returned.
  // Length 110 also gives count 5, but 100 != 110, so it raises the mismatch with "expecting:
  // 120". A record size of 0 gives count 0, which passes only for length 0.
  if (length < 0) length = 9999;
  const qint64 count = recordSize != 0 ? length / recordSize : 0;
  // A negative count comes only from a negative record size. Either case raises ERangeError before
  // the mismatch check.
  if (count < 0 || count > 65535) throw ERangeError();
  if (count <= maxRecords && count * recordSize == length) return int(count);
  throw ERecMismatch(QStringLiteral("Block Size Mismatch, got: %1  expecting: %2")
                         .arg(length)
                         .arg(qint64(recordSize) * qint64(maxRecords)));
}

QString tEcrFnct::GetDataBaseName() const {
  // The database is opened before its alias is returned.
  OpenObjectDatabase();
  return GetDataAlias();
}

int tEcrFnct::GetPrgRecSize() const { return 0; }

TTableType tEcrFnct::GetTableType() const { return TTableType::Standard; }

QString tEcrFnct::GetTableName() const { return ClassName(); }

void tEcrFnct::DecodeRecord(TTable&, const TEcrBlock&, int, int&) {}

void tEcrFnct::CheckSpan(int offset, int length) {
  // Compared against the room left after offset, so no sum can overflow. Offset 10 admits lengths
  // up to kEcrBlockSize - 10, and a length of 0 passes at any offset inside the block.
  if (offset < 0 || length < 0 || offset >= kEcrBlockSize || length > kEcrBlockSize - offset) throw ERangeError();
}

void tEcrFnct::ReadBlocks(TBlockFileReader& reader, const std::function<void(const TEcrBlock&)>& visit) {
  // One counter for all objects, incremented atomically. Readings are numbered 1, 2, 3 … and no
  // two readings share a number.
  static std::atomic<quint64> readings{0};
  readNumber_ = ++readings;
  // Reset at the start of every reading, so the blocks are numbered from 1.
  BlkCount = 0;
  TEcrBlock buffer{};
  for (;;) {
    qint32 length = 0;
    if (!reader.Next(buffer, length)) {
      // BlkLen 0 marks the end for any loop that watches it.
      BlkLen = 0;
      return;
    }
    BlkLen = length;
    ++BlkCount;
    visit(buffer);
    ProcessPendingEvents(); // windows are drawn between blocks, never inside one
  }
}
