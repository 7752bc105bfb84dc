// The macro program: fifty macros of 27 keystrokes, one block of 29-byte records; a
// keystroke goes out as its low byte, and the two bytes after the keystrokes as zero.
#include "TablesFixture.h"

#include "model/ERecMismatch.h"
#include "platform/engine/TTable.h"
#include "programming/tables/macro/tEcrPrgCrs3000Macro.h"

namespace {
// Each test builds its own program; SetKeys opens and closes the table itself, so a test can edit,
// then call Send or Receive.
class Macro : public TablesFixture {
protected:
  // Sets the keystrokes of macro n, from keystroke 1 on.
  void SetKeys(int number, const QList<int>& keys) {
    // Finds macro n by its key. Keystrokes past the end of the list keep their values, so a
    // shorter list does not clear the rest.
    TTable& table = prg->OpenTable();
    ASSERT_TRUE(table.FindKey({number}));
    table.Edit();
    for (int k = 1; k <= keys.size(); ++k)
      table.FieldByName(tEcrPrgCrs3000Macro::KeystrokeField(k)).SetAsInteger(keys[k - 1]);
    table.Post();
    prg->CloseTable();
  }
  // Reads fields Macro01 to Macro27, with the number padded to two digits (k = 5 gives "Macro05");
  // a missing field reads as 0.
  static QList<int> KeysOf(const QVariantMap& row) {
    QList<int> keys;
    for (int k = 1; k <= 27; ++k) keys << row[QStringLiteral("Macro%1").arg(k, 2, 10, QLatin1Char('0'))].toInt();
    return keys;
  }
  // Fills the list with zeros to 27 entries so it compares equal to KeysOf: {12, 5} becomes 12, 5
  // and then 25 zeros.
  static QList<int> Padded(QList<int> keys) {
    while (keys.size() < 27) keys << 0;
    return keys;
  }

  std::unique_ptr<tEcrPrgCrs3000Macro> prg = tEcrFnct::New<tEcrPrgCrs3000Macro>(nullptr);
};
} // namespace

TEST_F(Macro, ANewTableHoldsFiftyMacrosWithoutKeystrokes) {
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 50);
  for (int n = 1; n <= 50; ++n) {
    EXPECT_EQ(rows[n - 1]["Macro"].toInt(), n);
    EXPECT_EQ(KeysOf(rows[n - 1]), Padded({})) << n;
  }
  EXPECT_EQ(prg->GetPrgCode(), 3);
  EXPECT_EQ(prg->GetPrgName(), "Macro");
  EXPECT_EQ(prg->GetTableName(), "EcrPrgCrs3000Macro");
  EXPECT_EQ(prg->GetDetailFormClass(), "TfrmEcrPrgCrs3000MacroFm");
}

TEST_F(Macro, AFullSendIsOneBlockOf1452BytesWithEachKeystrokeAtItsByte) {
  SetKeys(1, {12, 5, 120});
  QList<int> last(27, 0);
  last[26] = 7; // keystroke 27 of the last macro: byte 26 of the last record
  SetKeys(50, last);
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 1);
  // Two leading bytes, then fifty 29-byte records: 2 + 50 * 29 = 1452.
  ASSERT_EQ(blocks[0].size(), 1452);
  // Macro 1 follows the leading bytes 01 and 0x32 (50): 12, 5, 120 go out as 0C 05 78, then zeros
  // up to 29 bytes.
  EXPECT_EQ(blocks[0].left(2 + 29).toHex(' '),
            Hex("01 32  0C 05 78 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")
                .toHex(' '));
  // Offset 2 + 29 * 49 = 1423 starts the fiftieth record. Its keystroke 27 is 07, and the two
  // bytes after it are zero.
  EXPECT_EQ(blocks[0].mid(2 + 29 * 49).toHex(' '),
            Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 07 00 00").toHex(' '));
}

TEST_F(Macro, AKeystrokeGoesOutAsItsLowByte) {
  const struct {
    int key;
    const char* byte;
  } cases[] = {{300, "2c"}, {255, "ff"}, {256, "00"}, {120, "78"}, {1, "01"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    SetKeys(4, {c.key});
    // Macro 4 is record index 3, so its first keystroke is at byte 2 + 29 * 3 = 89.
    EXPECT_EQ(Send(*prg).value(0).mid(2 + 29 * 3, 1).toHex(), QByteArray(c.byte));
  }
}

// Bytes 27 and 28 of a record are the register's own: not read, and sent as zero.
TEST_F(Macro, AReceivedBlockOfTenRecordsStoresMacros1To10AndTheSpareBytesGoBackZero) {
  QByteArray data;
  // Each record is 1 + 1 + 25 + 2 = 29 bytes: the macro number, 0xC8, 25 zeros, then FF FF in the
  // two spare bytes.
  for (int n = 1; n <= 10; ++n) data += char(n) + QByteArray("\xC8", 1) + QByteArray(25, '\0') + "\xFF\xFF";
  Receive(*prg, {data});
  const QList<QVariantMap> rows = RowsOf(*prg);
  // The ten received records replace the fifty rows rather than update ten of them.
  ASSERT_EQ(rows.size(), 10);
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(rows[n - 1]["Macro"].toInt(), n);
    EXPECT_EQ(KeysOf(rows[n - 1]), Padded({n, 200})) << n; // an unsigned byte: 0xC8 is 200
  }
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 1);
  ASSERT_EQ(blocks[0].size(), 2 + 29 * 10);
  EXPECT_EQ(blocks[0].mid(2 + 29 * 9).toHex(' '),
            Hex("0A C8 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00").toHex(' '));
}

// The block holds 29 * 51 = 1479 bytes against the 50 * 29 = 1450 expected. Macro 2's keystroke,
// set before the throw, must still be there afterwards.
TEST_F(Macro, ABlockOf51RecordsStopsTheReceiveAndLeavesTheTable) {
  SetKeys(2, {9});
  try {
    Receive(*prg, {QByteArray(29 * 51, '\x01')});
    ADD_FAILURE() << "no mismatch";
  } catch (const ERecMismatch& e) {
    EXPECT_EQ(e.Message(), "Block Size Mismatch, got: 1479  expecting: 1450");
  }
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 50);
  EXPECT_EQ(KeysOf(rows[1]), Padded({9}));
}
