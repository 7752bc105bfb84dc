#pragma once
// The stored form of a table grid in the bytes of the object stream: its "CellData",
// "RowData" and "ColData", each a list (list-begin, the values in the stream's own integer,
// Boolean and string forms, list-end) of what the table keeps there (TWdgTable::RowData and
// the others). After the signature, the class name and the version come the properties,
// each as its name (a string) and its value, and an end-of-list byte after the last; all
// three are always written. A table read from such bytes writes them back, its linked cells
// in the order they were found again (the last stored name first).
//
// A stream that is not of this form, or a list the table cannot take (a value of another
// type than its place needs, a row beyond the row limit), raises an error (EReadError,
// EWdgTable) and leaves the table as it was.
#include "platform/sys/TObject.h"
#include "widgets/table/WdgStoredList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

class TObjectReader;
class TObjectWriter;
class TWdgTable;

class TWdgTableForm : public TObject {
  TB_OBJECT(TWdgTableForm)
public:
  using Property = std::pair<QString, TWdgStoredList>;

  TWdgTableForm() = default;
  explicit TWdgTableForm(TBlank blank) : TObject(blank) {}

  static QByteArray Save(TWdgTable& table);
  static void Load(const QByteArray& bytes, TWdgTable& table);

  static void ReadForm(TObject& obj, TObjectReader& reader);
  static void WriteForm(const TObject& obj, TObjectWriter& writer);

private:
  QList<Property> properties_;
};
