#pragma once
// The local program tables of a data folder, read and edited as another program would:
// straight in the database file, not through the system's engine.
#include <QString>
#include <QVariant>
#include <ostream>

// A stored value in a test's failure message.
inline void PrintTo(const QVariant& value, std::ostream* os) { *os << value.toString().toStdString(); }

class ProgramTables {
public:
  explicit ProgramTables(const QString& dataDir);
  ~ProgramTables();
  ProgramTables(const ProgramTables&) = delete;
  ProgramTables& operator=(const ProgramTables&) = delete;

  // Sets a field of the row at the place (from 1, in stored order).
  void Set(const QString& table, const QString& field, int row, const QVariant& value);
  // The field of the row at the place; invalid when the table or the row is missing.
  QVariant Get(const QString& table, const QString& field, int row);
  // The rows of the table; -1 when it is missing.
  int Count(const QString& table);

private:
  QString name_;
};
