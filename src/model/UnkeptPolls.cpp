#include "model/UnkeptPolls.h"

#include "model/DataFolderLock.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

#include <QList>

namespace {
constexpr char kLockFile[] = ".unkept.lock";
const QChar kTableSeparator = QLatin1Char('\t');

QString MarkTable() { return SqlText::Quote(QString::fromLatin1(UnkeptPolls::kTable)); }

TTableDef MarkTableDef() {
  return {QString::fromLatin1(UnkeptPolls::kTable),
          {{QStringLiteral("First Poll Id"), TFieldType::Long},
           {QStringLiteral("Last Poll Id"), TFieldType::Long},
           {QStringLiteral("Tables"), TFieldType::Memo}},
          {}};
}

struct LeftSave {
  qint32 first;
  qint32 last;
  QStringList tables;
};

QList<LeftSave> LeftSaves(TDatabase& db) {
  QList<LeftSave> left;
  TQuery query(db);
  query.Exec(QStringLiteral("SELECT \"First Poll Id\", \"Last Poll Id\", \"Tables\" FROM %1 ORDER BY \"First Poll Id\"")
                 .arg(MarkTable()),
             {});
  while (query.Next())
    left.append({qint32(query.Value(0).toLongLong()), qint32(query.Value(1).toLongLong()),
                 query.Value(2).toString().split(kTableSeparator, Qt::SkipEmptyParts)});
  return left;
}

QString RemoveLeftSave(TDatabase& db, const LeftSave& save) {
  const QVariantList range{save.first, save.last};
  db.RunInTransaction([&] {
    for (const QString& table : save.tables)
      if (db.TableExists(table))
        TQuery(db).Exec(QStringLiteral("DELETE FROM %1 WHERE \"Poll Id\" BETWEEN ? AND ?").arg(SqlText::Quote(table)), range);
    TQuery(db).Exec(QStringLiteral("DELETE FROM \"AllPolls\" WHERE \"Poll Id\" BETWEEN ? AND ?"), range);
    UnkeptPolls::Unmark(db, save.first, save.last);
  });
  const QString line = QStringLiteral("Removed the polls %1 to %2 (%3) that a read saved but never kept: it was stopped, or "
                                      "failed, before it was whole")
                           .arg(save.first)
                           .arg(save.last)
                           .arg(save.tables.join(QStringLiteral(", ")));
  qWarning("%s", qUtf8Printable(line));
  return line;
}
} // namespace

namespace UnkeptPolls {
TInUse::TInUse(const TDatabase& db) : lock_(std::make_unique<TDataFolderLock>(db.Folder(), kLockFile, TDataFolderLock::Mode::Shared)) {
  lock_->LogProblem("The polls of this read go unguarded until it is whole: a program starting on the data folder "
                    "meanwhile may remove them");
}

TInUse::~TInUse() = default;

void Mark(TDatabase& db, qint32 first, qint32 last, const QStringList& tables) {
  if (!db.TableExists(QString::fromLatin1(kTable))) db.CreateTable(MarkTableDef());
  TQuery(db).Exec(QStringLiteral("INSERT INTO %1 (\"First Poll Id\", \"Last Poll Id\", \"Tables\") VALUES (?, ?, ?)").arg(MarkTable()),
                  {first, last, tables.join(kTableSeparator)});
}

void Unmark(TDatabase& db, qint32 first, qint32 last) {
  if (!db.TableExists(QString::fromLatin1(kTable))) return;
  TQuery(db).Exec(QStringLiteral("DELETE FROM %1 WHERE \"First Poll Id\" >= ? AND \"Last Poll Id\" <= ?").arg(MarkTable()),
                  {first, last});
}

QStringList RemoveLeftOver() {
  TDatabase& db = TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias));
  if (!db.TableExists(QString::fromLatin1(kTable))) return {};
  const TDataFolderLock alone(db.Folder(), kLockFile, TDataFolderLock::Mode::AloneIfFree);
  alone.LogProblem("The polls a read left when its program stopped are not removed");
  if (!alone.Held()) return {};
  QStringList lines;
  for (const LeftSave& save : LeftSaves(db)) lines << RemoveLeftSave(db, save);
  return lines;
}
} // namespace UnkeptPolls
