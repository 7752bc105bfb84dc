/*
 * Builds the table's four grid pens from a palette, copies them pen by pen from another set, and
 * points all four pens' OnChange at one handler, so a single callback hears a change to any of
 * them.
 */
#include "widgets/table/TWdgGridPenSet.h"

TWdgGridPenSet::TWdgGridPenSet(const QPalette& p)
    : NormalGrid(p.color(QPalette::Dark), p.color(QPalette::Light), Qt::DotLine, geBoth),
      LockedGrid(p.color(QPalette::Dark), p.color(QPalette::Light), Qt::SolidLine, ge3D),
      CellWhenFocused(Qt::black, p.color(QPalette::Light), Qt::SolidLine, geBoth),
      CellWhenUnfocused(Qt::black, p.color(QPalette::Light), Qt::DashLine, geBoth) {}

void TWdgGridPenSet::Assign(const TWdgGridPenSet& source) {
  NormalGrid.Assign(source.NormalGrid);
  LockedGrid.Assign(source.LockedGrid);
  CellWhenFocused.Assign(source.CellWhenFocused);
  CellWhenUnfocused.Assign(source.CellWhenUnfocused);
}

// An empty handler, as the table's destructor passes, detaches all four pens.
void TWdgGridPenSet::SetChangeHandler(const std::function<void()>& handler) {
  for (TWdgGridPen* pen : {&NormalGrid, &LockedGrid, &CellWhenFocused, &CellWhenUnfocused})
    pen->OnChange = handler;
}
