// The key command tables' stored forms in bytes: a processor's "TableList" and a table's
// "CommandList", written by hand (the forms' usual list of the three built-in tables, a
// built-in table with an entry removed, a table of the user's own with a two-key
// sequence); a round trip; streams that cannot be read leave the tables as they were.
#include "store/streaming/StreamErrors.h"
#include "widgets/core/TWdgCommandForm.h"
#include "widgets/core/TWdgCommandProcessor.h"

#include <gtest/gtest.h>

namespace {
QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

const QByteArray kHeader = Hex("54504630"                         // TPF0
                               "060f54576467436f6d6d616e64466f726d" // "TWdgCommandForm"
                               "0100");                            // version 1
const char* const kTableList = "06095461626c654c697374";        // "TableList"
const char* const kCommandList = "060b436f6d6d616e644c697374";  // "CommandList"
const char* const kDefault = "060744656661756c74";               // "Default"
const char* const kWordStar = "0608576f726453746172";            // "WordStar"
const char* const kGrid = "060447726964";                        // "Grid"
const char* const kMine = "06044d696e65";                        // "Mine"

// "Mine": Ctrl+Q copies (keys 51 04 00 00, command 6); Ctrl+K then 0 with no shift or
// Ctrl sets marker 0 (keys 4B 04 30 80, command 58).
const char* const kMinePairs = "01" "035104" "0206" "044b043080" "023a" "00";

TWdgCommandTable Mine() {
  TWdgCommandTable table(QStringLiteral("Mine"));
  table.AppendEntry({0x51, 4, 0, 0, 6});
  table.AppendEntry({0x4B, 4, 0x30, 0x80, 58});
  return table;
}

std::vector<TWdgStoredCommandTable> Stored(const TWdgCommandProcessor& processor) { return processor.StoredTables(); }
} // namespace

// The forms store their controller's tables as ('Default' True () 'WordStar' False ()
// 'Grid' False ()).
TEST(WdgCommandForm, TheBuiltInTablesUnchangedAreThreeEmptyLists) {
  TWdgCommandProcessor processor;
  const QByteArray expected = kHeader + Hex(kTableList) + Hex("01") + Hex(kDefault) + Hex("09" "0100") + Hex(kWordStar) +
                              Hex("08" "0100") + Hex(kGrid) + Hex("08" "0100") + Hex("00" "00");
  EXPECT_EQ(TWdgCommandForm::Save(processor).toHex(' '), expected.toHex(' '));
  TWdgCommandProcessor none;
  none.ClearTables();
  EXPECT_EQ(TWdgCommandForm::Save(none), kHeader + Hex("00")) << "no table, no property";
}

// Default without Left (VK 25) stores the pair (25, 0); a table of one's own all its
// entries, the key sequence as one signed 32-bit number.
TEST(WdgCommandForm, ARemovedBuiltInEntryAndATableOfOnesOwnInTheirBytes) {
  TWdgCommandProcessor processor;
  TWdgCommandTable& defaults = *processor.FindTable(QStringLiteral("Default"));
  defaults.DeleteEntry(defaults.FindKeys({0x25, 0, 0, 0, 0}));
  processor.AddTableUnique(std::make_unique<TWdgCommandTable>(Mine()));
  const QByteArray expected = kHeader + Hex(kTableList) + Hex("01") + Hex(kDefault) + Hex("09" "01" "0225" "0200" "00") +
                              Hex(kWordStar) + Hex("08" "0100") + Hex(kGrid) + Hex("08" "0100") + Hex(kMine) + Hex("09") +
                              Hex(kMinePairs) + Hex("00" "00");
  EXPECT_EQ(TWdgCommandForm::Save(processor).toHex(' '), expected.toHex(' '));

  TWdgCommandProcessor read;
  TWdgCommandForm::Load(expected, read);
  EXPECT_EQ(Stored(read), Stored(processor));
  EXPECT_EQ(read.KeyStateToCommand(0x25, 0), 252) << "Left was removed: a plain key";
  EXPECT_EQ(read.KeyStateToCommand(0x51, 4), 6);
  EXPECT_EQ(TWdgCommandForm::Save(read), expected);

  const QByteArray table = kHeader + Hex(kCommandList) + Hex(kMine) + Hex("09") + Hex(kMinePairs) + Hex("00");
  EXPECT_EQ(TWdgCommandForm::Save(Mine()).toHex(' '), table.toHex(' '));
  TWdgCommandTable loaded;
  TWdgCommandForm::Load(table, loaded);
  EXPECT_EQ(loaded.Stored(), Mine().Stored());
  EXPECT_EQ(loaded.EntryAt(1), (TWdgCommandEntry{0x4B, 4, 0x30, 0x80, 58}));
}

// A stream cut short, a command beyond 16 bits, a table's form read as a processor's (and
// the other way round), an unknown property and bytes that are no object are refused; the
// tables stay as they were.
TEST(WdgCommandForm, StreamsThatCannotBeReadLeaveTheTablesAsTheyWere) {
  const QByteArray table = kHeader + Hex(kCommandList) + Hex(kMine) + Hex("09") + Hex(kMinePairs) + Hex("00");
  const QByteArray processorBytes = kHeader + Hex(kTableList) + Hex("01") + Hex(kMine) + Hex("09") + Hex(kMinePairs) + Hex("00" "00");
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"cut short", processorBytes.left(processorBytes.size() - 4)},
      {"a command of 70000", kHeader + Hex(kTableList) + Hex("01") + Hex(kMine) + Hex("09" "01" "0251" "0470110100" "00" "00" "00")},
      {"a table's form", table},
      {"an unknown property", kHeader + Hex("0604" "4b657973" "0201" "00")},
      {"no object at all", Hex("0604" "4b657973" "00")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TWdgCommandProcessor processor;
    processor.AddTableUnique(std::make_unique<TWdgCommandTable>(QStringLiteral("Kept")));
    const auto before = Stored(processor);
    EXPECT_THROW(TWdgCommandForm::Load(c.bytes, processor), EReadError);
    EXPECT_EQ(Stored(processor), before);
  }
  TWdgCommandTable kept = Mine();
  EXPECT_THROW(TWdgCommandForm::Load(processorBytes, kept), EReadError);
  EXPECT_THROW(TWdgCommandForm::Load(table.left(table.size() - 3), kept), EReadError);
  EXPECT_EQ(kept.Stored(), Mine().Stored());
}
