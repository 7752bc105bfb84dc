/*
 * Lets the PLU windows read PLUs without moving the cursor the user is editing. MachinePlus and
 * SecondCursor open separate cursors on a table. Descriptors resolves many codes with one IN query
 * and maps the answers back in the order the codes were requested. CodeOf parses a typed code.
 */
#include "programming/tables/plu/PluLookup.h"

#include "model/EConvertError.h"
#include "model/tEcrPrg.h"
#include "platform/engine/FieldText.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TTable.h"

#include <QHash>
#include "programming/framework/PrgPluDescriptor.h"

namespace PluLookup {
std::unique_ptr<TTable> MachinePlus(const tEcrPrg& program) {
  tEcrPrg* plus = PluProgramOf(&program);
  // A machine with no PLU program yields nullptr rather than an error.
  return plus ? SecondCursor(plus->OpenTable()) : nullptr;
}

std::unique_ptr<TTable> SecondCursor(TTable& table) {
  // The new cursor shares the database and table name but keeps its own position.
  auto cursor = std::make_unique<TTable>();
  cursor->SetDatabase(&table.Database());
  cursor->SetTableName(table.TableName());
  cursor->Open();
  return cursor;
}

QVariantList Descriptors(TTable& plus, const QVariantList& codes) {
  const TTableDef& def = plus.Structure();
  const TFieldDef& code = def.fields[def.FieldIndex(QStringLiteral("PluCode"))];
  const TFieldDef& descriptor = def.fields[def.FieldIndex(QStringLiteral("Descriptor"))];
  QVariantList wanted;
  QStringList marks;
  for (const QVariant& value : codes)
    if (!value.isNull()) {
      // Null codes are left out of the query but keep their slot in the result; each non-null code
      // gets one placeholder.
      wanted << FieldValue::Stored(code, value.toLongLong());
      marks << QStringLiteral("?");
    }
  QHash<qint64, QVariant> found;
  // With no non-null codes no query runs, and every entry comes back null.
  if (!wanted.isEmpty()) {
    const TIndexDef* primary = def.PrimaryIndex();
    QStringList order;
    // Ordering by the primary index, or by rowid when there is none, decides which row comes first
    // when several PLUs share a code.
    for (const QString& field : primary ? primary->fields : QStringList{QStringLiteral("rowid")}) order << SqlText::Quote(field);
    TQuery query(plus.Database());
    query.Exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4) ORDER BY %5")
                   .arg(SqlText::Quote(code.name), SqlText::Quote(descriptor.name), SqlText::Quote(def.name),
                        marks.join(QLatin1Char(',')), order.join(QLatin1Char(','))),
               wanted);
    while (query.Next())
      if (!found.contains(query.Value(0).toLongLong()))
        found.insert(query.Value(0).toLongLong(), FieldText::Format(descriptor, query.Value(1)));
  }
  QVariantList names;
  // A requested code that appears twice gets the same descriptor both times. A code that was not
  // found maps to the empty QVariant that QHash::value returns.
  for (const QVariant& value : codes) names << (value.isNull() ? QVariant() : found.value(value.toLongLong()));
  return names;
}

qint64 CodeOf(const QString& text) {
  bool whole = false;
  // toLongLong rejects fractions and trailing text, so "1.5" or "12a" raise EConvertError;
  // surrounding spaces are trimmed first, but the message quotes the text as typed.
  const qint64 value = text.trimmed().toLongLong(&whole);
  if (!whole) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return value;
}
} // namespace PluLookup
