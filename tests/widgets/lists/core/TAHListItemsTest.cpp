/*
 * Checks TAHListItems as a list of lines: case-insensitive sorted adding that keeps duplicates,
 * stable sorting when sorting is switched on later, Insert ignoring the sort order, out-of-range
 * indices, and the same lines seen through the list-model interface.
 */
#include "widgets/lists/core/TAHListItems.h"

#include <gtest/gtest.h>

namespace {
// Builds the expected list from Latin-1 literals so it compares directly with Strings().
QStringList L(std::initializer_list<const char*> lines) {
  QStringList list;
  for (const char* line : lines) list << QString::fromLatin1(line);
  return list;
}

TEST(AHListItems, ASortedListOrdersWithoutRegardToCaseAndKeepsDuplicates) {
  TAHListItems items;
  // Sorting is switched on first, so Add returns the index where each line landed.
  items.SetSorted(true);
  EXPECT_EQ(items.Add(QStringLiteral("b")), 0);
  EXPECT_EQ(items.Add(QStringLiteral("A")), 0);
  // "B" equals "b" when case is ignored, so it goes after the existing "b". That gives [A, b, B],
  // and "B" lands at index 2.
  EXPECT_EQ(items.Add(QStringLiteral("B")), 2) << "after the equal \"b\"";
  EXPECT_EQ(items.Add(QStringLiteral("a")), 1);
  EXPECT_EQ(items.Add(QStringLiteral("Daily")), 4);
  EXPECT_EQ(items.Add(QStringLiteral("c")), 4);
  EXPECT_EQ(items.Add(QStringLiteral("b")), 4);
  EXPECT_EQ(items.Strings(), L({"A", "a", "b", "B", "b", "c", "Daily"}));
  // Lookup also ignores case and returns the first equal line, as index 2 below shows.
  EXPECT_EQ(items.IndexOf(QStringLiteral("DAILY")), 6);
  EXPECT_EQ(items.IndexOf(QStringLiteral("B")), 2) << "the first equal line";
  EXPECT_EQ(items.IndexOf(QStringLiteral("x")), -1);
}

TEST(AHListItems, AnUnsortedListKeepsTheOrderGivenAndSortingLaterIsStable) {
  TAHListItems items;
  items.SetStrings(L({"b", "C", "a", "B", "A"}));
  items.Add(QStringLiteral("0"));
  EXPECT_EQ(items.Strings(), L({"b", "C", "a", "B", "A", "0"}));
  // The sort is stable: "a" came before "A", and "b" before "B", in the order given, and they keep
  // that order.
  items.SetSorted(true);
  EXPECT_EQ(items.Strings(), L({"0", "a", "A", "b", "B", "C"}));
  // Insert places the line at the given index even in a sorted list; an index past the end
  // appends.
  items.Insert(0, QStringLiteral("z"));
  EXPECT_EQ(items.At(0), QStringLiteral("z")) << "Insert puts a line where it is told";
  items.Insert(99, QStringLiteral("y"));
  EXPECT_EQ(items.At(items.Count() - 1), QStringLiteral("y"));
}

TEST(AHListItems, LinesOutsideTheListAreLeftAlone) {
  TAHListItems items;
  items.SetStrings(L({"one", "two"}));
  // Delete and Put outside 0..Count-1 leave the list as it was, and At there gives an empty
  // string.
  items.Delete(5);
  items.Delete(-1);
  items.Put(2, QStringLiteral("x"));
  EXPECT_EQ(items.Strings(), L({"one", "two"}));
  EXPECT_EQ(items.At(2), QString());
  items.Delete(0);
  EXPECT_EQ(items.Strings(), L({"two"}));
  // The model's row count and data follow the list after a delete.
  EXPECT_EQ(items.rowCount(), 1);
  EXPECT_EQ(items.data(items.index(0)).toString(), QStringLiteral("two"));
}
} // namespace
