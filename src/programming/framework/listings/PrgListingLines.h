#pragma once
// The rows of a listing of lines (PrgListingShape::Lines): each row of the table it wraps
// read as that many lines, one after the other. On line n a field whose name holds "%1"
// reads the row's field of that number, and the field "%1" reads n.
#include "reports/engine/RptRowSource.h"

#include <QHash>

class PrgListingLines final : public RptRowSource {
public:
  // digits: the width of the number put into each field that holds "%1".
  PrgListingLines(int linesPerRow, QHash<QString, int> digits);

  void SetRows(RptRowSource* rows) { rows_ = rows; }

  void Rewind() override;
  bool AtEnd() const override;
  void Next() override;
  void Prior() override;
  RptValue Field(const QString& name) const override;

private:
  RptRowSource* rows_ = nullptr;
  int lines_;
  int line_ = 1;
  QHash<QString, int> digits_;
};
