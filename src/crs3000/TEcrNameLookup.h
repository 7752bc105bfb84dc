#pragma once
// The names in report rows come from the register's own program tables: the driver's
// program of a class (found by exact class name on first use, and looked for again at
// every record while it is missing) gives the table, and its row with the record's number
// as primary key gives the name. A missing program or row gives "Undefined".
//
// The table is read for each block file the report reads, on its first look-up: the key
// and the columns asked for of every row, into memory, from which each record is
// answered. So a poll sees the program as it stood when the poll began, and the next
// poll sees any change made in between. The read goes straight to the file: the program
// object's table may be open in a maintenance window with a row half edited, and moving
// its cursor would post that row. A reading is kept on the thread for the next polls of
// the same program (by any report object) as long as the file shows no change since it
// was made (see TDatabase::CurrentContent); a program whose structure follows a setting
// is read afresh every time. NamePrg belongs to the driver; the look-up never frees it.
#include "platform/engine/TDatabase.h"
#include "platform/engine/TableDef.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class tEcrFnct;
class tEcrPrg;

class TEcrNameLookup {
public:
  tEcrPrg* NamePrg = nullptr;

  // The text of column nameColumn in the row whose key is the key, for a report owned
  // by a register driver; "Undefined" when there is none.
  QString Find(const tEcrFnct& report, const QString& programClass, const QVariant& key, const QString& nameColumn);
  // The values of several columns of that row, in the order asked (a null value as an
  // invalid variant); an empty list when the driver has no such program or the program no
  // such row.
  QVariantList FindFields(const tEcrFnct& report, const QString& programClass, const QVariant& key,
                          const QStringList& columns);
  // The same row's values as read, in the order asked (a null value as a null variant, a
  // logical one as the number stored), or nullptr for the empty list of FindFields. They
  // hold until the next look-up.
  const QVariant* FindRow(const tEcrFnct& report, const QString& programClass, const QVariant& key,
                          const QStringList& columns);

private:
  // One reading of a program's table: the key and the columns asked for of every row.
  struct Names {
    QString table;
    QStringList columns;
    std::optional<TDatabase::ContentMark> content; // the file's, taken before the read
    TFieldDef key;
    QList<TFieldDef> fields;
    QHash<qint64, qsizetype> rows; // the first of the row's values in values, by key
    std::vector<QVariant> values;
  };
  // The readings kept on this thread, the latest last.
  static std::vector<std::shared_ptr<const Names>>& Kept();

  bool HasProgram(const tEcrFnct& report, const QString& programClass);
  // The values of the key's row in the table as read for this block file of the report,
  // nullptr when there is no such row.
  const QVariant* Row(const tEcrFnct& report, const QVariant& key, std::span<const QString> columns);
  // The program's table as the file holds it, made when missing.
  TTableDef NameTableDef();
  QString NamesSql(Names& names);
  // The reading kept on the thread while the file is unchanged, or a new one.
  std::shared_ptr<const Names> CurrentNames(const QStringList& columns);
  std::shared_ptr<const Names> ReadNames(const QStringList& columns, std::optional<TDatabase::ContentMark> content);
  qint64 RowCount(TDatabase& db, const QString& context) const;

  // The table as last read, and for which reading of a block file.
  bool read_ = false;
  quint64 readNumber_ = 0;
  std::shared_ptr<const Names> names_;
};
