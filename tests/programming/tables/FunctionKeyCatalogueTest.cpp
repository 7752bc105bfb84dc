// The key catalogue and the patterns: the 252 keys a user may open, their patterns and
// titles, the list order with the later keys at its end, the look-ups forms use, and the
// parameter fields of each pattern within the bytes its keys send.
#include "programming/tables/functionkeys/FunctionKeyCatalogue.h"
#include "programming/tables/functionkeys/FunctionKeyPatterns.h"
#include "programming/tables/functionkeys/tEcrPrgCrs3000FnctKys.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

namespace Catalogue = FunctionKeyCatalogue;

// Checks the function key catalogue and the pattern table against each other. Entries gives the
// keys in list order; ByNumber, ByTitle, PatternOf, SortedTitles and SortedByTitle are the
// look-ups; FunctionKeyPatterns gives each pattern's fields, parameter bits and flags. The first
// test counts 252 keys with no repeated number or title, and the keys of each pattern. The later
// tests pin the left-out numbers, the list order, sample titles, the sorted title list, and the
// byte places of each pattern's fields.
TEST(FunctionKeyCatalogue, Holds252KeysOfDistinctNumbersAndTitlesWithTheCountsOfEachPattern) {
  const QList<FunctionKey>& keys = Catalogue::Entries();
  ASSERT_EQ(keys.size(), 252);
  QSet<int> numbers;
  QSet<QString> titles;
  QMap<int, int> perPattern;
  for (const FunctionKey& key : keys) {
    numbers.insert(key.KeyNumber);
    titles.insert(key.Title);
    ++perPattern[key.Pattern];
  }
  EXPECT_EQ(numbers.size(), 252);
  EXPECT_EQ(titles.size(), 252);
  const QMap<int, int> expected{{1, 38}, {2, 131}, {3, 5}, {5, 14}, {6, 5},   {7, 5},
                                {8, 10}, {9, 15},  {11, 25}, {12, 1}, {13, 1}, {14, 2}};
  EXPECT_EQ(perPattern, expected);
}

TEST(FunctionKeyCatalogue, LeavesOutExactlyThe48NumbersWithoutAKey) {
  QList<int> unlisted;
  // Asks for every number from 0 to 299. The 32 listed numbers, the twelve from 187 to 198 and
  // four more make the 48 gaps.
  for (int n = 0; n < 300; ++n)
    if (!Catalogue::ByNumber(n)) unlisted.append(n);
  QList<int> expected{20, 21, 22, 23, 29, 43, 44, 47, 48, 49, 50, 51, 52, 53, 54, 55, 63, 68, 71, 77, 78, 79, 81, 94,
                      96, 103, 109, 110, 118, 119, 121, 122};
  for (int n = 187; n <= 198; ++n) expected.append(n);
  expected << 274 << 295 << 296 << 297;
  EXPECT_EQ(expected.size(), 48);
  EXPECT_EQ(unlisted, expected);
  // A number without a key reports pattern 0.
  EXPECT_EQ(Catalogue::PatternOf(20), 0);
  EXPECT_EQ(Catalogue::ByNumber(300), nullptr);
  // Numbers outside 0 to 299 give null.
  EXPECT_EQ(Catalogue::ByNumber(-1), nullptr);
}

TEST(FunctionKeyCatalogue, ListsKeysInAscendingOrderWithTheSevenLaterKeysAfter299) {
  const QList<FunctionKey>& keys = Catalogue::Entries();
  QList<int> tail;
  // The last seven keys break the ascending order, so they are read apart, and 299 must be the
  // eighth from the end.
  for (qsizetype i = keys.size() - 7; i < keys.size(); ++i) tail.append(keys[i].KeyNumber);
  EXPECT_EQ(tail, (QList<int>{186, 45, 46, 76, 111, 112, 120}));
  EXPECT_EQ(keys[keys.size() - 8].KeyNumber, 299);
  // Strict order up to the later keys also rules out a repeated number there.
  for (qsizetype i = 1; i < keys.size() - 7; ++i) EXPECT_LT(keys[i - 1].KeyNumber, keys[i].KeyNumber) << i;
}

TEST(FunctionKeyCatalogue, TitlesCountUpWithTheKeyNumberBlanksIncluded) {
  const struct {
    int key;
    const char* title;
    int pattern;
  } cases[] = {{0, "0", 1},
               {9, "9", 1},
               {10, "00", 1},
               {11, "X/Time", 2},
               {28, "Keyboard Level 5", 2},
               {45, "Srvr Close", 14},
               {84, "Item -%  1", 9},
               {92, "Item -%  9", 9},
               {93, "Item -% 10", 9},
               {108, "Subtotal +% 5", 6},
               {120, "G.C. Redeem", 13},
               {127, "Check 5", 3},
               {128, "Charge ", 8},
               {129, "Charge  2", 8},
               {137, "Charge 10", 8},
               {142, "Foreign Currency 5", 7},
               {157, "Table Look Up  1", 11},
               {165, "Table Look Up  9", 11},
               {166, "Table Look Up 10", 11},
               {181, "Table Look Up 25", 11},
               {201, "Macro  1", 2},
               {250, "Macro 50", 2},
               {259, "Macro Pause  9", 1},
               {260, "Macro Pause 10", 1},
               {283, "Round Total", 12},
               {299, "Seat #", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Each case checks the title and the pattern, and that ByTitle returns the very same entry
    // pointer, not an equal copy.
    const FunctionKey* key = Catalogue::ByNumber(c.key);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Title, QString::fromLatin1(c.title));
    EXPECT_EQ(key->Pattern, c.pattern);
    EXPECT_EQ(Catalogue::ByTitle(QString::fromLatin1(c.title)), key);
  }
  EXPECT_EQ(Catalogue::ByTitle(QStringLiteral("Charge")), nullptr); // the blank is part of the title
  // Single-digit numbers in these titles are padded with a blank, so the unpadded spelling finds
  // nothing.
  EXPECT_EQ(Catalogue::ByTitle(QStringLiteral("Table Look Up 3")), nullptr);
}

TEST(FunctionKeyCatalogue, SortedTitlesHoldEveryKeyOnceInTitleOrder) {
  const QStringList titles = Catalogue::SortedTitles();
  ASSERT_EQ(titles.size(), 252);
  // The order is compared case-insensitively with ties allowed, and '#' must come first.
  for (qsizetype i = 1; i < titles.size(); ++i)
    EXPECT_LE(titles[i - 1].compare(titles[i], Qt::CaseInsensitive), 0) << titles[i].toStdString();
  EXPECT_EQ(titles.first(), QStringLiteral("#"));
  EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()).size(), 252);
  // Titles and keys stay paired.
  const QList<FunctionKey>& sorted = Catalogue::SortedByTitle();
  // Pairs the lists by index: the i-th sorted title must lead to the key at the same place in
  // SortedByTitle.
  for (qsizetype i = 0; i < sorted.size(); ++i) EXPECT_EQ(Catalogue::ByTitle(titles[i])->KeyNumber, sorted[i].KeyNumber);
}

TEST(FunctionKeyPatterns, EveryCatalogueKeyHasItsPatternAndPatterns4And10NoKey) {
  ASSERT_EQ(FunctionKeyPatterns::All().size(), 14);
  // Fourteen patterns, each found by its own number.
  for (int p = 1; p <= 14; ++p) EXPECT_EQ(FunctionKeyPatterns::ByNumber(p)->number, p);
  EXPECT_EQ(FunctionKeyPatterns::ByNumber(0), nullptr);
  EXPECT_EQ(FunctionKeyPatterns::ByNumber(15), nullptr);
  for (const FunctionKey& key : Catalogue::Entries()) {
    EXPECT_NE(FunctionKeyPatterns::ByNumber(key.Pattern), nullptr) << key.KeyNumber;
    EXPECT_NE(key.Pattern, 4);
    EXPECT_NE(key.Pattern, 10);
  }
}

// A key saved by its editor gets the pattern as its type: the fields the editor writes
// must lie in the parameter bytes that a key of that type sends.
TEST(FunctionKeyPatterns, EveryFieldLiesInTheParameterBytesItsKeysSend) {
  for (const FunctionKeyPattern& pattern : FunctionKeyPatterns::All()) {
    SCOPED_TRACE(pattern.number);
    // A pattern whose keys carry a descriptor has only 12 parameter bytes to send, otherwise 24,
    // and CarriesDescriptor decides which bound applies.
    const int sent = tEcrPrgCrs3000FnctKys::CarriesDescriptor(pattern.number) ? 12 : 24;
    QSet<int> bytes;
    for (const FunctionKeyField& field : pattern.fields) {
      EXPECT_GE(field.offset, 0) << field.name;
      EXPECT_LE(field.offset + field.width, sent) << field.name;
      // Overlap is checked before the bytes are added, so two fields sharing a byte fail on the
      // later field.
      for (int b = field.offset; b < field.offset + field.width; ++b) EXPECT_FALSE(bytes.contains(b)) << field.name;
      for (int b = field.offset; b < field.offset + field.width; ++b) bytes.insert(b);
    }
    for (const FunctionKeyParamBit& bit : pattern.paramBits) {
      EXPECT_LT(bit.offset, sent) << bit.name;
      // A parameter bit's byte must lie within the sent bytes and outside every field.
      EXPECT_FALSE(bytes.contains(bit.offset)) << bit.name << ": a flag byte inside a number";
    }
    QSet<int> flagBits;
    for (const FunctionKeyFlag& flag : pattern.flags) {
      // Flags name bits 0 to 7 of a byte, and no two flags of one pattern share a bit.
      EXPECT_TRUE(flag.bit >= 0 && flag.bit <= 7) << flag.name;
      EXPECT_FALSE(flagBits.contains(flag.bit)) << flag.name;
      flagBits.insert(flag.bit);
    }
  }
}
