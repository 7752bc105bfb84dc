#pragma once
// Register program 26, the condiment tables: each offers up to 13 PLUs as choices after
// an item is sold, with the number of choices, whether a zero entry ends the choosing
// ("Done") and whether a choice may be multiplied ("Mult"). A table's number is its
// place in the program.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000CondTables : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000CondTables)

public:
  explicit tEcrPrgCrs3000CondTables(TBlank blank) : tEcrPrgCrs3000Table(blank) {}

  static constexpr int kChoices = 13;
  // "PLU 01" ... "PLU 13".
  static QString PluField(int i);

  const PrgTableDef& Definition() const override;
  // "Done" shows as "Done " and "Not Done", "Mult" as "Yes" and "No".
  PrgDisplayList FieldTexts(const QString& field) const override;
};
