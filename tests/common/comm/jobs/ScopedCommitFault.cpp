#include "ScopedCommitFault.h"

#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/sys/Exception.h"

#include <QStringList>

namespace {
void CommitFaultExec(const QString& sql) { TQuery(QString::fromLatin1(EngineConfig::kDataAlias)).Exec(sql, {}); }
} // namespace

// A write to the table leaves a row whose deferred reference leads nowhere: the database
// checks such references only when the transaction commits, and refuses the commit.
ScopedCommitFault::ScopedCommitFault(const QString& table) {
  CommitFaultExec(QStringLiteral("PRAGMA foreign_keys = ON"));
  CommitFaultExec(QStringLiteral("CREATE TEMP TABLE commit_fault_owner (id INTEGER PRIMARY KEY)"));
  CommitFaultExec(QStringLiteral("CREATE TEMP TABLE commit_fault_owned "
                            "(owner INTEGER REFERENCES commit_fault_owner (id) DEFERRABLE INITIALLY DEFERRED)"));
  for (const QString& write : {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")})
    CommitFaultExec(QStringLiteral("CREATE TEMP TRIGGER commit_fault_%1 AFTER %1 ON \"%2\" "
                              "BEGIN INSERT INTO commit_fault_owned VALUES (1); END")
                   .arg(write, table));
}

ScopedCommitFault::~ScopedCommitFault() {
  try {
    for (const QString& write : {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")})
      CommitFaultExec(QStringLiteral("DROP TRIGGER IF EXISTS temp.commit_fault_%1").arg(write));
    CommitFaultExec(QStringLiteral("DROP TABLE IF EXISTS temp.commit_fault_owned"));
    CommitFaultExec(QStringLiteral("DROP TABLE IF EXISTS temp.commit_fault_owner"));
    CommitFaultExec(QStringLiteral("PRAGMA foreign_keys = OFF"));
  } catch (const Exception&) {
    // The data folder's databases were closed already: the fault went with them.
  }
}
