/*
 * Compares the PLU table with the register's PLU memory. Of reads the room from the memory
 * allocation and takes the look-ups from the next program in the chain; CountsOf gets the highest
 * place and the row count in one query. RowsPast and LookupsPast turn any overflow into user text,
 * and Beyond tries RowsPast before LookupsPast. LookupsInGaps computes how many look-ups a send
 * places into free places below the last PLU. All reads go through separate queries, so the
 * table's cursor is not moved.
 */
#include "programming/tables/plu/PluAllocation.h"

#include "model/tEcrPrg.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TTable.h"
#include "programming/framework/RegisterAllocation.h"
#include "programming/tables/plu/ProgramTableCursor.h"

#include <QStringList>

#include <algorithm>

namespace {
constexpr int kNamed = 8; // rows named in the text; the rest are counted

QString RegisterOf(const QString& machine) {
  return machine.isEmpty() ? QStringLiteral("The register") : QStringLiteral("The register of %1").arg(machine);
}

QString Plus(qint64 places) { return places == 1 ? QStringLiteral("1 PLU") : QStringLiteral("%1 PLUs").arg(places); }
QString LookupCountText(qint64 count) { return count == 1 ? QStringLiteral("1 look-up") : QStringLiteral("%1 look-ups").arg(count); }

QString RoomHoldsText(const PluAllocation::Room& room) {
  return QStringLiteral("%1 holds %2 (its memory allocation)").arg(RegisterOf(room.machine), Plus(room.places));
}
} // namespace

namespace PluAllocation {
std::optional<Room> Of(tEcrPrg& plu) {
  const std::optional<qint64> places = RegisterAllocation::Count(plu, QStringLiteral("PLU"));
  // Without a known "PLU" count there is nothing to compare against, so no room is returned.
  if (!places) return std::nullopt;
  const tEcrPrg* lookups = plu.NextInChain();
  // The look-ups are the rows of the next program in the chain; when there is no next program the
  // count is 0.
  return Room{*places, lookups ? ProgramTableCursor::RowCount(*lookups) : 0, plu.MachineId()};
}

Counts CountsOf(TTable& table, qint64 lookups) {
  // Read by the index rather than by walking the cursor.
  TQuery query(table.Database());
  // On an empty table MAX yields NULL, which toLongLong reads as 0, so both last and plus come out
  // as 0.
  query.Exec(QStringLiteral("SELECT MAX(\"Memory Number\"), COUNT(*) FROM \"%1\"").arg(table.TableName()), {});
  Counts counts{0, 0, lookups};
  if (query.Next()) {
    counts.last = query.Value(0).toLongLong();
    counts.plus = query.Value(1).toLongLong();
  }
  return counts;
}

qint64 LookupsInGaps(const Counts& counts, qint64 places) {
  // The number of places up to the last PLU that no PLU row holds; it is clamped so it is never
  // negative.
  const qint64 free = std::max<qint64>(0, counts.last - counts.plus);
  // Example: last 10, plus 7, lookups 5, places 12 gives free 3 and overflow 10 + 5 - 12 = 3,
  // which clamps to the range [0, min(3, 5)] for a result of 3. With places 20 the overflow is -5,
  // which clamps to 0.
  return std::clamp<qint64>(counts.last + counts.lookups - places, 0, std::min(free, counts.lookups));
}

QString RowsPast(TTable& table, const Room& room) {
  TQuery past(table.Database());
  // Places are numbered from 1, so any Memory Number above the place count has no record in the
  // register.
  past.Exec(QStringLiteral("SELECT \"Memory Number\", \"PluCode\", \"Descriptor\" FROM \"%1\" WHERE \"Memory Number\" > ? "
                           "ORDER BY \"Memory Number\"")
                .arg(table.TableName()),
            {room.places});
  QStringList named;
  qint64 rows = 0;
  // Every row past the room is counted, but only the first kNamed are named. For example, 11 rows
  // give 8 names followed by "and 3 more".
  while (past.Next())
    if (++rows <= kNamed)
      named << QStringLiteral("%1 (PLU %2 \"%3\")")
                   .arg(past.Value(0).toLongLong())
                   .arg(past.Value(1).toLongLong())
                   .arg(past.Value(2).toString().trimmed());
  // An empty result tells the caller that no row lies past the room.
  if (rows == 0) return QString();
  if (rows > kNamed) named << QStringLiteral("and %1 more").arg(rows - kNamed);
  return RoomHoldsText(room) + QStringLiteral("; these rows lie past them, at Memory Number ") + named.join(QStringLiteral(", ")) +
         QStringLiteral(". Renumber by PLU, or delete those rows.");
}

QString LookupsPast(TTable& table, const Room& room) {
  const Counts counts = CountsOf(table, room.lookups);
  // This uses the row count rather than the highest place, because look-ups may fill gaps below
  // the last PLU. For example, 7 PLUs and 5 look-ups need 12 records.
  const qint64 needed = counts.plus + counts.lookups;
  if (needed <= room.places) return QString();
  return RoomHoldsText(room) + QStringLiteral("; the %1 and the %2 need %3. Delete PLUs or look-ups.")
                           .arg(Plus(counts.plus), LookupCountText(counts.lookups))
                           .arg(needed);
}

QString Beyond(TTable& table, const Room& room) {
  const QString past = RowsPast(table, room);
  // Rows past the room are reported first; the combined count is checked only when every row has a
  // place inside the room.
  return past.isEmpty() ? LookupsPast(table, room) : past;
}

QString UnknownText(const tEcrPrg& plu) {
  const QString machine = plu.MachineId();
  return QStringLiteral("The Memory Numbers were not checked against the register's PLU memory: no memory allocation "
                        "received from %1 or changed for it is known.")
      .arg(machine.isEmpty() ? QStringLiteral("the register") : machine);
}
} // namespace PluAllocation
