// The table grid's stored form in bytes: the cell, row and column lists of the one table the
// program's windows carry, written by hand from the stored values of that window, both ways;
// a table read back writes what it read; streams that cannot be read leave the table as it
// was.
#include "store/streaming/StreamErrors.h"
#include "widgets/core/WdgTableErrors.h"
#include "widgets/table/TWdgTCColHead.h"
#include "widgets/table/TWdgTCString.h"
#include "widgets/table/TWdgTable.h"
#include "widgets/table/TWdgTableForm.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

// The Program ID editor's window: its table, its column heading cell and its string cell.
struct ProgramIdWindow {
  ProgramIdWindow() {
    window.setObjectName(QStringLiteral("fmEcrPrgOpts"));
    table = new TWdgTable(&window);
    head = new TWdgTCColHead(&window);
    head->setObjectName(QStringLiteral("WdgTCColHead1"));
    cell = new TWdgTCString(&window);
    cell->setObjectName(QStringLiteral("WdgTCString1"));
  }
  // What the table stores now, as lists.
  std::vector<TWdgStoredList> Lists() const { return {table->CellData(), table->RowData(), table->ColData()}; }

  QWidget window;
  TWdgTable* table;
  TWdgTCColHead* head;
  TWdgTCString* cell;
};

const QByteArray kHeader = Hex("54504630"                     // TPF0
                               "060d545764675461626c65466f726d" // "TWdgTableForm"
                               "0100");                        // version 1
const char* const kHead = "061a666d4563725072674f7074732e5764675443436f6c4865616431"; // 'fmEcrPrgOpts.WdgTCColHead1'
const char* const kCell = "0619666d4563725072674f7074732e5764675443537472696e6731";   // 'fmEcrPrgOpts.WdgTCString1'

// CellData = ('fmEcrPrgOpts.WdgTCColHead1' 'fmEcrPrgOpts.WdgTCString1'), RowData = (30),
// ColData = (144 False True 'fmEcrPrgOpts.WdgTCString1' 150 False True ... 220 ... 220 ...).
QByteArray ProgramIdBytes() {
  QByteArray bytes = kHeader;
  bytes += Hex("0608" "43656c6c44617461") + Hex("01") + Hex(kHead) + Hex(kCell) + Hex("00");
  bytes += Hex("0607" "526f7744617461") + Hex("01" "021e" "00");
  bytes += Hex("0607" "436f6c44617461") + Hex("01");
  for (const char* width : {"039000", "039600", "03dc00", "03dc00"}) bytes += Hex(width) + Hex("08" "09") + Hex(kCell);
  bytes += Hex("00");
  return bytes + Hex("00");
}
} // namespace

const int kWidths[] = {144, 150, 220, 220};

// The window as designed: the heading cell linked first, then the four columns' cell.
TEST(WdgTableForm, TheProgramIdWindowsTableWritesItsBytes) {
  ProgramIdWindow w;
  w.table->SetLockedRowsCell(w.head);
  w.table->SetColCount(4);
  for (int c = 0; c < 4; ++c) {
    w.table->Columns().Column(c)->SetWidth(kWidths[c]);
    w.table->SetColumnCell(c, w.cell);
  }
  EXPECT_EQ(TWdgTableForm::Save(*w.table).toHex(' ').toStdString(), ProgramIdBytes().toHex(' ').toStdString());
}

// Read, the lists make the columns and find the cells by their names once the window shows.
TEST(WdgTableForm, TheProgramIdWindowsTableReadsFromItsBytes) {
  ProgramIdWindow w;
  TWdgTableForm::Load(ProgramIdBytes(), *w.table);
  w.window.show();
  QApplication::processEvents();
  ASSERT_EQ(w.table->ColCount(), 4);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(w.table->Columns().Column(c)->Width(), kWidths[c]) << c;
    EXPECT_EQ(w.table->Columns().Column(c)->DefaultCell(), w.cell) << c;
  }
  EXPECT_EQ(w.table->Rows().DefaultHeight(), 30);
  EXPECT_EQ(w.head->Table(), w.table);
  EXPECT_EQ(w.cell->Table(), w.table);
  EXPECT_EQ(w.table->LinkedCells().size(), 2u);
}

// Rows of their own (hidden, or of a height of their own) and columns without a cell come
// back equal through the bytes.
TEST(WdgTableForm, AStoredTableReadsBackEqual) {
  ProgramIdWindow stored;
  stored.table->SetColCount(3);
  stored.table->Columns().Column(0)->SetWidth(1000);
  stored.table->Columns().Column(1)->SetHidden(true);
  stored.table->SetColumnCell(2, stored.cell);
  stored.table->Rows().SetDefaultHeight(25);
  stored.table->Rows().SetRowHeight(2, 400);
  stored.table->Rows().SetRow(7, 0, true);
  const QByteArray bytes = TWdgTableForm::Save(*stored.table);

  ProgramIdWindow copy;
  TWdgTableForm::Load(bytes, *copy.table);
  copy.window.show();
  QApplication::processEvents();
  EXPECT_EQ(copy.Lists(), stored.Lists());
  EXPECT_EQ(TWdgTableForm::Save(*copy.table), bytes);
  EXPECT_EQ(copy.table->Rows().GetRow(7), (TWdgTableRows::Row{25, true}));
  EXPECT_TRUE(copy.table->Columns().Column(1)->Hidden());
}

// A stream cut short, a value of another type than its place needs, a value of a type no
// list holds, a row beyond the row limit, an unknown property and another class's stream
// are refused; the table keeps all it had, also where the lists before the bad one were good.
TEST(WdgTableForm, StreamsThatCannotBeReadLeaveTheTableAsItWas) {
  const QByteArray good = ProgramIdBytes();
  const QByteArray cells = Hex("0608" "43656c6c44617461") + Hex("01") + Hex(kCell) + Hex("00");
  const struct {
    const char* name;
    QByteArray bytes;
    bool tableError;
  } cases[] = {
      {"cut short", good.left(good.size() - 5), false},
      {"a text for the default height", kHeader + cells + Hex("0607" "526f7744617461" "01" "06023330" "00" "00"), false},
      {"a float in a list", kHeader + Hex("0607" "526f7744617461" "01" "05" "0000000000000080ff3f" "00" "00"), false},
      {"a column cut short", kHeader + cells + Hex("0607" "436f6c44617461" "01" "039000" "08" "00" "00"), false},
      {"row 20 of 10", kHeader + cells + Hex("0607" "526f7744617461" "01" "021e" "0214" "09" "021e" "00" "00"), true},
      {"an unknown property", kHeader + Hex("0605" "5769647468" "01" "00" "00"), false},
      {"another class", Hex("54504630" "060e54416c69676e47726964466f726d" "0100" "00"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramIdWindow w;
    w.table->SetColCount(2);
    w.table->Columns().Column(0)->SetWidth(77);
    w.table->SetColumnCell(1, w.cell);
    w.table->Rows().SetRowHeight(3, 44);
    const std::vector<TWdgStoredList> before = w.Lists();
    if (c.tableError) EXPECT_THROW(TWdgTableForm::Load(c.bytes, *w.table), EWdgTable);
    else EXPECT_THROW(TWdgTableForm::Load(c.bytes, *w.table), Exception);
    EXPECT_EQ(w.Lists(), before);
  }
}
