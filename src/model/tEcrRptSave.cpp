// The save of a polled report from its work file, and its undoing.
#include "model/PendingClears.h"
#include "model/PollAutoExport.h"
#include "model/TBlockFileReader.h"
#include "model/TPollSave.h"
#include "model/UnkeptPolls.h"
#include "model/EcrErrors.h"
#include "model/tEcrRpt.h"
#include "platform/engine/EDBEngineError.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/ScopeGuard.h"

#include <QFile>
#include <QScopedValueRollback>

namespace {
bool NameHas(const QString& className, const char* part) {
  return className.contains(QLatin1String(part), Qt::CaseInsensitive);
}

// Work after a poll is stored (its export) must not undo the save: a failure there is
// shown and the poll stays.
template <class Work> void AfterSaveStep(Work work) {
  try {
    work();
  } catch (const Exception& e) {
    Prompter::ShowMessage(e.Message(), Prompter::Kind::Error);
  }
}
} // namespace

bool tEcrRpt::IsFinancialHead() const {
  const QString name = ClassName();
  return NameHas(name, "tEcrRptCrs3000Financial") || NameHas(name, "tEcrRptCrs3000Fncl");
}

bool tEcrRpt::IsFinancialSection() const {
  const QString name = ClassName();
  // The sales-and-labour report begins with the sales section's name but is none.
  const bool sales = NameHas(name, "tEcrRptCrs3000Sales") && !NameHas(name, "tEcrRptCrs3000SalesLabor");
  return sales || NameHas(name, "tEcrRptCrs3000Memo") || NameHas(name, "tEcrRptCrs3000Receipts") ||
         NameHas(name, "tEcrRptCrs3000Rcpts") || NameHas(name, "tEcrRptCrs3000SysBal") ||
         NameHas(name, "tEcrRptCrs3000TblSrvc");
}

void tEcrRpt::ReadBlockFile(QFile& file) {
  if (joined_) return DecodeInto(*joined_, file);
  PollId = 0;
  lastSaved_ = SavedPoll();
  TPollSave save(GetDataBaseName());
  {
    const auto restore = OnScopeFailure([&] { PollId = 0; }); // the staged number belongs to no stored poll
    try {
      DecodeInto(save, file);
      if (KeptLater) save.MarkUnkept();
      save.Commit();
    } catch (const EDBEngineError& e) {
      // A full disk is no fault of the poll or its tables: the user learns that nothing of the
      // poll was stored, so that it can be read again once there is room.
      if (e.ErrorCode() != EngineError::DiskFull) throw;
      throw e.WithLine(QStringLiteral("Nothing of the ") + GetRptName() + QStringLiteral(" poll was stored."));
    }
  }
  AfterSaved(save, KeptLater);
}

void tEcrRpt::ReadChained(tEcrRpt& next, QFile& file) {
  if (!joined_) return next.ReadBlockFile(file);
  // The next section takes part in this save while it decodes.
  const QScopedValueRollback join(next.joined_, joined_);
  next.ReadBlockFile(file);
}

void tEcrRpt::DecodeInto(TPollSave& save, QFile& file) {
  // Events run while a poll decodes; they must not start this object's next poll meanwhile.
  if (decoding_) throw EAssertionFailed(ClassName() + QStringLiteral(" is already saving a poll"));
  decoding_ = true;
  const auto done = OnScopeExit([this] { decoding_ = false; });
  TBlockFileReader reader(file);
  const std::optional<TTableDef> structure = PrepareTable();
  if (!structure) throw EDBEngineError(EngineError::TableCorrupt, QStringLiteral("Table: ") + GetTableName());
  TTable& rows = save.ReportRows(*structure);
  // The sections decoded from AfterReadBlockFile join this save.
  const QScopedValueRollback join(joined_, &save);
  PollId = 0;
  ReadBlocks(reader, [&](const TEcrBlock& block) {
    if (BlkLen > 0) DecodeBlock(rows, block);
  });
  // The head of a report in sections is exported section by section.
  if (AutoExport && !IsFinancialHead() && PollId > 0)
    save.AddExport({ClassName(), GetTableName(), PollId, ExportFile});
  AfterReadBlockFile(file);
}

void tEcrRpt::AfterSaved(TPollSave& save, bool unkept) {
  PollId = save.RealPollId(PollId);
  lastSaved_ = {save.ReportTables(), save.FirstPollId(), save.LastPollId(), {}, 0, unkept};
  for (const TPollSave::Export& entry : save.Exports())
    lastSaved_.exports.append({entry.tableName, save.RealPollId(entry.stagedPollId), entry.file});
  // The sections of a report print with their head, never by themselves.
  if (AutoReport && !IsFinancialSection() && PollId > 0) lastSaved_.printPollId = PollId;
  if (!lastSaved_.unkept) ExportLastPoll();
}

void tEcrRpt::DeleteLastPoll() {
  if (lastSaved_.last < lastSaved_.first) return;
  TDatabase& db = TSession::Default().Database(GetDataBaseName());
  const QVariantList range{lastSaved_.first, lastSaved_.last};
  db.RunInTransaction([&] {
    for (const QString& table : QStringList{QStringLiteral("AllPolls")} + lastSaved_.tables)
      TQuery(db).Exec(QStringLiteral("DELETE FROM %1 WHERE \"Poll Id\" BETWEEN ? AND ?").arg(SqlText::Quote(table)), range);
    if (lastSaved_.unkept) UnkeptPolls::Unmark(db, lastSaved_.first, lastSaved_.last);
  });
  lastSaved_ = SavedPoll();
  PollId = 0;
}

void tEcrRpt::KeepLastPoll() {
  tEcrRpt* const self = this;
  KeepLastPolls({&self, 1});
}

bool tEcrRpt::KeepLastPolls(std::span<tEcrRpt* const> rpts, PendingClears::TPending* clear,
                            const std::function<void()>& withKeep) {
  QList<tEcrRpt*> held;
  for (tEcrRpt* rpt : rpts)
    if (rpt->lastSaved_.unkept) held.append(rpt);
  if (held.isEmpty()) return false;
  TDatabase& db = TSession::Default().Database(held.front()->GetDataBaseName());
  if (clear) clear->KeepRoom(db); // before the record is stored, so that its end finds room
  const bool recordedBefore = clear && clear->Recorded();
  const auto undone = OnScopeFailure([&] {
    if (clear && !recordedBefore) clear->Unrecorded();
  });
  db.RunInTransaction([&] {
    for (const tEcrRpt* rpt : held)
      if (rpt->lastSaved_.last >= rpt->lastSaved_.first) UnkeptPolls::Unmark(db, rpt->lastSaved_.first, rpt->lastSaved_.last);
    if (clear) clear->Record(db);
    if (withKeep) withKeep();
  });
  for (tEcrRpt* rpt : held) rpt->lastSaved_.unkept = false;
  return true;
}

void tEcrRpt::ExportLastPoll() {
  KeepLastPoll();
  const QList<SavedExport> exports = std::exchange(lastSaved_.exports, {});
  for (const SavedExport& entry : exports)
    AfterSaveStep([&] { PollAutoExport::Run(GetDataBaseName(), entry.tableName, entry.pollId, entry.file); });
  const qint32 printed = std::exchange(lastSaved_.printPollId, 0);
  if (printed > 0) PollAutoExport::Print(*this, printed);
}
