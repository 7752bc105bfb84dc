// The tax editor's rules without its window: the type texts of each table number, the
// packing of the two break grids and the check of a grid cell.
#include "programming/tables/tax/TaxBreakEntry.h"
#include "programming/tables/tax/TaxTypeTexts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Builds one grid column from the given texts and pads it with "0" up to rows. The default of 70
// rows matches the grids the Unpack test fills.
QStringList Column(std::initializer_list<const char*> texts, int rows = 70) {
  QStringList column;
  for (const char* text : texts) column << QString::fromLatin1(text);
  while (column.size() < rows) column << QStringLiteral("0");
  return column;
}
// Builds the values from, from+1, … for count rows, then pads to 70 rows with "0". For example,
// Numbered(37, 36) holds 37 to 72 followed by 34 zeros.
QStringList Numbered(int from, int count) {
  QStringList column;
  for (int i = 0; i < count; ++i) column << QString::number(from + i);
  while (column.size() < 70) column << QStringLiteral("0");
  return column;
}
// Drops only the trailing zeros, so a test compares the breaks that were packed and not the zero
// padding up to 72. A zero between two breaks stays in place.
QList<qint64> Leading(const TaxBreaks& breaks) {
  QList<qint64> values = breaks.breaks;
  while (!values.isEmpty() && values.last() == 0) values.removeLast();
  return values;
}
} // namespace

// Table numbers 1 and 2 share one list. Any text that is not a table number from 1 to 4 gets an
// empty list, including an empty text.
TEST(TaxTypeTexts, EachTableNumberOffersItsOwnTypes) {
  EXPECT_EQ(TaxTypeTexts::Items(QStringLiteral("1")), QStringList({"Tax By %", "Tax By Table", "Tax By VAT"}));
  EXPECT_EQ(TaxTypeTexts::Items(QStringLiteral("2")), TaxTypeTexts::Items(QStringLiteral("1")));
  EXPECT_EQ(TaxTypeTexts::Items(QStringLiteral("3")),
            QStringList({"Tax By %", "Tax By %-GST Tax is Add On", "Tax By %-GST Tax is VAT"}));
  EXPECT_EQ(TaxTypeTexts::Items(QStringLiteral("4")), QStringList({"%-Add On", "%-VAT"}));
  for (const char* none : {"", "0", "5", "x"}) EXPECT_TRUE(TaxTypeTexts::Items(QLatin1String(none)).isEmpty()) << none;
}

// The stored type counts from 1 into its table's list. Type 2 of table 3 is that list's second
// text, and type 1 of table 4 is "%-Add On". Types 0 and 4 give an empty text.
TEST(TaxTypeTexts, AStoredTypeShowsTheTextOfItsTable) {
  const struct {
    int type, number;
    const char* text;
  } cases[] = {{1, 1, "Tax By %"},          {1, 4, "%-Add On"},  {2, 1, "Tax By Table"},
               {2, 3, "Tax By %-GST Tax is Add On"}, {2, 4, "%-VAT"}, {3, 2, "Tax By VAT"},
               {3, 3, "Tax By %-GST Tax is VAT"},    {0, 1, ""},      {4, 1, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(TaxTypeTexts::TextOf(c.type, c.number), QLatin1String(c.text)) << c.type << "/" << c.number;
}

// A text stores its position in its own table's list, with case ignored. "Tax By %-GST Tax is Add
// On" stores 2 because it is second in table 3's list. The prefix "Tax By" matches no text, so it
// stores nothing.
TEST(TaxTypeTexts, ATextStoresItsTypeWhateverItsCase) {
  const struct {
    const char* text;
    int type;
  } cases[] = {{"Tax By %", 1},     {"TAX BY TABLE", 2}, {"tax by vat", 3}, {"Tax By %-GST Tax is Add On", 2},
               {"Tax By %-GST Tax is VAT", 3}, {"%-add on", 1}, {"%-VAT", 2}};
  for (const auto& c : cases) EXPECT_EQ(TaxTypeTexts::TypeOf(QLatin1String(c.text)), c.type) << c.text;
  EXPECT_EQ(TaxTypeTexts::TypeOf(QStringLiteral("Tax By")), std::nullopt);
  // Whether a type uses breaks depends on the table as well as the text. Table 3's list has no
  // "Tax By Table", so table 3 does not use breaks.
  EXPECT_TRUE(TaxTypeTexts::UsesBreaks(QStringLiteral("Tax By Table"), QStringLiteral("2")));
  EXPECT_FALSE(TaxTypeTexts::UsesBreaks(QStringLiteral("Tax By Table"), QStringLiteral("3")));
}

// The flag counts the non-repeat breaks, and the repeat breaks follow them. A "0" or an empty row
// ends its own column only. So 10,"",20 with 5,"",7 packs as 10 and 5 with flag 1. Blanks around a
// number are trimmed.
TEST(TaxBreakEntry, PackingPutsTheRepeatBreaksRightAfterTheOthersAndCountsTheFirst) {
  const struct {
    const char* name;
    QStringList nonRepeat, repeat;
    int flag;
    QList<qint64> breaks;
  } cases[] = {
      {"two and two", Column({"10", "20"}), Column({"30", "40"}), 2, {10, 20, 30, 40}},
      {"a 0 ends the list", Column({"10", "0", "20"}), Column({}), 1, {10}},
      {"an empty row ends the list", Column({"10", "", "20"}), Column({"5", "", "7"}), 1, {10, 5}},
      {"only non-repeat", Column({"10", "20", "30"}), Column({}), 3, {10, 20, 30}},
      {"nothing", Column({}), Column({}), 0, {}},
      {"blanks around", Column({" 10 "}), Column({"20 "}), 1, {10, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TaxBreakEntry::Packed packed = TaxBreakEntry::Pack(c.nonRepeat, c.repeat);
    // An empty refusal means the grids were accepted; its text is printed when a case fails.
    EXPECT_TRUE(packed.refusal.isEmpty()) << packed.refusal.toStdString();
    EXPECT_EQ(packed.breaks.flag, c.flag);
    // The packed list always holds 72 entries, however many breaks were typed.
    EXPECT_EQ(packed.breaks.breaks.size(), 72);
    // As vectors: two empty lists would compare a null buffer.
    const QList<qint64> leading = Leading(packed.breaks);
    EXPECT_EQ(std::vector<qint64>(leading.begin(), leading.end()), std::vector<qint64>(c.breaks.begin(), c.breaks.end()));
  }
}

// Whatever the check lets through is stored whole: 36 and 36 make all 72 breaks.
TEST(TaxBreakEntry, SeventyTwoBreaksAreStoredWhole) {
  // 36 plus 36 breaks fill the list, and the last repeat break, 72, sits at index 71.
  const TaxBreakEntry::Packed packed = TaxBreakEntry::Pack(Numbered(1, 36), Numbered(37, 36));
  ASSERT_TRUE(packed.refusal.isEmpty());
  EXPECT_EQ(packed.breaks.flag, 36);
  EXPECT_EQ(packed.breaks.breaks.value(71), 72);
  // 70 non-repeat breaks plus 2 repeat breaks also make 72; the second repeat break, 81, is the
  // last entry.
  const TaxBreakEntry::Packed most = TaxBreakEntry::Pack(Numbered(1, 70), Numbered(80, 2));
  ASSERT_TRUE(most.refusal.isEmpty());
  EXPECT_EQ(most.breaks.breaks.value(71), 81);
}

TEST(TaxBreakEntry, ListsTheRegisterCannotHoldAreRefused) {
  // 40 plus 33 makes 73, one more than the 72 the list holds.
  EXPECT_EQ(TaxBreakEntry::Pack(Numbered(1, 40), Numbered(41, 33)).refusal,
            QStringLiteral("The total number of repeat and non repeat breaks must not exceed 72."));
  // With no non-repeat break, the flag would be 0 while repeat breaks exist, which is refused.
  EXPECT_EQ(TaxBreakEntry::Pack(Column({}), Column({"10", "20"})).refusal,
            QStringLiteral("Repeat breaks need at least one non repeat break."));
}

// Flag 2 sends the first two breaks to the non-repeat grid and the rest to the repeat grid. Every
// unused cell shows "0", down to the last of the 70 rows.
TEST(TaxBreakEntry, UnpackingShowsEachBreakInItsGrid) {
  TaxBreaks breaks;
  breaks.flag = 2;
  breaks.breaks = {10, 20, 30, 40};
  breaks.breaks.resize(72, 0);
  QStringList nonRepeat(70), repeat(70);
  TaxBreakEntry::Unpack(breaks, nonRepeat, repeat);
  EXPECT_EQ(nonRepeat.mid(0, 3), QStringList({"10", "20", "0"}));
  EXPECT_EQ(repeat.mid(0, 3), QStringList({"30", "40", "0"}));
  EXPECT_EQ(nonRepeat.last(), QStringLiteral("0"));
  // Packed again, the grids give the same breaks.
  const TaxBreakEntry::Packed packed = TaxBreakEntry::Pack(nonRepeat, repeat);
  EXPECT_EQ(packed.breaks.flag, 2);
  EXPECT_EQ(packed.breaks.breaks, breaks.breaks);
}

// A cell typed is held to the editor's 99 and to what the register's break holds (-999,
// the send's and an import's rule), each message naming the break.
TEST(TaxBreakEntry, ACellIsCorrectedOnlyWhenItIsNoBreak) {
  // A correction replaces the text and carries a message. Above 99 the cell becomes 99, below -999
  // it becomes -999, and text that is not an integer becomes "1". Empty or blank cells, and values
  // from -999 to 99, stand as typed.
  const struct {
    const char* text;
    const char* corrected; // nullptr: it stands
    const char* message;
  } cases[] = {{"150", "99", "Repeat Break 3: Max Value is 99"},
               {"abc", "1", "Repeat Break 3: Not a valid integer value"},
               {"1.5", "1", "Repeat Break 3: Not a valid integer value"},
               {"-1000", "-999", "Repeat Break 3: Min Value is -999"},
               {"", nullptr, nullptr},
               {"  ", nullptr, nullptr},
               {"99", nullptr, nullptr},
               {"0", nullptr, nullptr},
               {"-999", nullptr, nullptr},
               {"-5", nullptr, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The break name given here prefixes each message, so "Repeat Break 3" starts every expected
    // text.
    const auto correction = TaxBreakEntry::CheckCell(QLatin1String(c.text), TaxBreakEntry::BreakName(true, 3));
    ASSERT_EQ(correction.has_value(), c.corrected != nullptr);
    if (!correction) continue;
    EXPECT_EQ(correction->text, QLatin1String(c.corrected));
    EXPECT_EQ(correction->message, QLatin1String(c.message));
  }
  EXPECT_EQ(TaxBreakEntry::BreakName(false, 12), QStringLiteral("Non Repeat Break 12"));
}
