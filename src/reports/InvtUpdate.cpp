/*
 * Exports stored PLU polls to the inventory poll-update file. Write reads the poll's header from
 * AllPolls and its sold items from the PLU table chosen for its report class, then checks Updated.
 * It writes the header and items through file_ and hands MarkUpdated a callback that closes the
 * file. UpdateInvtFromPoll turns exceptions into outcomes, which UpdateOne and UpdateAll report.
 * OpeningTables shows a wait window while the tables open.
 */
#include "reports/InvtUpdate.h"

#include "model/EcrForms.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TTable.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/PumpDelay.h"
#include "platform/sys/TDateTime.h"
#include "reports/EInvtFileValue.h"
#include "reports/EInvtUpdate.h"
#include "reports/EPolUpdtFl.h"
#include "reports/InvtFileName.h"
#include "reports/InvtPluTables.h"
#include "reports/InvtUpdtForms.h"

#include <cmath>

namespace {
QString Data() { return QString::fromLatin1(EngineConfig::kDataAlias); }
QString Text(const char* text) { return QString::fromLatin1(text); }

// The "Opening Tables" window for the span of a scope, when there is one.
class OpeningTables {
public:
  // With no OpenTableRequest form registered, nothing is shown and close_ stays empty, so the
  // destructor does nothing. The single message pump after Show lets the window be drawn before
  // the tables open.
  OpeningTables() {
    if (!FormRegistry::Has<OpenTableRequest>()) return;
    OpenTableRequest request;
    FormRegistry::Show(request);
    close_ = std::move(request.close);
    PumpMessage();
  }
  ~OpeningTables() {
    if (close_) close_();
  }
  OpeningTables(const OpeningTables&) = delete;
  OpeningTables& operator=(const OpeningTables&) = delete;

private:
  std::function<void()> close_;
};

struct PollRow {
  QString reportClass;
  InvtPollHeader header;
};

// Answers nullopt when no AllPolls row has the id. "Poll Date" holds date and time in one value
// and is split into both, while "Ecr Date" keeps only its date.
std::optional<PollRow> FindPoll(qint32 pollId) {
  TQuery query(Data());
  query.Exec(QStringLiteral("SELECT \"EcrRptClass\", \"Store Number\", \"Machine Number\", \"Machine Id\", \"Ecr Date\", "
                            "\"Poll Date\", \"Z Counter\" FROM \"AllPolls\" WHERE \"Poll Id\" = ?"),
             {pollId});
  if (!query.Next()) return std::nullopt;
  PollRow row;
  row.reportClass = query.Value(0).toString();
  row.header.storeNumber = query.Value(1).toLongLong();
  row.header.machineNumber = query.Value(2).toLongLong();
  row.header.machineId = query.Value(3).toString();
  row.header.ecrDate = TDateTime(query.Value(4).toDouble()).Date();
  const TDateTime polled(query.Value(5).toDouble());
  row.header.pollDate = polled.Date();
  row.header.pollTime = polled.Time();
  row.header.zCounter = query.Value(6).toLongLong();
  return row;
}

// The poll's sold items in the order of the table's primary index; a quantity of zero
// thousandths is no item.
QList<InvtPollItem> SoldItems(const InvtPluTable& plu, qint32 pollId) {
  TTable table(Data(), QString::fromLatin1(plu.table));
  table.Open();
  table.SetRange({pollId}, {pollId});
  QList<InvtPollItem> items;
  for (; !table.Eof(); table.Next()) {
    const qint64 quantity = std::llround(table.FieldByName(Text(plu.quantity)).AsFloat() * 1000);
    if (quantity == 0) continue;
    items.append({std::llround(table.FieldByName(Text(plu.pluNumber)).AsFloat()), quantity,
                  std::llround(table.FieldByName(Text(plu.amount)).AsFloat() * 100)});
  }
  return items;
}
} // namespace

// The file name stays empty until Write sets the one chosen for the poll.
InvtUpdate::InvtUpdate(PolUpdtFl::DeviceFactory factory) : file_(QString(), std::move(factory)) {}

InvtUpdate::~InvtUpdate() = default;

void InvtUpdate::OpenInvtTables() {
  // Already-open tables are left as they are, and no wait window appears.
  if (TablesOpen()) return;
  OpeningTables wait;
  tables_.Open();
}

void InvtUpdate::CloseInvtTables() { tables_.Close(); }

QString InvtUpdate::EmptyListText() {
  const TdmInvtUpdate::StoredPolls stored = tables_.CountStored();
  const QString report = QStringLiteral("\"%1\"").arg(tables_.ReportName());
  // The three texts are checked in turn: nothing stored of the report, none of the chosen type and
  // area, or qualifying polls that are all written already.
  if (stored.ofReport == 0) return QStringLiteral("No %1 polls are stored.").arg(report);
  const QString kind = QStringLiteral("of poll type \"%1\" from \"%2\"").arg(tables_.PollType(), tables_.PolledArea());
  if (stored.qualifying == 0)
    return QStringLiteral("Stored %1 polls: %2, none %3; only those are written to the inventory file.")
        .arg(report)
        .arg(stored.ofReport)
        .arg(kind);
  return QStringLiteral("Stored %1 polls: %2, %3 %4, each in the inventory file already.")
      .arg(report)
      .arg(stored.ofReport)
      .arg(stored.qualifying)
      .arg(kind);
}

// File errors become FileFailed, which makes UpdateAll stop; any other Exception becomes
// PollFailed, and that poll is skipped.
InvtUpdate::Result InvtUpdate::UpdateInvtFromPoll(qint32 pollId) {
  try {
    return Write(pollId);
  } catch (const EPolUpdtFl& e) {
    return {Outcome::FileFailed, e.Message()};
  } catch (const Exception& e) {
    return {Outcome::PollFailed, e.Message()};
  }
}

InvtUpdate::Result InvtUpdate::Write(qint32 pollId) {
  // Every poll-level check, including reading the items, runs before the file is touched, so a
  // poll failing any of them leaves the file unchanged.
  if (tables_.UpdatableEmpty()) return {Outcome::PollFailed, Text(kNoMorePolls)};
  const std::optional<PollRow> poll = FindPoll(pollId);
  if (!poll) return {Outcome::PollFailed, Text(kNotFound)};
  const std::optional<InvtPluTable> plu = SelectPluTable(poll->reportClass);
  if (!plu) return {Outcome::PollFailed, Text(kTableError)};
  QList<InvtPollItem> items;
  try {
    items = SoldItems(*plu, pollId);
  } catch (const Exception&) {
    return {Outcome::PollFailed, Text(kTableError)};
  }
  if (tables_.IsUpdated(pollId)) throw EInvtUpdate(QStringLiteral("Poll %1 is already in the inventory file.").arg(pollId));

  const QString fileName = InvtFileName::GetInvtFileName();
  // The "no file" name is a file failure, so UpdateAll stops there instead of trying each later
  // poll.
  if (fileName == QLatin1String(InvtFileName::kNoFile)) return {Outcome::FileFailed, Text(kFileNotOpened)};
  file_.SetFileName(fileName);
  if (!file_.OpenPolUpdtFl()) return {Outcome::FileFailed, Text(kFileNotOpened)};
  file_.PutPollHeader(poll->header);
  for (const InvtPollItem& item : items) file_.PutPollItem(item);
  // When marking fails, Abandon takes back the header and items if the file is still open, and the
  // error is rethrown for UpdateInvtFromPoll to report.
  try {
    tables_.MarkUpdated(pollId, [this] { file_.ClosePolUpdtFl(); });
  } catch (...) {
    file_.Abandon();
    throw;
  }
  return {};
}

void InvtUpdate::UpdateOne(qint32 pollId) {
  const Result result = UpdateInvtFromPoll(pollId);
  if (result.outcome != Outcome::Written) Prompter::ShowMessage(result.message, Prompter::Kind::Warning);
}

int InvtUpdate::UpdateAll() {
  const QList<qint32> polls = tables_.UpdatablePollIds();
  int written = 0;
  QStringList failures;
  bool stopped = false;
  for (qint32 pollId : polls) {
    const Result result = UpdateInvtFromPoll(pollId);
    if (result.outcome == Outcome::Written) {
      ++written;
      continue;
    }
    failures.append(QStringLiteral("Poll %1: %2").arg(pollId).arg(result.message));
    if (result.outcome == Outcome::FileFailed) {
      // For example, with 5 polls and the file failing on the 3rd: 2 were written, and the note
      // about later polls is added. A file failure on the last poll adds no note.
      stopped = pollId != polls.last();
      break;
    }
  }
  if (!failures.isEmpty()) {
    QString text = QStringLiteral("%1 of %2 polls were written.\n").arg(written).arg(polls.size()) + failures.join(QLatin1Char('\n'));
    if (stopped) text += QStringLiteral("\nThe polls after it were not tried.");
    Prompter::ShowMessage(text, Prompter::Kind::Warning);
  }
  return written;
}
