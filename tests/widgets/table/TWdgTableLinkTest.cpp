// How cell components belong to a table: link counting, refusing another table's cell, the
// stored row, column and cell lists with their cell names, and form scaling.
#include "ProgramGrid.h"
#include "store/streaming/StreamErrors.h"
#include "widgets/core/WdgTableErrors.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// The lookup compares pointers in the table's `LinkedCells` list.
bool Linked(const TWdgTable& table, const TWdgBaseTableCell* cell) {
  const auto& cells = table.LinkedCells();
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// A window with a table, named as a window of the old designer would be.
struct LinkForm {
  // The window's object name becomes the prefix of stored cell names, as in "F.Cell1". The table
  // is a child of the window, so it goes with it.
  explicit LinkForm(const char* name) {
    window.setObjectName(QString::fromLatin1(name));
    table = new TWdgTable(&window);
  }
  QWidget window;
  TWdgTable* table;
};
} // namespace

TEST(WdgTableLinks, ACellUsedByTwoColumnsHoldsTwoLinksAndLeavesWithTheLast) {
  LinkForm f("F");
  TWdgTCString cell(&f.window);
  // Each column that uses the cell adds one link. The cell keeps its table until the last link is
  // removed, and only then does `Table()` return null and the cell leave `LinkedCells`.
  f.table->SetColumnCell(1, &cell);
  f.table->SetColumnCell(2, &cell);
  EXPECT_EQ(cell.LinkCount(), 2);
  EXPECT_EQ(cell.Table(), f.table);
  f.table->SetColumnCell(1, nullptr);
  EXPECT_EQ(cell.LinkCount(), 1);
  EXPECT_EQ(cell.Table(), f.table);
  EXPECT_TRUE(Linked(*f.table, &cell));
  f.table->SetColumnCell(2, nullptr);
  EXPECT_EQ(cell.LinkCount(), 0);
  EXPECT_EQ(cell.Table(), nullptr);
  EXPECT_FALSE(Linked(*f.table, &cell));
  // The locked rows' cell holds a link of its own.
  f.table->SetLockedRowsCell(&cell);
  f.table->SetColumnCell(3, &cell);
  EXPECT_EQ(cell.LinkCount(), 2);
  f.table->SetLockedRowsCell(nullptr);
  EXPECT_EQ(cell.LinkCount(), 1);
}

TEST(WdgTableLinks, ACellOfAnotherTableIsRefusedAndNeverEditsThroughIt) {
  ProgramGrid a(3), b(3);
  auto* theirs = a.cell;
  // `a.cell` is already linked to `a`, so `b` refuses it both over its own cell and in an empty
  // column. The refused column keeps what it had: `b.cell` first, then null.
  b.table->SetColumnCell(1, theirs);
  b.table->SetLockedRowsCell(theirs);
  EXPECT_EQ(b.table->Columns().Column(1)->DefaultCell(), b.cell); // still its own
  EXPECT_EQ(b.table->LockedRowsCell(), b.head);
  b.table->SetColumnCell(1, nullptr);
  b.table->SetColumnCell(1, theirs);
  EXPECT_EQ(b.table->Columns().Column(1)->DefaultCell(), nullptr);
  EXPECT_EQ(theirs->Table(), a.table);
  EXPECT_EQ(theirs->LinkCount(), 4);
  b.ShowActive();
  // F2 opens no editor on either table.
  ProgramGrid::Key(Qt::Key_F2);
  EXPECT_FALSE(b.table->IsEditing());
  EXPECT_FALSE(a.table->IsEditing());
  EXPECT_EQ(b.table->Editor(), nullptr);
  // A cell that merely names a table, without a link, goes to the table that uses it.
  TWdgTCString loose(&a);
  // `SetTable` only names a table and adds no link, so with a link count of 0 the cell moves to
  // `b` when `b` uses it.
  loose.SetTable(a.table);
  b.table->SetColumnCell(1, &loose);
  EXPECT_EQ(loose.Table(), b.table);
  EXPECT_EQ(loose.LinkCount(), 1);
}

TEST(WdgTableStored, RowDataKeepsTheDefaultHeightAndTheRowsOfTheirOwn) {
  LinkForm f("F");
  TWdgTable& t = *f.table;
  EXPECT_EQ(t.RowData(), TWdgStoredList{30}); // as the program's one table stores it
  t.Rows().SetRow(5, 30, false);
  EXPECT_EQ(t.RowData(), TWdgStoredList{30});
  t.Rows().SetRow(5, 0, true);
  t.Rows().SetRowHeight(2, 45);
  // The list is the default height followed by one triple of row, hidden flag and height for each
  // row that differs from the default. Row 5 at height 30 and not hidden equals the default and is
  // not stored. Its height of 0 is stored as the default, 30.
  EXPECT_EQ(t.RowData(), (TWdgStoredList{30, 2, false, 45, 5, true, 30}));
  LinkForm g("G");
  g.table->SetRowData({25, 3, true, 40, 7, false, 60});
  EXPECT_EQ(g.table->Rows().DefaultHeight(), 25);
  EXPECT_EQ(g.table->Rows().GetRow(3), (TWdgTableRows::Row{40, true}));
  EXPECT_EQ(g.table->Rows().GetRow(7), (TWdgTableRows::Row{60, false}));
  g.table->SetRowData({30}); // reading replaces every row
  EXPECT_EQ(g.table->Rows().RecordCount(), 0);
}

TEST(WdgTableStored, ListsOfTheWrongFormAreRefused) {
  LinkForm f("F");
  // The lambda returns the `EReadError` message, or "read" when the list was accepted.
  auto message = [&](const TWdgStoredList& rows) {
    try {
      f.table->SetRowData(rows);
    } catch (const EReadError& e) {
      return e.Message();
    }
    return QStringLiteral("read");
  };
  // Hidden flag and height are swapped here, the triple is cut short in the next case, and the
  // last case holds a text where a number belongs.
  EXPECT_EQ(message({30, 2, 45, false}), "Invalid property value");
  EXPECT_EQ(message({30, 2, true}), "Stream read error");
  EXPECT_EQ(message({QStringLiteral("30")}), "Invalid property value");
  EXPECT_THROW(f.table->SetRowData({30, 10, true, 30}), EWdgTable); // past the row limit
  // A text stands where the has-cell flag belongs.
  EXPECT_THROW(f.table->SetColData({144, false, QStringLiteral("F.Cell1")}), EReadError);
}

TEST(WdgTableStored, ColDataMakesTheColumnsAndFindsTheirCellsOnceShown) {
  LinkForm f("F");
  auto* cell1 = new TWdgTCString(&f.window);
  cell1->setObjectName(QStringLiteral("Cell1"));
  // Each column is its width, its hidden flag, and a has-cell flag, followed by the cell's name
  // only when that flag is true.
  f.table->SetColData({144, false, true, QStringLiteral("F.Cell1"), 150, false, false});
  ASSERT_EQ(f.table->ColCount(), 2);
  EXPECT_EQ(f.table->Columns().Column(0)->Width(), 144);
  EXPECT_EQ(f.table->Columns().Column(1)->Width(), 150);
  EXPECT_EQ(f.table->Columns().Column(0)->DefaultCell(), nullptr); // not found before it is shown
  f.window.show();
  QApplication::processEvents();
  EXPECT_EQ(f.table->Columns().Column(0)->DefaultCell(), cell1);
  EXPECT_EQ(f.table->Columns().Column(1)->DefaultCell(), nullptr);
  EXPECT_EQ(cell1->Table(), f.table);
  EXPECT_TRUE(Linked(*f.table, cell1));
  // The list is written back exactly as it was read, and `CellData` names the cell once.
  EXPECT_EQ(f.table->ColData(), (TWdgStoredList{144, false, true, QStringLiteral("F.Cell1"), 150, false, false}));
  EXPECT_EQ(f.table->CellData(), TWdgStoredList{QStringLiteral("F.Cell1")});
}

// A form written out before its table was ever shown still names the columns' cells.
TEST(WdgTableStored, ColDataWrittenBeforeTheTableIsShownFindsTheCellsFirst) {
  LinkForm f("F");
  auto* cell1 = new TWdgTCString(&f.window);
  cell1->setObjectName(QStringLiteral("Cell1"));
  const TWdgStoredList stored{144, false, true, QStringLiteral("F.Cell1"), 150, false, false};
  f.table->SetColData(stored);
  // Reading `ColData` first resolves the pending names, so column 0 holds `cell1` afterwards
  // without the window being shown.
  EXPECT_EQ(f.table->ColData(), stored);
  EXPECT_EQ(f.table->Columns().Column(0)->DefaultCell(), cell1);
  EXPECT_TRUE(Linked(*f.table, cell1));
}

TEST(WdgTableStored, AStoredNameFindsItsCellOnAFurtherInstanceOfItsWindowOnly) {
  const struct {
    const char* window;
    bool found;
  } cases[] = {{"fmX", true}, {"fmX_2", true}, {"fmX2", false}, {"fmX_2_3", false}, {"fmY", false}};
  for (const auto& c : cases) {
    LinkForm f(c.window);
    auto* cell = new TWdgTCColHead(&f.window);
    cell->setObjectName(QStringLiteral("Cell1"));
    f.table->SetCellData({QStringLiteral("fmX.Cell1")});
    f.window.show();
    QApplication::processEvents();
    EXPECT_EQ(Linked(*f.table, cell), c.found) << c.window;
    EXPECT_EQ(cell->Table() == f.table, c.found) << c.window;
  }
}

TEST(WdgTableStored, ANameWithoutAWindowIsTheTablesOwnAndOthersAreLookedForInTheApplication) {
  LinkForm f("F");
  auto* own = new TWdgTCString(&f.window);
  own->setObjectName(QStringLiteral("Own"));
  QObject module(QCoreApplication::instance());
  module.setObjectName(QStringLiteral("dmCells"));
  auto* shared = new TWdgTCColHead(&module);
  shared->setObjectName(QStringLiteral("Shared"));
  // "own" has no window prefix and matches "Own" in the table's own window, and it is written back
  // as "F.Own". "dmCells.Shared" is found under the application object.
  f.table->SetCellData({QStringLiteral("own"), QStringLiteral("dmCells.Shared"), QStringLiteral("F.Nothing")});
  f.table->ResolveCellNames();
  EXPECT_TRUE(Linked(*f.table, own));
  EXPECT_TRUE(Linked(*f.table, shared));
  EXPECT_EQ(f.table->LinkedCells().size(), 2u); // a name that finds nothing is dropped
  EXPECT_EQ(f.table->CellData(), (TWdgStoredList{QStringLiteral("dmCells.Shared"), QStringLiteral("F.Own")}));
}

// Widths and heights are scaled by 3/2: 144 becomes 216, 150 becomes 225, the default 30 becomes
// 45, and 45 becomes 67.5, stored as 68. Only the cell with a font of its own scales it (10 to
// 15). The shared cell keeps the table's font.
TEST(WdgTableScale, ChangeScaleScalesTheWidthsTheHeightsAndTheCellsOwnFonts) {
  LinkForm f("F");
  TWdgTable& t = *f.table;
  t.SetColCount(3);
  t.Columns().Column(0)->SetWidth(144);
  t.Rows().SetRowHeight(2, 45);
  TWdgTCString own(&f.window), shared(&f.window);
  QFont ten = own.Font();
  ten.setPointSize(10);
  own.SetFont(ten);
  const int tableFontSize = shared.Font().pointSize();
  t.SetColumnCell(1, &own);
  t.SetColumnCell(2, &shared);
  t.ChangeScale(3, 2);
  EXPECT_EQ(t.Columns().Column(0)->Width(), 216);
  EXPECT_EQ(t.Columns().Column(1)->Width(), 225);
  EXPECT_EQ(t.Rows().DefaultHeight(), 45);
  EXPECT_EQ(t.Rows().GetRow(2).Height, 68); // 67.5
  EXPECT_EQ(own.Font().pointSize(), 15);
  EXPECT_TRUE(shared.TableFont());
  EXPECT_EQ(shared.Font().pointSize(), tableFontSize);
  t.ChangeScale(2, 2); // no change
  EXPECT_EQ(t.Columns().Column(0)->Width(), 216);
}
