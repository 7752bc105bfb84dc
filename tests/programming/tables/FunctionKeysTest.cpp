// The function keys program: 300 keys of 27 bytes in blocks of 70, a key's number its
// place, the descriptor present by key type under one rule both ways, made-up descriptors
// for keys without one, and sends refused rather than shift keys or cut values.
#include "TablesFixture.h"

#include "model/ERecMismatch.h"
#include "model/EcrErrors.h"
#include "platform/engine/TTable.h"
#include "programming/tables/functionkeys/tEcrPrgCrs3000FnctKys.h"

namespace {
// Tests the function keys program on records built by hand. Record lays out a 27-byte key record,
// Counting makes runs of rising bytes, and Blocks cuts 300 records into blocks of 70 as the
// register sends them. SentRecord sends the whole table and slices one key out by its block and
// its place after the two header bytes. Set edits one existing row by key number, and Refusal
// returns the EEncodeAborted message, or an empty string when the send goes through. The tests
// cover new tables, the descriptor rule both ways, made-up descriptors, and refused sends and
// receives.
constexpr int kSize = 27;

// A record: key type, flag bits, flag byte, then the rest (descriptor and parameters).
QByteArray Record(int type, int flags, int flag1, const QByteArray& rest) {
  QByteArray record(kSize, '\0');
  record[0] = char(type);
  record[1] = char(flags);
  record[2] = char(flag1);
  // The rest starts at byte 3 and may be shorter than its 24 bytes; the bytes it leaves stay zero.
  record.replace(3, rest.size(), rest);
  return record;
}

// Twelve parameter bytes 0x11, 0x12, ... from the first value on.
QByteArray Counting(int count, int first) {
  QByteArray bytes;
  for (int i = 0; i < count; ++i) bytes.append(char(first + i));
  return bytes;
}

class FunctionKeys : public TablesFixture {
protected:
  // The data of the five blocks of all keys, every record the one given for its key.
  static QList<QByteArray> Blocks(const std::function<QByteArray(int)>& record) {
    QList<QByteArray> data;
    for (int key = 0; key < 300; ++key) {
      // A new block opens at keys 0, 70, 140, 210 and 280, so the last block holds keys 280 to
      // 299, 20 records.
      if (key % 70 == 0) data.append(QByteArray());
      data.last() += record(key);
    }
    return data;
  }
  // The record of key n in a send.
  QByteArray SentRecord(int key) {
    const QList<QByteArray> blocks = Send(*prg);
    // For key 149: block 149/70 = 2 and place 9, so the record starts at 2 + 27*9 = 245 in the
    // third block.
    return blocks.value(key / 70).mid(2 + kSize * (key % 70), kSize);
  }
  void Set(int key, const QVariantMap& values) {
    TTable& table = prg->OpenTable();
    // Set only edits: a key without a row fails the test here instead of gaining a new row.
    ASSERT_TRUE(table.FindKey({key}));
    table.Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it) table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
    prg->CloseTable();
  }
  QString Refusal() {
    try {
      Send(*prg);
    } catch (const EEncodeAborted& e) {
      return e.Message();
    }
    return QString();
  }

  std::unique_ptr<tEcrPrgCrs3000FnctKys> prg = tEcrFnct::New<tEcrPrgCrs3000FnctKys>(nullptr);
};
} // namespace

TEST_F(FunctionKeys, ANewTableHolds300KeysOfTypeZeroNamedByTheirNumbers) {
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 300);
  for (int n = 0; n < 300; ++n) {
    EXPECT_EQ(rows[n]["KeyNumber"].toInt(), n);
    EXPECT_EQ(rows[n]["KeyType"].toInt(), 0);
    EXPECT_EQ(rows[n]["Descriptor"].toString(), QString::number(n));
    // Params holds all 24 parameter bytes, even for key types that send only 12 of them.
    EXPECT_EQ(rows[n]["Params"].toByteArray(), QByteArray(24, '\0'));
  }
}

TEST_F(FunctionKeys, ANewTableSends300ZeroRecordsInBlocksOf70_70_70_70And20) {
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 5);
  const int counts[] = {70, 70, 70, 70, 20};
  for (int b = 0; b < 5; ++b) {
    SCOPED_TRACE(b);
    // Each block is its number counting from 1, its record count, then count times 27 record
    // bytes.
    ASSERT_EQ(blocks[b].size(), 2 + counts[b] * 27);
    EXPECT_EQ(quint8(blocks[b][0]), b + 1);
    EXPECT_EQ(quint8(blocks[b][1]), counts[b]);
    EXPECT_EQ(blocks[b].mid(2), QByteArray(counts[b] * 27, '\0'));
  }
}

TEST_F(FunctionKeys, AKeysNumberIsItsPlaceAndKeysWithoutTextGetOneMadeUp) {
  Receive(*prg, Blocks([](int key) {
            // Type 11 without text is named from key 156 on: 157 gives 1, so 149 gives 149 - 156 =
            // -7, hence Table LU -7.
            if (key == 149) return Record(11, 0, 0, {}); // the 10th record of the third block
            if (key >= 157 && key <= 181) return Record(11, 0, 0x80, {});
            // Types 0, 10 and 4 carry no descriptor, so these keys are named by their number.
            if (key == 57) return Record(0, 0, 0, {});
            if (key == 210) return Record(10, 0, 0, {});
            if (key == 211) return Record(4, 0, 0, {});
            // Type 2 reads the next 12 bytes as its descriptor, and flag bits 1 set Mgr.
            return Record(2, 1, 0, QByteArray("KEY         "));
          }));
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 300);
  for (int n = 0; n < 300; ++n) EXPECT_EQ(rows[n]["KeyNumber"].toInt(), n);
  EXPECT_EQ(rows[149]["Descriptor"].toString(), QStringLiteral("Table LU -7"));
  EXPECT_EQ(rows[157]["Descriptor"].toString(), QStringLiteral("Table LU 1"));
  EXPECT_EQ(rows[181]["Descriptor"].toString(), QStringLiteral("Table LU 25"));
  EXPECT_EQ(rows[57]["Descriptor"].toString(), QStringLiteral("57"));
  EXPECT_EQ(rows[210]["Descriptor"].toString(), QStringLiteral("210"));
  EXPECT_EQ(rows[211]["Descriptor"].toString(), QStringLiteral("211"));
  EXPECT_EQ(rows[12]["Descriptor"].toString(), QStringLiteral("KEY         ")); // kept untrimmed
  EXPECT_EQ(rows[12]["Mgr"].toBool(), true);
  EXPECT_EQ(rows[157]["Flag1"].toInt(), 0x80);
}

// One rule for both ways: whatever the type, a key received and sent back is the record
// it was, but for bits 1-7 of byte 1, which go as 0.
TEST_F(FunctionKeys, EveryKeyTypeGoesBackAsItCameIn) {
  const QByteArray text("A<B>C 12    ");
  // The bytes 0x0E and 0x0F read as < and > in the descriptor and go back as the same bytes.
  const QByteArray textCodes = QByteArray("A\x0E" "B\x0F" "C 12    ");
  const struct {
    int type;
    QByteArray rest;
  } cases[] = {{0, Counting(24, 0x31)},  {1, textCodes + Counting(12, 0x41)}, {4, Counting(24, 0x51)},
               {8, textCodes + Counting(12, 0x61)}, {10, Counting(24, 0x71)},  {11, Counting(24, 0x81)},
               {14, textCodes + Counting(12, 0x91)}, {15, textCodes + Counting(12, 0xA1)},
               {255, textCodes + Counting(12, 0xB1)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const QByteArray record = Record(c.type, 0xFF, 0x5A, c.rest);
    Receive(*prg, Blocks([&](int key) { return key == 100 ? record : Record(0, 0, 0, {}); }));
    QByteArray expected = record;
    // Of byte 1 only bit 0 survives the round trip, so 0xFF goes back as 0x01.
    expected[1] = 0x01;
    EXPECT_EQ(SentRecord(100).toHex(' '), expected.toHex(' '));
    const QVariantMap row = RowsOf(*prg)[100];
    const bool withText = c.type != 0 && c.type != 4 && c.type != 10 && c.type != 11;
    // With a descriptor, Params holds the 12 bytes after the text, padded with 12 zeros; without
    // one it holds all 24.
    EXPECT_EQ(row["Params"].toByteArray(), withText ? c.rest.mid(12) + QByteArray(12, '\0') : c.rest);
    if (withText) {
      EXPECT_EQ(row["Descriptor"].toString(), QString::fromLatin1(text));
    }
  }
}

TEST_F(FunctionKeys, AKeyWithADescriptorSendsOnlyParameterBytes0To11) {
  Set(128, {{"KeyType", 8}, {"Descriptor", "CHARGE"}, {"Params", Counting(24, 1)}, {"Flag1", 0x30}, {"Mgr", true}});
  EXPECT_EQ(SentRecord(128).toHex(' '),
            Record(8, 1, 0x30, QByteArray("CHARGE      ") + Counting(12, 1)).toHex(' '));
  // Without a descriptor the same row sends all 24 and no text.
  Set(128, {{"KeyType", 11}});
  // As type 11 the row sends all 24 stored bytes and no text, though Descriptor still holds
  // CHARGE.
  EXPECT_EQ(SentRecord(128).toHex(' '), Record(11, 1, 0x30, Counting(24, 1)).toHex(' '));
  // A row without parameters sends zeros.
  Set(128, {{"KeyType", 2}, {"Params", QVariant()}});
  // A null Params sends zeros, and the kept descriptor returns with a type that carries text.
  EXPECT_EQ(SentRecord(128).toHex(' '), Record(2, 1, 0x30, QByteArray("CHARGE      ")).toHex(' '));
}

TEST_F(FunctionKeys, AFullTableComesBackByteForByte) {
  const QList<QByteArray> data = Blocks([](int key) {
    // Flag bits are only 0 or 1 here, so the byte-for-byte match holds despite bits 1-7 going as
    // 0. Types 4, 10 and 11 take their text bytes as plain parameters.
    if (key % 3 == 0) return Record(11, key % 2, key % 256, Counting(24, key % 200));
    return Record(1 + key % 14, key % 2, 255 - key % 256, QByteArray("KEY ") + QByteArray::number(key).rightJustified(8, ' ') + Counting(12, key % 240));
  });
  Receive(*prg, data);
  const QList<QByteArray> sent = Send(*prg);
  ASSERT_EQ(sent.size(), 5);
  for (int b = 0; b < 5; ++b) EXPECT_EQ(sent[b].mid(2).toHex(' '), data[b].toHex(' ')) << b;
}

TEST_F(FunctionKeys, AKeyWithoutARowGoesAsTheZeroRecordAndAKeyBeyond299IsNotSent) {
  Set(5, {{"KeyType", 1}, {"Descriptor", "FIVE"}});
  Set(6, {{"KeyType", 1}, {"Descriptor", "SIX"}});
  TTable& table = prg->OpenTable();
  ASSERT_TRUE(table.FindKey({5}));
  table.Delete();
  prg->CloseTable();
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 5);
  // With key 5's row deleted, its slot goes as 27 zero bytes rather than key 6 moving up.
  EXPECT_EQ(blocks[0].mid(2 + kSize * 5, kSize).toHex(' '), QByteArray(kSize, '\0').toHex(' '));
  EXPECT_EQ(blocks[0].mid(2 + kSize * 6, kSize).toHex(' '), Record(1, 0, 0, QByteArray("SIX         ")).toHex(' '))
      << "key 6 keeps its place";

  // A row numbered 300 refuses the whole send, and the message names the key.
  Store(*prg, {{{"KeyNumber", 5}}, {{"KeyNumber", 300}}});
  const QString message = Refusal();
  EXPECT_TRUE(message.contains(QStringLiteral("key 300"))) << message.toStdString();
}

TEST_F(FunctionKeys, AKeyTypeOrFlagByteBeyondAByteStopsTheSend) {
  for (const char* field : {"KeyType", "Flag1"}) {
    for (int value : {256, -1}) {
      SCOPED_TRACE(std::string(field) + " " + std::to_string(value));
      Set(71, {{"KeyType", 2}, {"Flag1", 0}, {QString::fromLatin1(field), value}});
      const QString message = Refusal();
      // Key 71 is record 72, because records count from 1 and keys count from 0.
      EXPECT_TRUE(message.contains(QStringLiteral("Converting Data for record: 72, Aborting"))) << message.toStdString();
      EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(field)))) << message.toStdString();
      EXPECT_TRUE(message.contains(QStringLiteral("KeyNumber 71"))) << message.toStdString();
    }
  }
  Set(71, {{"KeyType", 255}, {"Flag1", 255}});
  // 255, the widest value a byte holds, is sent.
  EXPECT_EQ(Refusal(), QString());
}

TEST_F(FunctionKeys, ABlockThatIsNotWholeRecordsOrHoldsMoreThan70FailsAndTheTableKeepsItsRows) {
  Set(3, {{"KeyType", 2}, {"Descriptor", "KEEP"}});
  const std::pair<QByteArray, const char*> cases[] = {
      {QByteArray(28, '\0'), "Block Size Mismatch, got: 28  expecting: 1890"},
      {QByteArray(71 * 27, '\0'), "Block Size Mismatch, got: 1917  expecting: 1890"},
  };
  for (const auto& [block, message] : cases) {
    SCOPED_TRACE(block.size());
    try {
      Receive(*prg, {block});
      ADD_FAILURE() << "the block was taken";
    } catch (const ERecMismatch& e) {
      EXPECT_EQ(e.Message(), QLatin1String(message));
    }
    const QList<QVariantMap> rows = RowsOf(*prg);
    ASSERT_EQ(rows.size(), 300);
    // The refused receive leaves all 300 rows and the earlier edit in place.
    EXPECT_EQ(rows[3]["Descriptor"].toString(), QStringLiteral("KEEP"));
  }
}
