#include "programming/tables/forms/employees/EmployeeCodeList.h"

#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"
#include "programming/tables/plu/PluLookup.h"

#include <memory>

EmployeeCodeList::EmployeeCodeList() : codes{0}, numbers{QStringLiteral("0")}, texts{QStringLiteral("Not Assigned")} {}

EmployeeCodeList EmployeeCodeList::Read(tEcrPrg& program, const QString& textField) {
  EmployeeCodeList list;
  // A cursor of the window's own: the program's table may be open in a window of its own.
  const std::unique_ptr<TTable> rows = PluLookup::SecondCursor(program.OpenTable());
  for (rows->First(); !rows->Eof(); rows->Next()) {
    const qint64 code = rows->FieldByName(QStringLiteral("Number")).AsInteger();
    list.codes << code;
    list.numbers << QString::number(code);
    // A rate as the field's own text: its shortest decimal, with no currency format.
    list.texts << rows->FieldByName(textField).AsString();
  }
  return list;
}
