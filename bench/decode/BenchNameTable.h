#pragma once
// The name tables of the save benchmarks: a program of the register's driver, its local
// table filled with rows numbered from 1, as a register's program is after a receive.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class tEcr;
class tEcrPrg;

namespace BenchNameTable {
// The driver's program of that class; raises std::runtime_error when it has none.
tEcrPrg& ProgramOf(const tEcr& driver, const QString& programClass);
// Fills the program's table (made when missing, emptied first) with rows 1..rows, each
// giving the columns' values in order; the program's own cursor is closed again.
void Fill(tEcrPrg& program, int rows, const QStringList& columns, const std::function<QVariantList(int row)>& values);
} // namespace BenchNameTable
