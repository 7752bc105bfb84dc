#pragma once
// Register program 20, the employees: each one's name, key, four job codes with a pay-rate
// number each, whether job-code and tips entry are compulsory, social security number,
// cashier code and authority level. An employee's number is the place of its record in
// the register's file. The report decoders name employees from this table by "Number",
// so its field names stay as they are.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000Employee : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000Employee)

public:
  explicit tEcrPrgCrs3000Employee(TBlank blank) : tEcrPrgCrs3000Table(blank) {}

  static constexpr int kJobs = 4;
  // "Job Code1" ... "Job Code4" and "Pay Rate1" ... "Pay Rate4".
  static QString JobCodeField(int i);
  static QString PayRateField(int i);

  const PrgTableDef& Definition() const override;
  // A job code or pay rate typed is 0 (none) or one of the register's 20 job codes and 50
  // pay rates. The register's own fields hold two digits (0 to 99), which a receive and an
  // import keep.
  QList<PrgRangeRule> TypingRules() const override;
  // "Job Entry" and "Tips Entry" show as "Compulsory" and "Optional".
  PrgDisplayList FieldTexts(const QString& field) const override;
};
