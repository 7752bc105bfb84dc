#pragma once
// Settings of single cells that override their column's: access, alignment, background
// colour, font and cell component. Cells without a record take their column's settings. The
// records move with their rows and columns when those are inserted, deleted or exchanged.
// A record holds one link on its cell component for the store's table, as a column does on
// its default cell.
#include "widgets/core/WdgTableTypes.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>

class TWdgBaseTableCell;
class TWdgTable;

struct TWdgCellOverride {
  TWdgTblAccess Access = otxDefault;
  TWdgTblAdjust Adjust = otaDefault;
  QColor Color; // invalid: no colour of its own
  std::optional<QFont> Font;
  QPointer<TWdgBaseTableCell> Cell;

  bool IsDefault() const {
    return Access == otxDefault && Adjust == otaDefault && !Color.isValid() && !Font && !Cell;
  }
};

class TWdgTableCells {
public:
  explicit TWdgTableCells(TWdgTable* table = nullptr) : table_(table) {}

  // The cell's record, or the defaults.
  TWdgCellOverride GetAttributes(int row, int col) const;
  TWdgBaseTableCell* GetCellComponent(int row, int col) const;
  // A record of nothing but defaults is dropped. A cell component linked to another table is
  // refused: nothing changes.
  void SetAttributes(int row, int col, const TWdgCellOverride& record);
  int RecordCount() const { return int(records_.size()); }

  // Each does nothing, and reports nothing, while there is no record.
  void InsertRow(int row);
  void InsertCol(int col);
  void DeleteRow(int row);
  void DeleteCol(int col);
  void ExchangeRows(int row1, int row2);
  void ExchangeCols(int col1, int col2);
  // Clears the component, and its link, from every record that uses it; no report.
  void ForgetCell(const TWdgBaseTableCell* cell);

  std::function<void()> OnChange;

private:
  using Key = std::pair<int, int>; // row, column
  // Rebuilds the records with each key mapped; a key mapped to nothing is dropped.
  void Remap(const std::function<std::optional<Key>(Key)>& map);
  void Release(const TWdgCellOverride& record) const;

  TWdgTable* table_;
  std::map<Key, TWdgCellOverride> records_;
};
