/*
 * Keeps the pending ids in queue order, with a hash from id to options and, for each port, a map
 * keyed by deferral level and id number. Any change to a job's Mode, DefRetryCount or NotStored
 * must go through Summarise or SetNotStored, which unindex under the old key before the change.
 * Otherwise the port map keeps a stale key that Unindex can no longer erase.
 */
#include "comm/jobs/tPendingList.h"

#include "comm/jobs/JobIds.h"

namespace {
std::pair<qint32, qint64> Key(const QString& id, const tEventOptions& options) {
  // Counts below -1 share level -1, and within a level IdNumber orders the port's jobs.
  return {qMax(options.DefRetryCount, -1), IdNumber(id)};
}
} // namespace

QStringList tPendingList::Ids() const {
  QStringList ids;
  ids.reserve(qsizetype(entries_.size()));
  for (const Entry& entry : entries_) ids << entry.id;
  return ids;
}

int tPendingList::IndexOf(const QString& id) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].id == id) return int(i);
  return -1;
}

tEventOptions* tPendingList::Find(const QString& id) const { return byId_.value(id, nullptr); }

void tPendingList::Append(const QString& id, std::unique_ptr<tEventOptions> options) {
  // A duplicate id drops its old entry, so the id moves to the end of the queue.
  if (byId_.contains(id)) Remove(id);
  byId_.insert(id, options.get());
  Index(id, *options);
  entries_.push_back({id, std::move(options)});
}

void tPendingList::Remove(const QString& id) {
  const int i = IndexOf(id);
  if (i < 0) return;
  Unindex(id, *entries_[size_t(i)].options);
  byId_.remove(id);
  entries_.erase(entries_.begin() + i);
}

void tPendingList::Summarise(const QString& id, const tHistoryEvent& job) {
  tEventOptions* options = Find(id);
  if (!options) return;
  Unindex(id, *options);
  options->Summarise(job);
  Index(id, *options);
}

void tPendingList::SetNotStored(const QString& id) {
  tEventOptions* options = Find(id);
  if (!options || options->NotStored) return;
  Unindex(id, *options);
  // Without a new Index call the job stays in entries_ and byId_ but leaves its port's queue.
  options->NotStored = true;
}

QString tPendingList::NextOfPort(const QString& port, qint32 highest) const {
  const auto queue = byPort_.constFind(port);
  if (queue == byPort_.constEnd() || queue->empty()) return QString();
  const auto& first = *queue->begin();
  // Only the first key is checked: with level 2 first and highest 1 the result is empty.
  return first.first.first <= highest ? first.second : QString();
}

void tPendingList::Index(const QString& id, const tEventOptions& options) {
  if (options.NotStored) return;
  byPort_[options.Mode].emplace(Key(id, options), id);
}

void tPendingList::Unindex(const QString& id, const tEventOptions& options) {
  auto queue = byPort_.find(options.Mode);
  if (queue == byPort_.end()) return;
  queue->erase(Key(id, options));
  if (queue->empty()) byPort_.erase(queue);
}
