#pragma once
// Which register the memory allocation of a Program ID is for. A memory allocation
// re-divides a register's memory and can wipe its files, and machines that share a Program
// ID share its one table: so the table goes only to the register of the machine it was
// received from or changed for, and only when its record has the layout of that machine's
// ROM family. A receive by a machine's Memory Allocation program and a change made in its
// Memory Allocation window note the machine, the layout and a digest of the table's rows; a
// table changed since in any other way is for no register.
//
// Kept in the settings file, section "MemAllocOrigin", under the table's engine name
// (Program ID, a point, the table name): "<table>:Machine", "<table>:Layout" (the class
// whose record layout the rows have) and "<table>:Rows" (the digest).
#include <QByteArray>
#include <QString>

class TClass;
class TTable;
class tEcrPrgCrs3000MemAlloc;

namespace MemAllocOrigin {
// The digest of the table's rows, every field of each in order; the table stands on its
// first row afterwards.
QByteArray Digest(TTable& table);
// The rows of the program's table are now those of the program's machine, in the layout of
// the class given.
void Note(const tEcrPrgCrs3000MemAlloc& program, const TClass& layout, TTable& table);
// Why the rows of the program's table may not go to the program's register; "" when they
// may. The table stands on its first row afterwards.
QString Refusal(const tEcrPrgCrs3000MemAlloc& program, TTable& table);
// The ROM versions whose registers take the layout of the class, as the refusals name them.
QString FamilyText(const TClass& layout);
} // namespace MemAllocOrigin
