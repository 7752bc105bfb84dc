/*
 * Walks every concrete report class, asks a made instance for the table it describes, turns that
 * description into a table definition through the declaration reader, and hands it to
 * StructureCheck to widen the data alias's table when it is narrower. Each table name is handled
 * once, compared without case, because several classes may describe the same table.
 */
#include "model/EarlierReportTables.h"

#include "model/tEcrRpt.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/StructureCheck.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TblScnRecords.h"
#include "platform/sys/Exception.h"

#include <QSet>

#include <memory>
#include <optional>

namespace {
// The table a report class declares, as the table-definition library reads it.
std::optional<TTableDef> DeclaredTable(const TClass& cls) {
  try {
    const std::unique_ptr<tEcrFnct> made = tEcrFnct::CreateByClass(cls, nullptr);
    const auto* rpt = dynamic_cast<const tEcrRpt*>(made.get());
    // Only an instance that is a report is asked; any other instance, or a report that describes
    // no table, leaves the class unchecked.
    const std::optional<TTableDef> described = rpt ? rpt->DescribeTable() : std::nullopt;
    if (!described) return std::nullopt;
    TDeclarationReader reader;
    for (const TDefValues& record : TblScnRecords::Declare(*described, rpt->GetTableName() + QStringLiteral(".DB")))
      reader.Add(record);
    return reader.Result();
  } catch (const Exception&) {
    return std::nullopt; // a class that cannot say its table is checked when it is used
  }
}
} // namespace

namespace EarlierReportTables {
int Widen() {
  TDatabase& db = TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias));
  QSet<QString> seen;
  int widened = 0;
  for (const TClass* cls : TClass::AllClasses()) {
    if (cls->IsAbstract() || !cls->InheritsFrom(tEcrRpt::StaticClass())) continue;
    const std::optional<TTableDef> declared = DeclaredTable(*cls);
    // Lowercased names mean that classes describing "Sales" and "SALES" widen that one table once.
    if (!declared || seen.contains(declared->name.toLower())) continue;
    seen.insert(declared->name.toLower());
    // A false answer from WidenEarlier is neither counted nor logged.
    if (!StructureCheck::WidenEarlier(db, *declared)) continue;
    ++widened;
    qWarning("Widened the table %s of an earlier version to its present fields", qUtf8Printable(declared->name));
  }
  return widened;
}
} // namespace EarlierReportTables
