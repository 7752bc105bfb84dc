#pragma once
// Whether a program table holds rows of its own: rows received from a register, imported
// or changed in the table's windows, as against the rows a new table is made with. Two
// tables can hold the same rows either way (a register whose groups are all blank sends
// what a new table holds), so what happened to the table is noted, not guessed from its
// rows. Machines sharing a Program ID share the table, and so the note.
//
// Kept in the settings file, section "OwnRows", under the table's engine name (Program
// ID, a point, the table name): the folder of the database that holds the table. A table
// of another data folder is not noted so, and a table made anew drops its note.
class tEcrPrg;

namespace OwnRowsNote {
void Mark(const tEcrPrg& program);
void Clear(const tEcrPrg& program);
bool Marked(const tEcrPrg& program);
} // namespace OwnRowsNote
