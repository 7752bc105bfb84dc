// The aligned grid's stored form in bytes: the byte blocks of the alignment and edit
// properties, the typed lists of the others, a grid read back equal, and streams that
// cannot be read.
#include "store/streaming/StreamErrors.h"
#include "widgets/lists/core/TAlignGridForm.h"
#include "widgets/lists/core/TAlignGridModel.h"

#include <gtest/gtest.h>

namespace {
// A 4 x 3 grid with one fixed column and one fixed row.
struct FormGrid : TAlignGridModel {
  FormGrid() {
    SetColCount(4);
    SetRowCount(3);
  }
};

QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

// A store that has read one of every kind of property.
void ReadEveryKind(TAlignGridStore& store) {
  store.Read(QStringLiteral("AlignCell"), {{3, 1, 2}, {1, 2, 0}});
  store.Read(QStringLiteral("FixedAlignCol"), {{0, 2}});
  store.Read(QStringLiteral("AlignRow"), {{2, 0}});
  store.Read(QStringLiteral("EditCell"), {{2, 2, 0}});
  store.Read(QStringLiteral("EditRow"), {{1, 1}});
  store.Read(QStringLiteral("HintCell"), {{1, 1, QStringLiteral("Monday")}});
  store.Read(QStringLiteral("Cells"), {{1, 0, QStringLiteral("Mon")}, {2, 1, QStringLiteral("A\rB")}});
  store.Read(QStringLiteral("FontCell"), {{1, 1, 0x0000FF, -13, QStringLiteral("Sans"), 0, 5}});
  store.Read(QStringLiteral("FontFixedRow"), {{0, 0xFFFFFF, -300, QStringLiteral("Serif"), 2, 1}});
  store.Read(QStringLiteral("BrushCol"), {{2, 0x00FF00, 1}});
  store.Read(QStringLiteral("ColorCell"), {{3, 2, 0x123456}});
  store.Read(QStringLiteral("SelectedColorCell"), {{2, 1, 0x808080}});
  store.Read(QStringLiteral("SelectedColorRow"), {{2, 255}});
  store.Loaded();
}
} // namespace

// Written by hand: an alignment as a counted block (column and row in 16 bits, the ordinal
// in a byte), a hint as a list of typed values, the end-of-list byte after the last.
TEST(AlignGridForm, TheStoredPropertiesInTheirByteForms) {
  FormGrid grid;
  TAlignGridStore store(grid);
  store.Read(QStringLiteral("AlignCell"), {{1, 2, 0}});
  store.Read(QStringLiteral("HintCell"), {{1, 1, QStringLiteral("Mo")}});
  store.Read(QStringLiteral("EditCol"), {{3, 1}});
  const QByteArray expected = Hex("54504630"                        // TPF0
                                  "060e54416c69676e47726964466f726d" // "TAlignGridForm"
                                  "0100"                            // version 1
                                  "0609416c69676e43656c6c"          // "AlignCell"
                                  "0a05000000" "0100" "0200" "00"   // column 1, row 2, alRight
                                  "060745646974436f6c"              // "EditCol"
                                  "0a03000000" "0300" "01"          // column 3, editable
                                  "060848696e7443656c6c"            // "HintCell"
                                  "01" "0201" "0201" "06024d6f" "00" // [1, 1, "Mo"]
                                  "00");
  EXPECT_EQ(TAlignGridForm::Save(store).toHex(' '), expected.toHex(' '));
  EXPECT_EQ(TAlignGridForm::Save(TAlignGridStore(grid)), Hex("54504630060e54416c69676e47726964466f726d010000"))
      << "a grid that read nothing writes no property";
}

// Saved and loaded into a fresh grid, every attribute comes back: the new grid writes the
// same properties with the same entries, and the same bytes.
TEST(AlignGridForm, AStoredGridReadsBackEqual) {
  FormGrid grid;
  TAlignGridStore store(grid);
  ReadEveryKind(store);
  grid.SetAlignCell(2, 2, TMyAlign::alCenter); // given at run time: written with its property
  const QByteArray bytes = TAlignGridForm::Save(store);

  FormGrid copy;
  TAlignGridStore copied(copy);
  TAlignGridForm::Load(bytes, copied);
  EXPECT_EQ(copied.Written(), store.Written());
  for (const QString& name : store.Written()) EXPECT_EQ(copied.Entries(name), store.Entries(name)) << name.toStdString();
  EXPECT_EQ(TAlignGridForm::Save(copied), bytes);
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 3; ++row) {
      SCOPED_TRACE(testing::Message() << col << "," << row);
      EXPECT_EQ(copy.Cell(col, row), grid.Cell(col, row));
      EXPECT_EQ(copy.CellAlignment(col, row), grid.CellAlignment(col, row));
      EXPECT_EQ(copy.CellEditable(col, row), grid.CellEditable(col, row));
      EXPECT_EQ(copy.CellHint(col, row), grid.CellHint(col, row));
      EXPECT_EQ(copy.CellFont(col, row).Font(), grid.CellFont(col, row).Font());
      EXPECT_EQ(copy.CellFont(col, row).Color(), grid.CellFont(col, row).Color());
      EXPECT_EQ(copy.CellSelectedColor(col, row), grid.CellSelectedColor(col, row));
    }
  EXPECT_EQ(copy.CellBrush(2, 1).Color(), QColor(0, 255, 0));
  EXPECT_EQ(copy.CellBrush(3, 2).Color(), grid.Brush().Color()) << "a colour property is read, never written";
}

// A stream cut short, a block whose length is no whole number of entries, a list whose last
// entry is cut short, and an unknown property are refused; the grid keeps what it had.
TEST(AlignGridForm, StreamsOfAnotherFormAreRefused) {
  FormGrid grid;
  TAlignGridStore store(grid);
  store.Read(QStringLiteral("AlignCell"), {{1, 2, 0}});
  const QByteArray good = TAlignGridForm::Save(store);
  const QByteArray header = Hex("54504630060e54416c69676e47726964466f726d0100");
  const QByteArray cases[] = {
      good.left(good.size() - 3),
      header + Hex("0609416c69676e43656c6c" "0a04000000" "01000200" "00"),
      header + Hex("060848696e7443656c6c" "01" "0201" "0201" "00" "00"),
      header + Hex("0605576964746801" "00" "00"),
  };
  for (const QByteArray& bytes : cases) {
    FormGrid other;
    other.SetCell(1, 1, QStringLiteral("kept"));
    TAlignGridStore target(other);
    EXPECT_THROW(TAlignGridForm::Load(bytes, target), EReadError) << bytes.toHex().toStdString();
    EXPECT_TRUE(target.Written().isEmpty());
    EXPECT_EQ(other.Cell(1, 1), QStringLiteral("kept"));
    EXPECT_EQ(other.CellAlignment(1, 2), TMyAlign::alLeft);
  }
}
