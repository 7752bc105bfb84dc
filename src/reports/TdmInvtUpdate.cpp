/*
 * Keeps track of which polls have been written to inventory. A rule table names a report, poll
 * type and polled area, and Open reads its first row into members that the later queries use, so
 * Open must come first. On each open, Open rebuilds Updatable from the AllPolls rows that match
 * the rule and are not yet in Updated. MarkUpdated moves a poll from Updatable into Updated inside
 * one transaction. Updated identifies polls by the five kIdentity fields, not by Poll Id.
 */
#include "reports/TdmInvtUpdate.h"

#include "model/TableOpening.h"
#include "model/tEcrRpt.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/TSession.h"
#include "platform/sys/ScopeGuard.h"
#include "reports/EInvtUpdate.h"

namespace {
const QString kRule = QStringLiteral("V6InventoryUpdate");
const QString kUpdated = QStringLiteral("Updated");
const QString kUpdatable = QStringLiteral("Updatable");
// These five fields identify a poll across the tables; Updated stores only these fields, and the
// joins below match on them.
const QStringList kIdentity = {QStringLiteral("Poll Date"), QStringLiteral("Ecr Date"), QStringLiteral("Machine Id"),
                               QStringLiteral("Store Number"), QStringLiteral("Machine Number")};

QString Data() { return QString::fromLatin1(EngineConfig::kDataAlias); }

QList<TFieldDef> IdentityFields() {
  return {{kIdentity[0], TFieldType::DateTime},
          {kIdentity[1], TFieldType::DateTime},
          {kIdentity[2], TFieldType::Alpha, 24},
          {kIdentity[3], TFieldType::Long},
          {kIdentity[4], TFieldType::Long}};
}

// Builds a primary, unique index over every field given, in the order given.
TIndexDef PrimaryOn(const QList<TFieldDef>& fields) {
  TIndexDef primary;
  for (const TFieldDef& field : fields) primary.fields.append(field.name);
  primary.primary = primary.unique = true;
  return primary;
}

void Define(TTable& table, const TTableDef& def) {
  table.FieldDefs() = def.fields;
  table.IndexDefs() = def.indexes;
}

// The columns as a list of quoted names, with a table prefix when given.
QString Columns(const QStringList& names, const QString& prefix = {}) {
  QStringList quoted;
  for (const QString& name : names) quoted.append(prefix + SqlText::Quote(name));
  return quoted.join(QStringLiteral(", "));
}

// "u."Poll Date" IS a."Poll Date" AND ..." (IS: empty values match too).
QString SameIdentity(const QString& left, const QString& right) {
  QStringList terms;
  for (const QString& name : kIdentity)
    terms.append(QStringLiteral("%1.%3 IS %2.%3").arg(left, right, SqlText::Quote(name)));
  return terms.join(QStringLiteral(" AND "));
}
} // namespace

TTableDef TdmInvtUpdate::V6InvtUpdateDef() {
  TTableDef def{kRule,
                {{QStringLiteral("Report Name"), TFieldType::Alpha, 24},
                 {QStringLiteral("Poll Type"), TFieldType::Alpha, 16},
                 {QStringLiteral("Polled Area"), TFieldType::Alpha, 16}},
                {}};
  // The rule table is keyed by its first field, Report Name, alone.
  def.indexes = {PrimaryOn(def.fields.mid(0, 1))};
  return def;
}

TTableDef TdmInvtUpdate::UpdatedDef() {
  TTableDef def{kUpdated, IdentityFields(), {}};
  // Updated's key is the whole identity, so the same poll cannot be recorded twice.
  def.indexes = {PrimaryOn(def.fields)};
  return def;
}

TTableDef TdmInvtUpdate::UpdatableDef() {
  TTableDef def{kUpdatable, {{QStringLiteral("Poll Id"), TFieldType::Long}}, {}};
  def.fields += IdentityFields();
  // Updatable is keyed by Poll Id together with the identity fields.
  def.indexes = {PrimaryOn(def.fields)};
  return def;
}

TIndexDef TdmInvtUpdate::InventoryUpdateIndex() {
  TIndexDef index{QStringLiteral("InventoryUpdate"),
                  {QStringLiteral("Report Name"), QStringLiteral("Poll Type"), QStringLiteral("Polled Area")}};
  index.caseInsensitive = true;
  return index;
}

TdmInvtUpdate::TdmInvtUpdate()
    : allPolls_(Data(), QStringLiteral("AllPolls")), rule_(Data(), kRule), updated_(Data(), kUpdated),
      updatable_(Data(), kUpdatable) {}

void TdmInvtUpdate::Open() {
  // A second Open on an active module does nothing, and Updatable is not rebuilt.
  if (Active()) return;
  // If Open fails partway, this guard calls Close.
  const auto closeAgain = OnScopeFailure([this] { Close(); });
  tEcrRpt::OpenAllPolls();
  EnsureInventoryIndex();
  OpenRule();
  OpenOrCreateTable(updated_, [](TTable& t) { Define(t, UpdatedDef()); });
  OpenOrCreateTable(updatable_, [](TTable& t) { Define(t, UpdatableDef()); });
  // Updatable is closed, emptied and filled by SQL, then reopened so the open table shows only the
  // current qualifying polls.
  updatable_.Close();
  updatable_.EmptyTable();
  FillUpdatable();
  updatable_.Open();
}

void TdmInvtUpdate::Close() {
  for (TTable* table : {&allPolls_, &rule_, &updated_, &updatable_}) table->Close();
}

void TdmInvtUpdate::EnsureInventoryIndex() {
  allPolls_.Open();
  // The index is added only when it is missing, and the table is closed around AddIndex.
  if (allPolls_.Structure().FindIndex(InventoryUpdateIndex().name)) return;
  allPolls_.Close();
  allPolls_.AddIndex(InventoryUpdateIndex());
  allPolls_.Open();
}

void TdmInvtUpdate::OpenRule() {
  // When OpenOrCreateTable returns true, the new rule table is seeded with the default row of PLU,
  // Z and AREA 1.
  if (OpenOrCreateTable(rule_, [](TTable& t) { Define(t, V6InvtUpdateDef()); })) {
    rule_.Append();
    rule_.FieldByName(QStringLiteral("Report Name")).SetAsString(QStringLiteral("PLU"));
    rule_.FieldByName(QStringLiteral("Poll Type")).SetAsString(QStringLiteral("Z"));
    rule_.FieldByName(QStringLiteral("Polled Area")).SetAsString(QStringLiteral("AREA 1"));
    rule_.Post();
  }
  // Only the first row of the rule is read.
  rule_.First();
  reportName_ = rule_.FieldByName(QStringLiteral("Report Name")).AsString();
  pollType_ = rule_.FieldByName(QStringLiteral("Poll Type")).AsString();
  polledArea_ = rule_.FieldByName(QStringLiteral("Polled Area")).AsString();
}

// The qualifying polls match the rule's row ignoring case, as the case-insensitive index does.
void TdmInvtUpdate::FillUpdatable() {
  // An empty rule table adds nothing, so Updatable stays empty.
  if (rule_.IsEmpty()) return;
  const QStringList columns = QStringList{QStringLiteral("Poll Id")} + kIdentity;
  // Polls already present in Updated under the same identity are left out by the NOT EXISTS test.
  TQuery(Data()).Exec(QStringLiteral("INSERT INTO \"Updatable\" (%1) SELECT %2 FROM \"AllPolls\" a "
                                     "WHERE a.\"Report Name\" = ? COLLATE NOCASE AND a.\"Poll Type\" = ? COLLATE NOCASE "
                                     "AND a.\"Polled Area\" = ? COLLATE NOCASE "
                                     "AND NOT EXISTS (SELECT 1 FROM \"Updated\" u WHERE %3)")
                          .arg(Columns(columns), Columns(columns, QStringLiteral("a.")), SameIdentity(QStringLiteral("u"), QStringLiteral("a"))),
                      {reportName_, pollType_, polledArea_});
}

QList<qint32> TdmInvtUpdate::UpdatablePollIds() {
  QList<qint32> ids;
  TQuery query(Data());
  // The ids come back ordered by Poll Id, then by the identity fields.
  query.Exec(QStringLiteral("SELECT \"Poll Id\" FROM \"Updatable\" ORDER BY %1").arg(Columns(QStringList{QStringLiteral("Poll Id")} + kIdentity)), {});
  while (query.Next()) ids.append(query.Value(0).toInt());
  return ids;
}

bool TdmInvtUpdate::UpdatableEmpty() {
  TQuery query(Data());
  query.Exec(QStringLiteral("SELECT 1 FROM \"Updatable\" LIMIT 1"), {});
  return !query.Next();
}

TdmInvtUpdate::StoredPolls TdmInvtUpdate::CountStored() {
  TQuery query(Data());
  // COUNT gives every poll of the report name, and the SUM of the comparison counts those that
  // also match the type and area. COALESCE turns the sum over no rows into 0; five PLU polls of
  // which three are Z in AREA 1 give {5, 3}.
  query.Exec(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(\"Poll Type\" = ? COLLATE NOCASE AND \"Polled Area\" = ? COLLATE NOCASE), 0) "
                            "FROM \"AllPolls\" WHERE \"Report Name\" = ? COLLATE NOCASE"),
             {pollType_, polledArea_, reportName_});
  // If the query returns no row, a default StoredPolls is returned.
  if (!query.Next()) return {};
  return {query.Value(0).toLongLong(), query.Value(1).toLongLong()};
}

bool TdmInvtUpdate::IsUpdated(qint32 pollId) {
  TQuery query(Data());
  // The poll is found through Updatable, so a poll id that is not in Updatable reads as not
  // updated.
  query.Exec(QStringLiteral("SELECT 1 FROM \"Updated\" u, \"Updatable\" a WHERE a.\"Poll Id\" = ? AND %1")
                 .arg(SameIdentity(QStringLiteral("u"), QStringLiteral("a"))),
             {pollId});
  return query.Next();
}

void TdmInvtUpdate::MarkUpdated(qint32 pollId, const std::function<void()>& beforeCommit) {
  TDatabase& database = TSession::Default().Database(Data());
  // The insert, the check, the delete and beforeCommit all run inside one transaction body, with
  // the caller's callback last.
  database.RunInTransaction([&] {
    TQuery insert(database);
    insert.Exec(QStringLiteral("INSERT INTO \"Updated\" (%1) SELECT %1 FROM \"Updatable\" WHERE \"Poll Id\" = ?").arg(Columns(kIdentity)),
                {pollId});
    // Exactly one row must be copied; any other count means the poll id was not found in
    // Updatable, and an EInvtUpdate is thrown.
    if (insert.RowsAffected() != 1) throw EInvtUpdate(QStringLiteral("Poll %1 is not in the list of polls to write.").arg(pollId));
    TQuery(database).Exec(QStringLiteral("DELETE FROM \"Updatable\" WHERE \"Poll Id\" = ?"), {pollId});
    beforeCommit();
  });
}
