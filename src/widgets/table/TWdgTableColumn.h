#pragma once
// One column of a table: its width, hidden flag and the cell component that paints and edits
// its cells. A change is reported to the column's change handler as (number, -1, action).
#include "widgets/core/WdgTableTypes.h"
#include "widgets/table/TWdgBaseTableCell.h"

#include <QPointer>
#include <cstdint>
#include <functional>

class TWdgTable;

class TWdgTableColumn {
public:
  using ChangeHandler = std::function<void(int32_t, int32_t, TWdgTblActions)>;

  explicit TWdgTableColumn(TWdgTable* table = nullptr) : table_(table) {}
  ~TWdgTableColumn();
  TWdgTableColumn(const TWdgTableColumn&) = delete;
  TWdgTableColumn& operator=(const TWdgTableColumn&) = delete;

  int32_t Width() const { return width_; }
  void SetWidth(int32_t width);
  bool Hidden() const { return hidden_; }
  void SetHidden(bool hidden);
  TWdgBaseTableCell* DefaultCell() const { return cell_; }
  // The column holds a link on its cell. A cell linked to another table is refused; a cell
  // without links first becomes a cell of this column's table. nullptr is always taken. A
  // column of no table (one of a set to be copied into a table) holds its cell without a link
  // and lets it go when the cell is deleted.
  void SetDefaultCell(TWdgBaseTableCell* cell);
  int32_t Number() const { return number_; }
  TWdgTable* Table() const { return table_; }

  // Width and hidden flag without a notification, then the other column's cell.
  void Assign(const TWdgTableColumn& source);

private:
  friend class TWdgTableColumns;
  void Notify() const;

  TWdgTable* table_;
  int32_t width_ = 150;
  bool hidden_ = false;
  QPointer<TWdgBaseTableCell> cell_;
  int32_t number_ = 0;
  ChangeHandler onChange_;
};
