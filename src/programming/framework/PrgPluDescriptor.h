#pragma once
// The PLU names the editors of other tables show beside a PLU code: the "Descriptor" of
// the PLU of that code in the PLU table of the driver that owns the program. Looked up
// by the code the user knows ("PluCode"), never by the table's key (the memory number).
#include <QString>
#include <QtGlobal>
#include <optional>

class tEcrPrg;

// The PLU program of the driver that owns the program; nullptr when the program has no
// driver or the driver no PLU program.
tEcrPrg* PluProgramOf(const tEcrPrg* program);
// The descriptor of the PLU with that code; nullopt when there is no such PLU (or no
// PLU table to look in).
std::optional<QString> PluDescriptor(const tEcrPrg* program, qint64 code);
