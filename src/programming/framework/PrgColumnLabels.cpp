/*
 * For a tEcrPrgCrs3000Table program, sets each grid column's title to its field's display label;
 * other programs leave the grid unchanged, and so do unlabelled fields.
 */
#include "programming/framework/PrgColumnLabels.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/tEcrPrgCrs3000Table.h"

void ShowFieldLabels(TPrgGridModel& model, TTable& table, const tEcrPrg* program) {
  const auto* defined = dynamic_cast<const tEcrPrgCrs3000Table*>(program);
  if (!defined) return;
  for (int column = 0; column < table.FieldCount(); ++column)
    if (const QString label = defined->FieldLabel(table.Fields(column).FieldName()); !label.isEmpty())
      model.SetColumnTitle(column, label);
}
