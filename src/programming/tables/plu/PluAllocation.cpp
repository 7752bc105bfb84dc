#include "programming/tables/plu/PluAllocation.h"

#include "model/tEcrPrg.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TTable.h"
#include "programming/framework/RegisterAllocation.h"
#include "programming/tables/plu/ProgramTableCursor.h"

#include <QStringList>

namespace {
constexpr int kNamed = 8; // rows named in the text; the rest are counted

QString RegisterOf(const QString& machine) {
  return machine.isEmpty() ? QStringLiteral("The register") : QStringLiteral("The register of %1").arg(machine);
}

QString Plus(qint64 places) { return places == 1 ? QStringLiteral("1 PLU") : QStringLiteral("%1 PLUs").arg(places); }
} // namespace

namespace PluAllocation {
std::optional<Room> Of(tEcrPrg& plu) {
  const std::optional<qint64> places = RegisterAllocation::Count(plu, QStringLiteral("PLU"));
  if (!places) return std::nullopt;
  const tEcrPrg* lookups = plu.NextInChain();
  return Room{*places, lookups ? ProgramTableCursor::RowCount(*lookups) : 0, plu.MachineId()};
}

QString Beyond(TTable& table, const Room& room) {
  TQuery past(table.Database());
  past.Exec(QStringLiteral("SELECT \"Memory Number\", \"PluCode\", \"Descriptor\" FROM \"%1\" WHERE \"Memory Number\" > ? "
                           "ORDER BY \"Memory Number\"")
                .arg(table.TableName()),
            {room.places});
  QStringList named;
  qint64 rows = 0;
  while (past.Next())
    if (++rows <= kNamed)
      named << QStringLiteral("%1 (PLU %2 \"%3\")")
                   .arg(past.Value(0).toLongLong())
                   .arg(past.Value(1).toLongLong())
                   .arg(past.Value(2).toString().trimmed());
  const QString holds = QStringLiteral("%1 holds %2 (its memory allocation)").arg(RegisterOf(room.machine), Plus(room.places));
  if (rows > 0) {
    if (rows > kNamed) named << QStringLiteral("and %1 more").arg(rows - kNamed);
    return holds + QStringLiteral("; these rows lie past them, at Memory Number ") + named.join(QStringLiteral(", ")) +
           QStringLiteral(". Renumber by PLU, or delete those rows.");
  }
  TQuery highest(table.Database());
  highest.Exec(QStringLiteral("SELECT MAX(\"Memory Number\") FROM \"%1\"").arg(table.TableName()), {});
  const qint64 last = highest.Next() ? highest.Value(0).toLongLong() : 0;
  if (last + room.lookups <= room.places) return QString();
  return holds + QStringLiteral("; the PLUs up to Memory Number %1 and the %2 look-ups after them need %3. Renumber by "
                                "PLU, or delete PLUs or look-ups.")
                     .arg(last)
                     .arg(room.lookups)
                     .arg(last + room.lookups);
}

QString UnknownText(const tEcrPrg& plu) {
  const QString machine = plu.MachineId();
  return QStringLiteral("The Memory Numbers were not checked against the register's PLU memory: no memory allocation "
                        "received from %1 or changed for it is known.")
      .arg(machine.isEmpty() ? QStringLiteral("the register") : machine);
}
} // namespace PluAllocation
