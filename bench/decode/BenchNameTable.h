#pragma once
// The name tables of the save benchmarks: a machine with a ROM 3.02 driver whose program
// of a class has its local table filled with rows numbered from 1, as a register's program
// is after a receive.
#include "model/tMachine.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class tEcr;

class BenchNamedMachine {
public:
  // The program's table (made when missing, emptied first) gets rows 1..rows, each giving
  // the columns' values in order; raises std::runtime_error when the driver has no such
  // program.
  BenchNamedMachine(const QString& programClass, int rows, const QStringList& columns,
                    const std::function<QVariantList(int row)>& values);
  tEcr& Ecr() const { return *machine_.Ecr(); }
  // Writes row 1 again as it stands: the program has changed as far as a reader can tell,
  // so the next poll reads its names anew.
  void ChangeNames();

private:
  tMachine machine_;
  QString programClass_;
  QString firstColumn_;
};
