#pragma once
// A register's program tables filled with what the register can send at the top of each
// field's place: every field the record carries at all nines of its BCD digits (a signed
// number's nines with its sign), a byte's 255, a text over its whole width, a set bit, the
// last date and time a two-digit year reaches; or, in the FF FF pass, every two-byte
// number at the register's FF FF (65535), every one-byte unsigned number at the
// register's FF (1255) and every other signed number at its least; or, in the odd pass,
// every BCD number at bytes whose digit nibbles are above 9 (FA FA .. FA, a signed one
// ending in its sign nibble D: FA .. AD), as the number a program reads them as: 10 to the
// power of twice its bytes and one, plus its bytes as one binary number.
// Fields the record does not carry keep their values.
#include "model/EcrLayout.h"

#include <QHash>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <string>
#include <vector>

class tEcr;
class tEcrPrg;

namespace RegisterMaxima {
enum class Pass { Nines, FFFF, Odd };
// "nines", "FF FF", "odd".
const char* PassName(Pass pass);

// The value of the column at the top of its place, by the pass; invalid for a column
// whose bytes no field holds.
QVariant ValueFor(const EcrColumn& column, const EcrPlace& place, Pass pass);

// The program and the tables its transfer carries after it (its chain, as its driver
// holds them).
std::vector<tEcrPrg*> Chain(tEcrPrg& head);

// The program the register takes the table's transfer with: the table itself, or the head
// of the chain that carries it; nullptr for a table no transfer carries.
tEcrPrg* TransferOf(tEcr& driver, tEcrPrg& program);

// The fields of the class whose top the layout does not say, by the pass: a PLU code (the
// codes above 998999 are the look-ups') and gift number, a coupon's dates, the choices of a
// look-up of function keys, the tax breaks, the keyboard's function keys (the register's
// 300); they are written by the program's own codec or held by the register's own rules.
QVariantMap CodedFields(const QString& programClass, Pass pass);

// Sets the carried fields of every row of the program's table (a table without rows gets
// one, of the first number), then the class's coded fields; a listed function key is of
// its own key type. A memory allocation so filled is its machine's own, as a receive from
// its register makes it.
void Fill(tEcrPrg& program, Pass pass);

// The program classes of the register drivers, each with the ROM driver class to try it
// in: the first driver of a ROM the program is made for that holds it (a ROM "Not
// Supported" holds some chains' heads without their tables), else the first that does.
QHash<QString, QString> DriverOfEachProgram();

// Visits every program of the register drivers that a window maintains and a transfer
// carries, each in a driver of its own (made by DriverOfEachProgram, allocated), with the
// head of its transfer and a name for the test's trace; the driver's tables are closed
// after each visit.
void EachMaintainedProgram(const std::function<void(tEcrPrg& program, tEcrPrg& head, const std::string& name)>& visit);

// The sizes a logon leaves in the driver: price schedules allocated, so that the price
// chain travels, as many time periods as the time range keeps, room for the PLUs, and 99
// coupons.
void Allocate(tEcr& driver);

// The fields the program's record carries, by name (in every form of a record that says
// its own).
QStringList CarriedFields(const tEcrPrg& program);

// The rows of the program's table in its order, each the values of the fields named.
QList<QVariantMap> Rows(tEcrPrg& program, const QStringList& fields);

// The first value that differs, as "row 1 \"Field\": 99 then 0"; empty when none does.
std::string RowsDiffer(const QList<QVariantMap>& now, const QList<QVariantMap>& before);
// The first byte that differs, as "block 1 byte 40: 99 then 09"; empty when none does.
std::string BlocksDiffer(const QList<QByteArray>& again, const QList<QByteArray>& sent);
} // namespace RegisterMaxima
