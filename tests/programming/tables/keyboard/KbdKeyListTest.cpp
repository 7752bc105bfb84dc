// The key list of the keyboard editor: the catalogue's function keys ("Quit" from ROM 2.23
// on), "Undefined", the register's PLUs and look-ups by their descriptors or numbers,
// sorted by name with case ignored and duplicates kept; and an entry of its own for each
// key held that the list would lack.
#include "KeyboardFixture.h"

#include "programming/tables/keyboard/KbdKeyList.h"

namespace {
class KbdKeys : public KeyboardFixture {
protected:
  explicit KbdKeys(const char* rom = "tEcrCrs3000V0302") : KeyboardFixture(rom) {}
  KbdKeyList List(const QList<KbdKeyList::Held>& held = {}) { return KbdKeyList::Build(driver.get(), held); }
};
} // namespace

TEST_F(KbdKeys, PlusAndLookupsAreNamedByDescriptorOrNumberAndSortedWithTheFunctionKeys) {
  StorePlus({{1, 1234, "COFFEE"}, {7, 55, nullptr}, {3, 77, "apple"}, {4, 88, "COFFEE"}});
  StoreLookups({{3, nullptr}, {9, "SIDES"}});
  const KbdKeyList list = List();
  // 252 catalogue keys (with "Quit" on 3.02), "Undefined", four PLUs, two look-ups.
  EXPECT_EQ(list.Size(), 252 + 1 + 4 + 2);
  const struct {
    const char* name;
    bool function;
    qint64 number;
  } entries[] = {{"PLU - COFFEE", false, 1234}, {"PLU 7", false, 55},      {"PLU - apple", false, 77},
                 {"Lookup 3", false, 999003},   {"Lookup - SIDES", false, 999009}, {"Undefined", false, 0},
                 {"Cash 1", true, 113},         {"Inactive", true, 12},   {"Quit", true, 291}};
  for (const auto& e : entries) {
    SCOPED_TRACE(e.name);
    const KbdKey* key = list.At(list.IndexOfName(QString::fromLatin1(e.name)));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->function, e.function);
    EXPECT_EQ(key->number, e.number);
  }
  // Case ignored: "PLU - apple" before "PLU - COFFEE"; "-" before digits; the two
  // COFFEEs side by side, the first memory's first.
  const QStringList names = list.Names();
  const int apple = int(names.indexOf("PLU - apple")), coffee = int(names.indexOf("PLU - COFFEE"));
  EXPECT_LT(apple, coffee);
  EXPECT_EQ(names.value(coffee + 1), "PLU - COFFEE");
  EXPECT_EQ(list.At(coffee + 1)->number, 88);
  EXPECT_EQ(list.IndexOf(false, 1234), coffee);
  EXPECT_LT(coffee, names.indexOf("PLU 7"));
  EXPECT_LT(names.indexOf("Lookup - SIDES"), names.indexOf("Lookup 3"));
  EXPECT_LT(names.indexOf("Keyboard Level 5"), names.indexOf("Lookup - SIDES"));
  EXPECT_EQ(list.IndexOf(false, 999003), names.indexOf("Lookup 3"));
}

TEST_F(KbdKeys, AKeyTheListLacksGetsAnEntryOfItsOwnOnce) {
  StorePlus({{1, 1234, "COFFEE"}});
  const KbdKeyList list = List({{false, 123}, {false, 123}, {false, 999004}, {true, 20}, {false, 1234}, {true, 12}});
  EXPECT_EQ(list.Size(), 252 + 1 + 1 + 3);
  const struct {
    const char* name;
    bool function;
    qint64 number;
  } added[] = {{"PLU 123 (not in table)", false, 123},
               {"Lookup 4 (not in table)", false, 999004},
               {"Function 20 (not in catalogue)", true, 20}};
  for (const auto& a : added) {
    SCOPED_TRACE(a.name);
    const int index = list.IndexOf(a.function, a.number);
    ASSERT_GE(index, 0);
    EXPECT_EQ(list.At(index)->name, a.name);
    EXPECT_EQ(list.Names().count(QString::fromLatin1(a.name)), 1);
  }
}

namespace {
class KbdKeysOfRom : public ::testing::WithParamInterface<std::pair<const char*, bool>>, public KeyboardFixture {
protected:
  KbdKeysOfRom() : KeyboardFixture(GetParam().first) {}
  KbdKeyList List(const QList<KbdKeyList::Held>& held = {}) { return KbdKeyList::Build(driver.get(), held); }
};
} // namespace

TEST_P(KbdKeysOfRom, QuitIsAKeyFromRom223On) {
  const KbdKeyList list = List();
  const int quit = list.IndexOfName(QStringLiteral("Quit"));
  EXPECT_EQ(quit >= 0, GetParam().second) << driver->RomName().toStdString();
  // Without it, a key holding the function keeps it under an entry of its own.
  if (quit < 0) {
    const KbdKeyList held = List({{true, 291}});
    EXPECT_EQ(held.At(held.IndexOf(true, 291))->name, "Function 291 (not in catalogue)");
  }
}

INSTANTIATE_TEST_SUITE_P(Rom, KbdKeysOfRom,
                         ::testing::Values(std::pair{"tEcrCrs3000V0221", false}, std::pair{"tEcrCrs3000V0222", false},
                                           std::pair{"tEcrCrs3000V0223", true}, std::pair{"tEcrCrs3000V0403", true}),
                         [](const auto& param) { return std::string(param.param.first); });
