// The recipes: their record of ten typed ingredients, their blocks of 30 and their
// numbering across blocks, against bytes written out by hand.
#include "TablesFixture.h"

#include "platform/engine/TTable.h"
#include "programming/tables/recipes/tEcrPrgCrs3000Recipes.h"

namespace {
class Recipes : public TablesFixture {
protected:
  // Each test gets its own recipes program, created with no owner.
  std::unique_ptr<tEcrPrgCrs3000Recipes> prg = tEcrFnct::New<tEcrPrgCrs3000Recipes>(nullptr);
};

QVariantMap Recipe(int number, const QString& name) { return {{"Number", number}, {"Descriptor", name}}; }

// Ingredient n of a recipe row.
void Ingredient(QVariantMap& row, int n, bool linked, int number, int count) {
  row[tEcrPrgCrs3000Recipes::LinkedField(n)] = linked;
  row[tEcrPrgCrs3000Recipes::InvtNumField(n)] = number;
  row[tEcrPrgCrs3000Recipes::CountField(n)] = count;
}
} // namespace

// Item 125 twice, then recipe 7 once; the other eight ingredients empty.
TEST_F(Recipes, AnIngredientIsItsTypeBitItsNumberAndItsSignedQuantity) {
  // One recipe with two ingredients; the other eight stay empty and go out as zeros with a plus
  // sign.
  QVariantMap row = Recipe(1, "BURGER");
  Ingredient(row, 1, false, 125, 2);
  Ingredient(row, 2, true, 7, 1);
  Store(*prg, {row});
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 1);
  // Two header bytes (block 1, one record), then a 62-byte record: a 12-character descriptor and
  // ten ingredients of 5 bytes each.
  ASSERT_EQ(blocks[0].size(), 2 + 62);
  EXPECT_EQ(blocks[0].mid(0, 2).toHex(' '), Hex("01 01").toHex(' '));
  // The descriptor "BURGER" is padded with spaces to 12 characters.
  EXPECT_EQ(blocks[0].mid(2, 12), QByteArray("BURGER      "));
  // Each ingredient is a type byte (00 item, 01 recipe), a two-byte BCD number, then the quantity
  // as a two-byte BCD value whose last nibble is the sign. For example, 125 × 2 gives 00 01 25 00
  // 2C.
  EXPECT_EQ(blocks[0].mid(2 + 12, 10).toHex(' '), Hex("00 01 25 00 2C 01 00 07 00 1C").toHex(' '));
  EXPECT_EQ(blocks[0].mid(2 + 22).toHex(' '), Hex("00 00 00 00 0C").repeated(8).toHex(' '));

  // A receive takes the record without the two header bytes.
  Receive(*prg, {blocks[0].mid(2)});
  const QList<QVariantMap> back = RowsOf(*prg);
  ASSERT_EQ(back.size(), 1);
  EXPECT_EQ(back[0]["InvtNum 01"].toInt(), 125);
  EXPECT_FALSE(back[0]["Linked 01"].toBool());
  EXPECT_EQ(back[0]["Count 01"].toInt(), 2);
  EXPECT_TRUE(back[0]["Linked 02"].toBool());
  EXPECT_EQ(back[0]["InvtNum 02"].toInt(), 7);
  EXPECT_EQ(back[0]["Count 10"].toInt(), 0);
}

TEST_F(Recipes, TheLastIngredientEndsTheRecordAndANegativeQuantityComesBackNegative) {
  QVariantMap row = Recipe(1, "X");
  Ingredient(row, 10, true, 9999, -3);
  Store(*prg, {row});
  const QByteArray block = Send(*prg).value(0);
  // Offset 57 is 12 + 9 × 5, the tenth ingredient: linked, number 9999, and -3 ending in the minus
  // nibble D (00 3D).
  EXPECT_EQ(block.mid(2 + 57).toHex(' '), Hex("01 99 99 00 3D").toHex(' '));
  Receive(*prg, {block.mid(2)});
  EXPECT_EQ(RowsOf(*prg)[0]["Count 10"].toInt(), -3);
  EXPECT_EQ(RowsOf(*prg)[0]["InvtNum 10"].toInt(), 9999);
}

TEST_F(Recipes, ThirtyOneRecipesTravelInTwoBlocksAndComeBackNumbered1To31) {
  QList<QVariantMap> rows;
  for (int n = 1; n <= 31; ++n) {
    QVariantMap row = Recipe(n, QStringLiteral("R%1").arg(n));
    Ingredient(row, 1, false, n, n);
    rows.append(row);
  }
  Store(*prg, rows);
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 2);
  // 1862 is 2 + 30 × 62: a block holds at most 30 records. The 31st record goes alone in a 64-byte
  // block with header 02 01.
  EXPECT_EQ(blocks[0].size(), 1862);
  EXPECT_EQ(blocks[1].size(), 64);
  EXPECT_EQ(quint8(blocks[0][1]), 30);
  EXPECT_EQ(quint8(blocks[1][0]), 2);
  EXPECT_EQ(quint8(blocks[1][1]), 1);

  Receive(*prg, {blocks[0].mid(2), blocks[1].mid(2)});
  const QList<QVariantMap> back = RowsOf(*prg);
  ASSERT_EQ(back.size(), 31);
  for (int n = 1; n <= 31; ++n) {
    // The rows come back in order, numbered on from the first block into the second.
    EXPECT_EQ(back[n - 1]["Number"].toInt(), n);
    EXPECT_EQ(back[n - 1]["InvtNum 01"].toInt(), n);
  }
  // The descriptor comes back with the space padding it was sent with.
  EXPECT_EQ(back[30]["Descriptor"].toString(), QStringLiteral("R31         "));
}

// The register's FF FF in a number reads as 65535: the local field holds it and sends it
// back as it came.
TEST_F(Recipes, AnIngredientNumberOfFFFFIsKeptAndSentBack) {
  // 12 + 5 + 9 × 5 = 62 bytes. FF FF is no BCD number, yet it is stored as 65535 and goes back
  // unchanged.
  QByteArray record = QByteArray("SOUP        ") + Hex("00 FF FF 00 1C") + Hex("00 00 00 00 0C").repeated(9);
  Receive(*prg, {record});
  EXPECT_EQ(RowsOf(*prg)[0]["InvtNum 01"].toInt(), 65535);
  EXPECT_EQ(Send(*prg).value(0).mid(2).toHex(' '), record.toHex(' '));
}

TEST_F(Recipes, ANewTableIsEmptyAndItsIngredientFieldsAreNamedByTwoDigits) {
  TTable& table = prg->OpenTable();
  EXPECT_TRUE(table.IsEmpty());
  // 32 fields: Number and Descriptor, then Linked, InvtNum and Count for each of the ten
  // ingredients. So field 2 is "Linked 01" and field 31 is "Count 10".
  EXPECT_EQ(table.FieldCount(), 32);
  EXPECT_EQ(table.Fields(2).FieldName(), "Linked 01");
  EXPECT_EQ(table.Fields(31).FieldName(), "Count 10");
  prg->CloseTable();
}
