/*
 * Builds a bench machine with a ROM 3.02 driver and fills one program's local table with generated
 * rows. The constructor finds the program by class and fills its table, and ChangeNames later
 * rewrites one row so that the program reads as changed.
 */
#include "BenchNameTable.h"

#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "store/streaming/StreamRegistry.h"

#include <stdexcept>

namespace {
void FillNames(tEcrPrg& program, int rows, const QStringList& columns, const std::function<QVariantList(int row)>& values) {
  program.OpenTable();
  program.CloseTable();
  // Opening and closing the program's table comes before the SQL, so that the table is there to
  // empty and fill.
  const QString table = SqlText::Quote(program.LocalTableName());
  QStringList quoted, marks;
  for (const QString& column : columns) {
    quoted << SqlText::Quote(column);
    marks << QStringLiteral("?");
  }
  TDatabase& db = TSession::Default().Database(program.GetDataBaseName());
  // The delete and all inserts run inside one transaction, so the table is never filled row by row
  // in separate commits.
  db.RunInTransaction([&] {
    TQuery(db).Exec(QStringLiteral("DELETE FROM ") + table, {});
    TQuery insert(db);
    insert.Prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    // Rows are numbered from 1, as values() receives them, while TQuery binds positions from 0.
    for (int row = 1; row <= rows; ++row) {
      const QVariantList rowValues = values(row);
      for (int i = 0; i < rowValues.size(); ++i) insert.Bind(i, rowValues[i]);
      insert.Exec();
    }
  });
}
} // namespace

BenchNamedMachine::BenchNamedMachine(const QString& programClass, int rows, const QStringList& columns,
                                     const std::function<QVariantList(int row)>& values) {
  machine_.MachineId = QStringLiteral("bench");
  // The driver's class is looked up by name and the ECR gets machine_ as its machine.
  machine_.SetEcr(tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0302")), &machine_));
  tEcrPrg* program = Ecr().FindPrgByClass(programClass);
  if (!program) throw std::runtime_error("the driver has no " + programClass.toStdString());
  FillNames(*program, rows, columns, values);
  programClass_ = programClass;
  firstColumn_ = columns.value(0);
}

void BenchNamedMachine::ChangeNames() {
  tEcrPrg& program = *Ecr().FindPrgByClass(programClass_);
  const QString column = SqlText::Quote(firstColumn_);
  TDatabase& db = TSession::Default().Database(program.GetDataBaseName());
  // The value of row 1 is written back unchanged, so the data stays the same while the table still
  // sees a write.
  TQuery(db).Exec(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE rowid = 1").arg(SqlText::Quote(program.LocalTableName()), column), {});
}
