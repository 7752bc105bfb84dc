/*
 * Gives each field of a new program-table row its starting value, chosen by the field's type,
 * either for one field or for every field of a row; PrgImportCheck uses the one-field form to fill
 * the trailing fields that a short import line leaves out.
 */
#include "programming/framework/PrgNewRecord.h"

#include "platform/engine/TTable.h"
#include "platform/sys/TDateTime.h"

void SetNewFieldDefault(TField& field) {
  switch (field.DataType()) {
  case TFieldType::Alpha: return field.SetAsString(QString());
  case TFieldType::Logical: return field.SetAsBoolean(false);
  case TFieldType::Short:
  case TFieldType::Long:
  case TFieldType::Money:
  case TFieldType::Number: return field.SetAsInteger(0);
  case TFieldType::Date: return field.SetAsDateTime(TDateTime::FromDate(QDate(1999, 1, 1)));
  case TFieldType::Time: return field.SetAsDateTime(TDateTime::FromTime(QTime(1, 0)));
  case TFieldType::DateTime: return field.SetAsDateTime(TDateTime::Now());
  // A bytes field is filled to its full Size with zero bytes rather than left empty, so its length
  // matches the field.
  case TFieldType::Bytes: return field.SetAsBytes(QByteArray(field.Size(), '\0'));
  case TFieldType::AutoInc:
  case TFieldType::Memo:
  case TFieldType::Blob: return;
  }
}

void SetNewRecordDefaults(TTable& table) {
  for (int i = 0; i < table.FieldCount(); ++i) SetNewFieldDefault(table.Fields(i));
}
