// The function-key catalogue held to what its written list says of it as a whole: the
// count, the keys of each pattern, the numbers without a key, no repeats, the order, and a
// few titles with their blanks.
#include "programming/tables/TdmEcrPrgCrs3000FnctKys.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

TEST(FunctionKeyCatalogue, HoldsTheKeysOfEachPatternOnceEach) {
  const QList<TFunctionKey>& keys = TdmEcrPrgCrs3000FnctKys::Keys();
  ASSERT_EQ(keys.size(), 252);
  QMap<int, int> byPattern;
  QSet<int> numbers;
  QSet<QString> titles;
  for (const TFunctionKey& key : keys) {
    ++byPattern[key.Pattern];
    numbers << key.KeyNumber;
    titles << key.Title;
  }
  EXPECT_EQ(byPattern, (QMap<int, int>{{1, 38}, {2, 131}, {3, 5}, {5, 14}, {6, 5}, {7, 5}, {8, 10}, {9, 15}, {11, 25},
                                       {12, 1}, {13, 1}, {14, 2}}));
  EXPECT_EQ(numbers.size(), 252);
  EXPECT_EQ(titles.size(), 252);
  const QList<int> without{20, 21, 22, 23, 29, 43, 44, 47, 48, 49, 50, 51, 52, 53, 54, 55, 63, 68, 71, 77, 78, 79, 81, 94,
                           96, 103, 109, 110, 118, 119, 121, 122, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197,
                           198, 274, 295, 296, 297};
  for (int number = 0; number < 300; ++number) EXPECT_EQ(numbers.contains(number), !without.contains(number)) << number;
}

TEST(FunctionKeyCatalogue, RunsInKeyOrderWithSevenKeysAfterTheLast) {
  const QList<TFunctionKey>& keys = TdmEcrPrgCrs3000FnctKys::Keys();
  QList<int> tail;
  for (qsizetype i = keys.size() - 7; i < keys.size(); ++i) tail << keys[i].KeyNumber;
  EXPECT_EQ(tail, (QList<int>{186, 45, 46, 76, 111, 112, 120}));
  for (qsizetype i = 1; i < keys.size() - 7; ++i) EXPECT_LT(keys[i - 1].KeyNumber, keys[i].KeyNumber);
}

TEST(FunctionKeyCatalogue, NamesKeysAsWritten) {
  struct Case {
    int key;
    const char* title;
  };
  const Case cases[] = {{0, "0"},           {10, "00"},           {28, "Keyboard Level 5"}, {84, "Item -%  1"},
                        {93, "Item -% 10"}, {128, "Charge "},     {129, "Charge  2"},       {137, "Charge 10"},
                        {165, "Table Look Up  9"}, {166, "Table Look Up 10"}, {181, "Table Look Up 25"},
                        {209, "Macro  9"},  {250, "Macro 50"},    {260, "Macro Pause 10"},  {120, "G.C. Redeem"}};
  for (const Case& c : cases) EXPECT_EQ(TdmEcrPrgCrs3000FnctKys::TitleOf(c.key), QString::fromLatin1(c.title)) << c.key;
  EXPECT_EQ(TdmEcrPrgCrs3000FnctKys::TitleOf(20), std::nullopt);
  EXPECT_EQ(TdmEcrPrgCrs3000FnctKys::ByTitle().first().Title, QStringLiteral("#"));
  EXPECT_EQ(TdmEcrPrgCrs3000FnctKys::ByTitle().last().Title, QStringLiteral("X/Time"));
}
