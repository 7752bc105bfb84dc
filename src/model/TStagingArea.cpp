#include "model/TStagingArea.h"

#include "platform/engine/DiskSpace.h"
#include "platform/engine/EDBEngineError.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TTable.h"
#include "platform/sys/ScopeGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace {
const QString kSchemaPrefix = QStringLiteral("tb_stage_");

QString NewSchemaName() {
  static std::atomic<quint64> next{0};
  return kSchemaPrefix + QString::number(++next);
}

// Scratch databases whose detach failed, by the connection that still has them attached.
// Only a failed detach leaves one (a connection's close drops them all), so a move looks
// for leftovers only when one is recorded here, not with a query of its own every time.
std::mutex& LeftoversLock() {
  static std::mutex lock;
  return lock;
}
QHash<QString, QStringList>& Leftovers() {
  static QHash<QString, QStringList> leftovers;
  return leftovers;
}

// Answers false when the scratch database stays attached.
bool Detach(TDatabase& target, const QString& schema) {
  try {
    TQuery(target).Exec(QStringLiteral("DETACH DATABASE ") + schema, {});
    return true;
  } catch (const EDBEngineError&) {
    // Still in use (a result left open on it): the next move into the same connection
    // tries again, and the connection's close drops it at the latest.
    const std::lock_guard<std::mutex> guard(LeftoversLock());
    Leftovers()[target.Connection().connectionName()].append(schema);
    return false;
  }
}

// Left attached, they would pile up towards the file engine's limit of attached
// databases. Those no longer attached (their connection was closed and opened again)
// are let go.
void DetachLeftovers(TDatabase& target) {
  QStringList recorded;
  {
    const std::lock_guard<std::mutex> guard(LeftoversLock());
    recorded = Leftovers().take(target.Connection().connectionName());
  }
  if (recorded.isEmpty()) return;
  QStringList attached;
  TQuery query(target);
  query.Exec(QStringLiteral("SELECT name FROM pragma_database_list"), {});
  while (query.Next()) attached << query.Value(0).toString();
  query.Close();
  for (const QString& name : recorded)
    if (attached.contains(name)) Detach(target, name);
}
} // namespace

namespace {
// The scratch folders of every program of the system, in the temporary folder. Each holds
// a lock file that its process keeps locked: the lock goes with the process however it
// ends, so a folder whose lock can be had was left by a process that was killed.
constexpr char kScratchPrefix[] = "tillbridge-stage-";
constexpr char kScratchLock[] = "owner.lock";

QByteArray LockPath(const QString& folder) { return QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(kScratchLock)); }

// The lock file, made and locked; -1 when that failed. It is locked under another name and
// only then given its own, so another process clearing stale folders never finds it
// unlocked between the two.
// Why a scratch folder or its lock could not be made: most often the temporary folder's
// disk is full.
int FolderError() { return DiskSpace::Full(QDir::tempPath()) ? EngineError::DiskFull : EngineError::OsError; }

int LockFolder(const QString& folder) {
  const QByteArray path = LockPath(folder);
  const QByteArray making = path + ".new";
  const int fd = ::open(making.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::rename(making.constData(), path.constData()) == 0) return fd;
  ::close(fd);
  ::unlink(making.constData());
  return -1;
}
} // namespace

struct TStagingArea::Scratch {
  // Released after the folder is gone (members go in the reverse order).
  struct Lock {
    int fd = -1;
    ~Lock() {
      if (fd >= 0) ::close(fd);
    }
  } lock;
  QTemporaryDir dir{QDir::tempPath() + QLatin1Char('/') + QLatin1String(kScratchPrefix) + QStringLiteral("XXXXXX")};
  std::unique_ptr<TDatabase> db;
  QHash<QString, TTableDef> structures;
  QHash<QString, std::shared_ptr<TTable>> twins;

  Scratch() {
    if (!dir.isValid()) throw EDBEngineError(FolderError(), QStringLiteral("Staging folder: ") + dir.errorString());
    lock.fd = LockFolder(dir.path());
    if (lock.fd < 0) throw EDBEngineError(FolderError(), QStringLiteral("Staging folder: cannot lock ") + dir.path());
    db = std::make_unique<TDatabase>(QString(), dir.path());
    // A scratch file needs no durability: it is thrown away after the move, and a crash
    // before the move loses nothing that was stored. So no disk flushes are paid for it.
    db->Open(TDatabase::Durability::Scratch);
  }
  ~Scratch() {
    twins.clear();
    try {
      db->Close();
    } catch (const EDBEngineError&) {
    }
  }

  // Takes the rows out of every twin, so that the next area finds them empty and their
  // autoincrement fields count from 1 again.
  void Empty() {
    db->RunInTransaction([&] {
      bool counted = false;
      for (auto it = twins.begin(); it != twins.end(); ++it) {
        it.value()->EmptyTable();
        counted = counted || structures.value(it.key()).AutoIncField() >= 0;
      }
      if (counted) db->Exec(QStringLiteral("DELETE FROM sqlite_sequence"), {}, QStringLiteral("Staging area"));
    });
  }
};

namespace {
// As many as the saves that usually overlap (each decodes while events run).
constexpr size_t kKeptScratch = 8;
} // namespace

std::vector<std::unique_ptr<TStagingArea::Scratch>>& TStagingArea::KeptScratch() {
  thread_local std::vector<std::unique_ptr<Scratch>> kept;
  return kept;
}

int TStagingArea::ClearStale() {
  int cleared = 0;
  const QFileInfoList found = QDir(QDir::tempPath())
                                  .entryInfoList({QLatin1String(kScratchPrefix) + QLatin1Char('*')},
                                                 QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& folder : found) {
    if (folder.ownerId() != ::getuid()) continue;
    // A folder without its lock file is being made (or is no scratch folder): left alone.
    const int fd = ::open(LockPath(folder.absoluteFilePath()).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && QDir(folder.absoluteFilePath()).removeRecursively()) ++cleared;
    ::close(fd);
  }
  return cleared;
}

TStagingArea::TStagingArea() : schema_(NewSchemaName()) {
  auto& kept = KeptScratch();
  while (!kept.empty() && !scratch_) {
    std::unique_ptr<Scratch> candidate = std::move(kept.back());
    kept.pop_back();
    // A database closed meanwhile (the session closed everything) is not taken.
    if (candidate->db->Connected()) scratch_ = std::move(candidate);
  }
  if (!scratch_) scratch_ = std::make_unique<Scratch>();
  // One transaction for all staged rows: nothing else uses this file, and it saves a
  // disk flush per row.
  scratch_->db->StartTransaction();
}

TStagingArea::~TStagingArea() {
  // Only a scratch database that was moved (its rows committed there) and detached is
  // known to hold nothing but the twins.
  if (!reusable_ || scratch_->db->InTransaction() || KeptScratch().size() >= kKeptScratch) return;
  try {
    scratch_->Empty();
  } catch (const EDBEngineError&) {
    return;
  }
  KeptScratch().push_back(std::move(scratch_));
}

TTable& TStagingArea::Twin(const TTableDef& structure) {
  const QString name = TableNameOf(structure.name);
  TTableDef def = structure;
  def.name = name;
  auto& twins = scratch_->twins;
  if (order_.contains(name)) return *twins.value(name);
  // A twin kept from an earlier area serves when it has the structure asked for.
  if (auto it = twins.constFind(name); it != twins.constEnd()) {
    if (scratch_->structures.value(name) == def) {
      order_.append(name);
      return **it;
    }
    twins.remove(name);
    scratch_->db->DeleteTable(name);
  }
  scratch_->db->CreateTable(def);
  auto table = std::make_shared<TTable>();
  table->SetDatabase(scratch_->db.get());
  table->SetTableName(name);
  table->Open();
  twins.insert(name, table);
  scratch_->structures.insert(name, def);
  order_.append(name);
  return *table;
}

bool TStagingArea::HasTwin(const QString& table) const { return order_.contains(TableNameOf(table)); }

qint64 TStagingArea::Mover::Append(const QString& table, const QString& skipColumn, const QString& offsetColumn,
                                   qint64 offset) {
  return Move(table, skipColumn, offsetColumn, offset, QString(), {});
}

qint64 TStagingArea::Mover::AppendWithin(const QString& table, const QString& column, qint64 first, qint64 last,
                                         qint64 offset) {
  const qint64 moved = Move(table, QString(), column, offset, SqlText::Quote(column) + QStringLiteral(" BETWEEN ? AND ?"),
                            {first, last});
  return StagedRows(table) - moved;
}

// The rows in the order they were written, filtered by the condition (none when empty),
// whose marks take the values after the offset's.
qint64 TStagingArea::Mover::Move(const QString& table, const QString& skipColumn, const QString& offsetColumn,
                                 qint64 offset, const QString& condition, const QVariantList& values) {
  const QString name = TableNameOf(table);
  const TTableDef def = area_.scratch_->structures.value(name);
  QStringList columns, selected;
  QVariantList marks;
  for (const TFieldDef& field : def.fields) {
    if (field.name.compare(skipColumn, Qt::CaseInsensitive) == 0) continue;
    const QString column = SqlText::Quote(field.name);
    columns << column;
    if (field.name.compare(offsetColumn, Qt::CaseInsensitive) == 0) {
      selected << QStringLiteral("(%1 + ?)").arg(column);
      marks << offset;
    } else {
      selected << column;
    }
  }
  const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
  const QString sql = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4.%1%5 ORDER BY rowid")
                          .arg(SqlText::Quote(name), columns.join(QLatin1Char(',')), selected.join(QLatin1Char(',')),
                               area_.schema_, where);
  TQuery query(target_);
  query.Exec(sql, marks + values);
  return query.RowsAffected();
}

qint64 TStagingArea::Mover::StagedRows(const QString& table) {
  TQuery query(target_);
  query.Exec(QStringLiteral("SELECT count(*) FROM %1.%2").arg(area_.schema_, SqlText::Quote(TableNameOf(table))), {});
  return query.Next() ? query.Value(0).toLongLong() : 0;
}

void TStagingArea::Mover::AppendMissing(const QString& table) {
  const QString name = SqlText::Quote(TableNameOf(table));
  TQuery(target_).Exec(QStringLiteral("INSERT OR IGNORE INTO main.%1 SELECT * FROM %2.%1 ORDER BY rowid").arg(name, area_.schema_), {});
}

void TStagingArea::Mover::Replace(const QString& table) {
  target_.EmptyTable(TableNameOf(table));
  Append(table);
}

qint64 TStagingArea::Mover::LastInsertId() {
  TQuery query(target_);
  query.Exec(QStringLiteral("SELECT last_insert_rowid()"), {});
  return query.Next() ? query.Value(0).toLongLong() : 0;
}

void TStagingArea::MoveInto(TDatabase& target, const std::function<void(Mover&)>& work) {
  TDatabase& scratch = *scratch_->db;
  if (scratch.InTransaction()) scratch.Commit();
  DetachLeftovers(target);
  TQuery(target).Exec(QStringLiteral("ATTACH DATABASE ? AS ") + schema_, {scratch.FilePath()});
  {
    const auto detach = OnScopeExit([&] { reusable_ = Detach(target, schema_) && reusable_; });
    target.RunInTransaction([&] {
      Mover mover(target, *this);
      work(mover);
    });
  }
}
