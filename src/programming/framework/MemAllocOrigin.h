#pragma once
// Which register the memory allocation of a Program ID is for. A memory allocation
// re-divides a register's memory and can wipe its files, and machines that share a Program
// ID share its one table: so the table goes only to the register of the machine it was
// received from or changed for, and only when its record has the layout of that machine's
// ROM family. A receive by a machine's Memory Allocation program notes the machine, the
// layout and a digest of the table's rows. A change in a machine's Memory Allocation window
// makes the table that machine's only when it held no other register's allocation: another
// machine's, or one of another ROM family, stays what it was, whatever is changed in it. A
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
// A receive: the rows of the program's table are now those of the program's machine, in the
// layout of the class given.
void NoteReceived(const tEcrPrgCrs3000MemAlloc& program, const TClass& layout, TTable& table);
// The rows, whose digest was `before`, were changed in the program's Memory Allocation
// window: the table becomes the program's machine's when it was that machine's, in its ROM
// family, or no register's; another register's stays that register's (with its changes).
void NoteChanged(const tEcrPrgCrs3000MemAlloc& program, TTable& table, const QByteArray& before);
// Why the rows of the program's table may not go to the program's register; "" when they
// may. The table stands on its first row afterwards.
QString Refusal(const tEcrPrgCrs3000MemAlloc& program, TTable& table);
// Whose the rows are, as the program's window says it above them.
QString Whose(const tEcrPrgCrs3000MemAlloc& program, TTable& table);
// The ROM versions whose registers take the layout of the class, as the refusals name them.
QString FamilyText(const TClass& layout);
} // namespace MemAllocOrigin
