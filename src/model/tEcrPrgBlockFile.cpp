// The block files of a program table: writing a send file and reading a received one.
#include "model/BlockPause.h"
#include "model/EcrErrors.h"
#include "model/EcrForms.h"
#include "model/TBlockFileReader.h"
#include "model/TBlockFileWriter.h"
#include "model/TProgramReceive.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"
#include "platform/sys/FormRegistry.h"

#include <QFile>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {
// The "Save Progress" window of a long receive, when a window library provides one.
class SaveProgress {
public:
  SaveProgress(TObject* subject, qint32 blocks)
      : subject_(subject), blocks_(blocks), shown_(blocks > 1 && FormRegistry::Has<SaveProgressRequest>()) {
    if (shown_) Show(0, false);
  }
  ~SaveProgress() {
    if (!shown_) return;
    try {
      Show(100, true);
    } catch (...) {
    }
  }
  SaveProgress(const SaveProgress&) = delete;
  SaveProgress& operator=(const SaveProgress&) = delete;
  void Step(qint32 done) {
    if (shown_) Show(done * 100 / blocks_, false);
  }

private:
  void Show(int percent, bool close) {
    SaveProgressRequest request{.subject = subject_, .percent = percent, .close = close};
    FormRegistry::Show(request);
  }

  TObject* subject_;
  qint32 blocks_;
  bool shown_;
};

// Closes the program's table on every way out.
class TableCloser {
public:
  explicit TableCloser(tEcrPrg& program) : program_(program) {}
  ~TableCloser() {
    try {
      program_.CloseTable();
    } catch (...) {
    }
  }
  TableCloser(const TableCloser&) = delete;
  TableCloser& operator=(const TableCloser&) = delete;

private:
  tEcrPrg& program_;
};
} // namespace

void tEcrPrg::WriteBlockFile(QFile& file, bool isNew) {
  if (!isNew) return WriteBlocks(file, false);
  try {
    WriteBlocks(file, true);
  } catch (...) {
    // A send that failed anywhere in its chain leaves no block behind to be sent.
    try {
      TBlockFileWriter::Rewrite(file).Finish(0);
    } catch (const std::exception&) {
    }
    throw;
  }
}

void tEcrPrg::WriteBlocks(QFile& file, bool isNew) {
  // Events run between the blocks of a send; they must not start another send of it.
  if (sending_) throw EAssertionFailed(ClassName() + QStringLiteral(" is already being sent"));
  sending_ = true;
  const auto done = qScopeGuard([this] { sending_ = false; });
  TEcrBlock buffer{};
  BlkCount = 0;
  BlkLen = 0;
  qint32 storedCount = 0;
  TBlockFileWriter writer = isNew ? TBlockFileWriter::Rewrite(file) : TBlockFileWriter::Continue(file, buffer, BlkLen);
  if (!isNew) {
    storedCount = writer.StoredCount();
    // The counter stands before the file's last block, which the first call continues.
    BlkCount = qMax(writer.BlocksFound() - 1, 0);
  }
  {
    TableCloser closer(*this);
    TTable& table = OpenTable();
    table.SetReadAhead(true); // the send reads every row once, in order, and writes none
    sendFieldsOf_ = nullptr;  // a table opened anew may number its fields otherwise
    for (;;) {
      EncodeBlock(buffer, BlkCount, BlkLen, table);
      if (BlkLen <= 0) break;
      writer.Write(buffer, BlkLen);
      buffer.fill(0);
      ProcessPendingEvents(); // windows are drawn between blocks, as while receiving
    }
    writer.Finish(qMax(BlkCount, storedCount));
    sendFieldsOf_ = nullptr;
  }
  AfterWriteBlockFile(file);
}

QString tEcrPrg::ReadBlockFileText() const { return QStringLiteral("Saving Program to Database "); }

void tEcrPrg::ReadBlockFile(QFile& file) {
  if (joined_) return ReadInto(*joined_, file);
  receiveNotes_.clear();
  TProgramReceive receive(GetDataBaseName());
  ReadInto(receive, file);
  receive.Commit();
  receiveNotes_ = receive.Notes();
}

void tEcrPrg::NoteReceived(const QString& note) {
  if (joined_) joined_->Note(*this, note);
}

void tEcrPrg::BeginReceive(TTable&, TTable&) {}

void tEcrPrg::ReadChained(tEcrPrg& next, QFile& file) {
  if (!joined_) return next.ReadBlockFile(file);
  // The next program takes part in this receive while it reads.
  const QScopedValueRollback join(next.joined_, joined_);
  next.ReadBlockFile(file);
}

void tEcrPrg::ReadInto(TProgramReceive& receive, QFile& file) {
  // Events run while a program is received; they must not start another receive of it.
  if (receiving_) throw EAssertionFailed(ClassName() + QStringLiteral(" is already being received"));
  receiving_ = true;
  receiveFieldsOf_ = nullptr; // the staging table is new
  const auto done = qScopeGuard([this] {
    receiving_ = false;
    receiveFieldsOf_ = nullptr;
  });
  TBlockFileReader reader(file);
  TTable* rows = nullptr;
  {
    TableCloser closer(*this);
    TTable& table = OpenTable();
    rows = &receive.Twin(*this, table.Structure());
    BeginReceive(table, *rows);
  }
  // The chain's next programs, read from AfterReadBlockFile, join this receive.
  const QScopedValueRollback join(joined_, &receive);
  {
    SaveProgress progress(this, reader.Count());
    receivedRecords_ = 0;
    ReadBlocks(reader, [&](const TEcrBlock& block) {
      progress.Step(BlkCount);
      if (BlkLen > 0) DecodeBlock(*rows, block);
    });
  }
  if (const std::optional<qint64> held = HeldRecords(); held && receivedRecords_ < *held)
    receive.Missing(QStringLiteral("%1: %2 of the register's %3 records were received: nothing is stored")
                        .arg(HeldRecordsName())
                        .arg(receivedRecords_)
                        .arg(*held));
  AfterReadBlockFile(file);
}

std::optional<qint64> tEcrPrg::HeldRecords() const { return std::nullopt; }

QString tEcrPrg::HeldRecordsName() const { return GetPrgName(); }
