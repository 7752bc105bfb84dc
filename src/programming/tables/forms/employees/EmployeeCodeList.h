#pragma once
// One of the employee window's code lists: the job codes or the pay rates of the register
// the employee belongs to, as the codes ("0", "1", ...) and their texts (the job's name,
// the rate), led by 0, "Not Assigned". Each entry carries its code, so that the window
// selects and stores codes by value, whatever rows the table holds.
#include <QList>
#include <QString>
#include <QStringList>

class tEcrPrg;

struct EmployeeCodeList {
  QList<qint64> codes;
  QStringList numbers;
  QStringList texts;

  // The list with only 0, "Not Assigned".
  EmployeeCodeList();
  // The rows of the program's table in the order of its "Number": each row's "Number" and
  // the text of its textField ("Descriptor", or "Rate" as a plain decimal: 7.50 is "7.5").
  // Raises what opening the table raises.
  static EmployeeCodeList Read(tEcrPrg& program, const QString& textField);
};
