#pragma once
// The places of the PLUs in the register's PLU memory ("Memory Number"), as the PLU
// forms give them: a new PLU takes the place after the last one, and Renumber gives every
// PLU its position in PLU-code order. The register keeps its PLU totals by place, so a
// renumbered table must replace the register's PLU file (a PLU Replace send) before an
// ordinary PLU send: the forms mark that before they renumber.
#include <QtGlobal>

class TTable;

namespace PluMemoryNumbers {
// 1 + the highest "Memory Number" of the table (1 for an empty table). Reads through a
// cursor of its own: the table's cursor stays where it is, even while inserting.
qint64 Next(TTable& table);
// Gives every row, in ascending "PluCode" order, the "Memory Number" of its position (1,
// 2, ...), all in one transaction: a failure leaves every number as it was and raises.
// A row already at its position is not written.
// The table's current index is kept and the cursor goes to its first row.
void Renumber(TTable& table);
} // namespace PluMemoryNumbers
