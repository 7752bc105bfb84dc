// The keyboard program (register program 2) in both of its classes: 600 keys in one
// block of 3-byte records with the count byte 5, FF and two BCD bytes for a function key,
// three BCD bytes for a PLU; a receive colours each key by its function's range and gives
// it the class's caption font. The bytes expected are written here by hand.
#include "TablesFixture.h"

#include "model/ERecMismatch.h"
#include "platform/engine/TTable.h"
#include "programming/tables/keyboard/tEcrPrgCrs3000KbdLayout.h"
#include "programming/tables/keyboard/tEcrPrgCrs3000Kbrd.h"
#include "store/streaming/StreamRegistry.h"
#include "store/streaming/TObjectStream.h"

#include <QMap>

namespace {
// One keyboard program class under test: its class and program names, and the caption font size a
// key gets in a new table and after a receive, which differ between the two classes.
struct KeyboardClass {
  const char* cls;
  const char* name;
  int preFillFontSize;
  int decodeFontSize;
};

// Lets googletest print a parameter by its class name instead of its raw bytes.
void PrintTo(const KeyboardClass& c, std::ostream* os) { *os << c.cls; }

const KeyboardClass kClasses[] = {{"tEcrPrgCrs3000Kbrd", "Keyboard", 12, 8},
                                  {"tEcrPrgCrs3000KbdLayout", "Keyboard Layout", 10, 10}};

// The colours a receive gives a key, checked against each function range in the colour test below.
constexpr qint64 kNavy = 0x027F0000, kBlue = 0x02FF0000, kPurple = 0x027F007F, kMagenta = 0x02FF00FF,
                 kMaroon = 0x0200007F, kRed = 0x020000FF, kGreen = 0x02007F00, kLime = 0x0200FF00,
                 kTeal = 0x027F7F00, kOlive = 0x02007F7F;

// One level of a new table as it is sent, key 1 first: free keys (00 00 00) but for the
// level keys, "Clear" and the keypad.
QByteArray NewLevel() {
  // The non-free keys of a level by position, the same positions and functions as the new-table
  // test's map, so function 24 goes as ff 00 24.
  const QMap<int, const char*> keys{{10, "ff0024"},  {20, "ff0025"},  {30, "ff0026"},  {40, "ff0027"},
                                    {50, "ff0028"},  {70, "ff0030"},  {88, "ff0007"},  {89, "ff0008"},
                                    {90, "ff0009"},  {98, "ff0004"},  {99, "ff0005"},  {100, "ff0006"},
                                    {108, "ff0001"}, {109, "ff0002"}, {110, "ff0003"}, {118, "ff0000"},
                                    {119, "ff0010"}, {120, "ff0113"}};
  QByteArray level;
  // Each of the 120 positions takes three bytes, so a level is 360 bytes.
  for (int key = 1; key <= 120; ++key) level += keys.contains(key) ? QByteArray::fromHex(keys[key]) : QByteArray(3, '\0');
  return level;
}

// Five identical levels, 1800 bytes: the block a new table sends after its two header bytes.
QByteArray NewKeyboard() { return NewLevel().repeated(5); }

class KeyboardProgram : public TablesFixture, public ::testing::WithParamInterface<KeyboardClass> {
protected:
  tEcrPrg& Prg() { return *prg; }
  // Rows come in level then key order, so level 2 key 7 is index 120 + 6 = 126; rows.value gives
  // an empty map past the end instead of failing.
  static QVariantMap Key(const QList<QVariantMap>& rows, int level, int key) { return rows.value(120 * (level - 1) + key - 1); }
  // The keys' records; every key after them is a free key.
  static QByteArray Records(std::initializer_list<const char*> records, int count = 600) {
    // Pads the given records with zero bytes, the free key, up to count records; the records given
    // must fit within count.
    QByteArray data;
    for (const char* record : records) data += Hex(record);
    return data + QByteArray(3 * count - data.size(), '\0');
  }
  // Returns the message of the Exception a receive throws, or an empty string when the receive
  // succeeds, so a refusal can be compared as text.
  QString ReceiveFailure(const QList<QByteArray>& blocks) {
    try {
      Receive(Prg(), blocks);
    } catch (const Exception& e) {
      return e.Message();
    }
    return QString();
  }
  // Writes a key's function flag and value through the table; the assertion fails the test if
  // there is no row for the level and key.
  void SetKey(int level, int key, bool function, qint64 value) {
    TTable& table = Prg().OpenTable();
    ASSERT_TRUE(table.FindKey({level, key}));
    table.Edit();
    table.FieldByName(QStringLiteral("Function")).SetAsBoolean(function);
    table.FieldByName(QStringLiteral("Value")).SetAsInteger(value);
    table.Post();
    Prg().CloseTable();
  }

  // Created from the parameter's class; prg is declared after prg_, so it is initialised from the
  // object already made, and it is null if that object is not a tEcrPrg, which the first test
  // asserts.
  std::unique_ptr<tEcrFnct> prg_ = tEcrFnct::CreateByClass(ClassByName(QString::fromLatin1(GetParam().cls)), nullptr);
  tEcrPrg* prg = dynamic_cast<tEcrPrg*>(prg_.get());
};
} // namespace

TEST_P(KeyboardProgram, ANewTableHoldsSixHundredKeysWithTheLevelKeysAndTheKeypadOnEveryLevel) {
  ASSERT_NE(prg, nullptr);
  // Both classes are register program 2 and open in the same maintenance form.
  EXPECT_EQ(Prg().GetPrgCode(), 2);
  EXPECT_EQ(Prg().GetPrgName(), GetParam().name);
  EXPECT_EQ(Prg().GetTableName(), GetParam().cls);
  EXPECT_EQ(Prg().GetMaintFormClass(), "TfrmEcrPrgCrs3000KbdLayout");
  const QList<QVariantMap> rows = RowsOf(Prg());
  ASSERT_EQ(rows.size(), 600);
  const QMap<int, int> functions{{10, 24}, {20, 25}, {30, 26}, {40, 27}, {50, 28}, {70, 30},
                                 {88, 7},  {89, 8},  {90, 9},  {98, 4},  {99, 5},  {100, 6},
                                 {108, 1}, {109, 2}, {110, 3}, {118, 0}, {119, 10}, {120, 113}};
  for (int level = 1; level <= 5; ++level) {
    for (int key = 1; key <= 120; ++key) {
      SCOPED_TRACE(QStringLiteral("level %1 key %2").arg(level).arg(key).toStdString());
      const QVariantMap row = Key(rows, level, key);
      EXPECT_EQ(row.value("Level"), level);
      EXPECT_EQ(row.value("Key Number"), key);
      EXPECT_EQ(row.value("Function"), functions.contains(key));
      EXPECT_EQ(row.value("Value"), functions.value(key, 0));
    }
  }
  // Level 3 key 1 has no function in a new table, so it shows the default look every new row gets.
  const QVariantMap look = Key(rows, 3, 1);
  EXPECT_EQ(look.value("BtnType"), 0);
  EXPECT_EQ(look.value("Color"), 0x808080);
  EXPECT_EQ(look.value("FontName"), "Arial");
  EXPECT_EQ(look.value("FontColor"), 0);
  EXPECT_EQ(look.value("FontSize"), GetParam().preFillFontSize);
  for (const char* style : {"FontBold", "FontItalic", "FontUnderline", "FontStrikeOut"})
    EXPECT_EQ(look.value(style), false) << style;
  // A new row has no caption and no picture at all, not empty ones.
  EXPECT_FALSE(look.value("Title").isValid());
  EXPECT_FALSE(look.value("Picture").isValid());
}

TEST_P(KeyboardProgram, ANewTableGoesAsOneBlockOf1802BytesWithCountByte5) {
  const QList<QByteArray> blocks = Send(Prg());
  ASSERT_EQ(blocks.size(), 1);
  // 1802 bytes are the two header bytes 01 05 and 600 records of three bytes.
  EXPECT_EQ(blocks[0].size(), 1802);
  EXPECT_EQ(blocks[0].left(2), Hex("01 05"));
  // Position 10 starts at 2 + 3 * 9 = 29, just past the header and nine records.
  EXPECT_EQ(blocks[0].mid(2 + 3 * 9, 3), Hex("ff 00 24")); // position 10
  EXPECT_EQ(blocks[0].mid(2, 3), Hex("00 00 00"));         // position 1
  EXPECT_EQ(blocks[0].toHex(' '), (Hex("01 05") + NewKeyboard()).toHex(' '));
}

TEST_P(KeyboardProgram, AKeyGoesAsFFAndFourDigitsOrAsSixDigits) {
  const struct {
    bool function;
    qint64 value;
    const char* record;
  } cases[] = {{false, 123456, "12 34 56"}, {false, 999005, "99 90 05"}, {false, 1, "00 00 01"},
               {true, 113, "ff 01 13"},     {true, 299, "ff 02 99"},     {true, 22, "ff 00 22"},
               {true, 65535, "ff ff ff"},   {true, 0, "ff 00 00"}};
  // Each case overwrites level 2 key 7, whose record starts at 2 + 3 * 126 = 380 in the block; a
  // PLU's six digits fill the three bytes, a function's four follow FF, and 65535 goes as ff ff
  // ff.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    SetKey(2, 7, c.function, c.value);
    const QList<QByteArray> blocks = Send(Prg());
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].mid(2 + 3 * (120 + 6), 3).toHex(' '), Hex(c.record).toHex(' '));
  }
}

TEST_P(KeyboardProgram, ANumberWiderThanItsDigitsStopsTheSend) {
  // A function has four digits and a PLU six, so 10000 and 1000000 are each one digit too wide,
  // and the send must throw EEncodeAborted naming the Value field.
  for (const auto& [function, value] : {std::pair{true, 10000}, std::pair{false, 1000000}}) {
    SCOPED_TRACE(value);
    SetKey(1, 1, function, value);
    try {
      Send(Prg());
      ADD_FAILURE() << "sent";
    } catch (const EEncodeAborted& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("\"Value\""))) << e.what();
    }
  }
}

TEST_P(KeyboardProgram, AReceivedKeyIsColouredByItsFunctionsRange) {
  const struct {
    const char* record;
    bool function;
    int value;
    qint64 colour;
  } cases[] = {
      {"ff 01 13", true, 113, kOlive}, {"ff 00 24", true, 24, kMagenta}, {"00 12 34", false, 1234, kNavy},
      {"99 90 05", false, 999005, kNavy}, {"00 00 00", false, 0, kNavy},
      {"ff 00 00", true, 0, kBlue},     {"ff 00 10", true, 10, kBlue},     {"ff 00 11", true, 11, kPurple},
      {"ff 00 12", true, 12, kPurple},  {"ff 00 19", true, 19, kPurple},   {"ff 00 20", true, 20, kOlive},
      {"ff 00 23", true, 23, kOlive},   {"ff 00 28", true, 28, kMagenta},  {"ff 00 29", true, 29, kOlive},
      {"ff 00 30", true, 30, kMaroon},  {"ff 00 37", true, 37, kMaroon},   {"ff 00 38", true, 38, kRed},
      {"ff 00 42", true, 42, kRed},     {"ff 00 43", true, 43, kOlive},    {"ff 00 83", true, 83, kOlive},
      {"ff 00 84", true, 84, kGreen},   {"ff 00 93", true, 93, kGreen},    {"ff 00 94", true, 94, kOlive},
      {"ff 01 56", true, 156, kOlive},  {"ff 01 57", true, 157, kLime},    {"ff 01 81", true, 181, kLime},
      {"ff 01 82", true, 182, kOlive},  {"ff 01 99", true, 199, kOlive},   {"ff 02 00", true, 200, kTeal},
      {"ff 02 65", true, 265, kTeal},   {"ff 02 66", true, 266, kOlive},   {"ff 99 99", true, 9999, kOlive},
      {"ff ff ff", true, 65535, kOlive},
  };
  // The cases fill the first records in order and the rest of the 600 are free keys, so rows[i]
  // belongs to case i.
  QByteArray data;
  for (const auto& c : cases) data += Hex(c.record);
  Receive(Prg(), {data + QByteArray(3 * 600 - data.size(), '\0')});
  const QList<QVariantMap> rows = RowsOf(Prg());
  ASSERT_EQ(rows.size(), 600);
  for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].record);
    EXPECT_EQ(rows[i].value("Function"), cases[i].function);
    EXPECT_EQ(rows[i].value("Value"), cases[i].value);
    EXPECT_EQ(rows[i].value("Color").toLongLong(), cases[i].colour);
    // Every received key is a single button without a caption of its own, the register's
    // dead key "Inactive" (function 12) too.
    EXPECT_EQ(rows[i].value("BtnType"), 0);
    EXPECT_EQ(rows[i].value("Title"), QVariant());
  }
}

TEST_P(KeyboardProgram, AReceiveNumbersTheKeysByTheirPlaceAndResetsTheirLook) {
  // Gives a row a function, a caption, a picture and bold type before the receive, so the checks
  // on the first row show that the receive replaces them.
  SetKey(1, 1, true, 30);
  {
    TTable& table = Prg().OpenTable();
    table.Edit();
    table.FieldByName(QStringLiteral("Title")).SetAsString(QStringLiteral("MINE"));
    table.FieldByName(QStringLiteral("Picture")).SetAsBytes("BM");
    table.FieldByName(QStringLiteral("FontBold")).SetAsBoolean(true);
    table.Post();
    Prg().CloseTable();
  }
  // 3 + 354 + 3 + 3 + 1434 + 3 = 1800 bytes: records 1, 120, 121 and 600 carry keys and the rest
  // are free.
  Receive(Prg(), {Hex("01 02 03") + QByteArray(3 * 118, '\0') + Hex("ff 01 13") + Hex("00 00 07") +
                  QByteArray(3 * 478, '\0') + Hex("ff 00 24")});
  const QList<QVariantMap> rows = RowsOf(Prg());
  ASSERT_EQ(rows.size(), 600);
  const struct {
    int index, level, key;
    bool function;
    int value;
  } places[] = {{0, 1, 1, false, 10203}, {119, 1, 120, true, 113}, {120, 2, 1, false, 7}, {599, 5, 120, true, 24}};
  // A key's level and number come from its record's place: index 120 is the first key of level 2,
  // and index 599 is level 5 key 120.
  for (const auto& p : places) {
    SCOPED_TRACE(p.index);
    EXPECT_EQ(rows[p.index].value("Level"), p.level);
    EXPECT_EQ(rows[p.index].value("Key Number"), p.key);
    EXPECT_EQ(rows[p.index].value("Function"), p.function);
    EXPECT_EQ(rows[p.index].value("Value"), p.value);
  }
  const QVariantMap first = rows[0];
  EXPECT_EQ(first.value("BtnType"), 0);
  EXPECT_EQ(first.value("FontName"), "Arial");
  EXPECT_EQ(first.value("FontColor").toLongLong(), 0x02FFFFFF);
  EXPECT_EQ(first.value("FontSize"), GetParam().decodeFontSize);
  EXPECT_EQ(first.value("FontBold"), false);
  EXPECT_FALSE(first.value("Title").isValid());
  EXPECT_FALSE(first.value("Picture").isValid());
}

TEST_P(KeyboardProgram, AReceivedKeyboardGoesBackAsItCame) {
  // A mix of PLUs, functions, a free key and ff ff ff, padded to 600 records; the send must repeat
  // them byte for byte after the header.
  const QByteArray data = Records({"12 34 56", "ff 00 24", "99 90 05", "ff 01 13", "00 00 00", "ff ff ff"});
  Receive(Prg(), {data});
  EXPECT_EQ(Send(Prg()), QList<QByteArray>{Hex("01 05") + data});
}

TEST_P(KeyboardProgram, ABlockOf601RecordsIsRefusedAndTheTableStays) {
  SetKey(4, 4, false, 4444);
  // 601 records are 1803 bytes against the 1800 expected, and one extra byte is refused the same
  // way; the key set beforehand must survive both refusals.
  EXPECT_EQ(ReceiveFailure({QByteArray(3 * 601, '\0')}), "Block Size Mismatch, got: 1803  expecting: 1800");
  EXPECT_EQ(ReceiveFailure({QByteArray(3 * 600 + 1, '\0')}), "Block Size Mismatch, got: 1801  expecting: 1800");
  const QList<QVariantMap> rows = RowsOf(Prg());
  ASSERT_EQ(rows.size(), 600);
  EXPECT_EQ(Key(rows, 4, 4).value("Value"), 4444);
}

TEST_P(KeyboardProgram, ABlockOf120RecordsFillsLevel1Only) {
  // A block of 120 records is 360 bytes; the table then holds level 1 alone, and the send returns
  // only that level.
  Receive(Prg(), {Records({"ff 00 31"}, 120)});
  const QList<QVariantMap> rows = RowsOf(Prg());
  ASSERT_EQ(rows.size(), 120);
  for (const QVariantMap& row : rows) EXPECT_EQ(row.value("Level"), 1);
  EXPECT_EQ(rows.last().value("Key Number"), 120);
  // Sent back as it came: the level and no more.
  EXPECT_EQ(Send(Prg()), QList<QByteArray>{Hex("01 05") + Records({"ff 00 31"}, 120)});
}

TEST_P(KeyboardProgram, ASecondBlockWithKeysFailsTheReceiveAndAnEmptyOneIsNothing) {
  SetKey(4, 4, false, 4444);
  // A second block holding even one record is refused as a block count mismatch, and the key set
  // beforehand stays.
  EXPECT_EQ(ReceiveFailure({Records({"ff 00 31"}), Records({"ff 00 32"}, 1)}),
            "Block Count Mismatch, got: 2  expecting: 1");
  EXPECT_EQ(Key(RowsOf(Prg()), 4, 4).value("Value"), 4444);

  // An empty second block is ignored, and the first block is taken whole.
  Receive(Prg(), {Records({"ff 00 31"}), QByteArray()});
  const QList<QVariantMap> rows = RowsOf(Prg());
  ASSERT_EQ(rows.size(), 600);
  EXPECT_EQ(rows[0].value("Value"), 31);
}

// Each row goes to its own place: a missing key goes as a free key, nothing moves up.
TEST_P(KeyboardProgram, AMissingKeyGoesAsAFreeKeyAndTheOthersKeepTheirPlaces) {
  {
    // Removes level 1 key 10, function 24 in a new table; the send must put a free key at that
    // position and keep every other record in its place.
    TTable& table = Prg().OpenTable();
    ASSERT_TRUE(table.FindKey({1, 10}));
    table.Delete();
    Prg().CloseTable();
  }
  const QList<QByteArray> blocks = Send(Prg());
  ASSERT_EQ(blocks.size(), 1);
  QByteArray expected = Hex("01 05") + NewKeyboard();
  // Only those three bytes differ from a new table's block.
  expected.replace(2 + 3 * 9, 3, Hex("00 00 00"));
  EXPECT_EQ(blocks[0].toHex(' '), expected.toHex(' '));
}

// The send names the field that puts the key off the keyboard, as an import of the row does.
TEST_P(KeyboardProgram, AKeyWithoutAPlaceOnTheKeyboardStopsTheSend) {
  const struct {
    int level, key;
    const char* reason;
  } cases[] = {{6, 1, "field \"Level\": Max Value is 5"},
               {1, 121, "field \"Key Number\": Max Value is 120"},
               {0, 5, "field \"Level\": Min Value is 1"},
               {2, 0, "field \"Key Number\": Min Value is 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("level %1 key %2").arg(c.level).arg(c.key).toStdString());
    // Each case starts from an empty table holding one valid key and one whose level or key number
    // lies outside 1 to 5 or 1 to 120.
    Empty(Prg());
    Store(Prg(), {{{"Level", 1}, {"Key Number", 1}, {"Function", false}, {"Value", 5}},
                  {{"Level", c.level}, {"Key Number", c.key}, {"Function", false}, {"Value", 6}}});
    try {
      Send(Prg());
      ADD_FAILURE() << "sent";
    } catch (const EEncodeAborted& e) {
      EXPECT_TRUE(e.Message().contains(QLatin1String(c.reason))) << e.what();
    }
  }
}

// A key the send refuses is named by its level and its place on the level, as the
// keyboard window shows them.
TEST_P(KeyboardProgram, AKeyTheSendRefusesIsNamedByItsLevelAndKeyNumber) {
  SetKey(3, 17, true, 10000);
  try {
    Send(Prg());
    ADD_FAILURE() << "sent";
  } catch (const EEncodeAborted& e) {
    // Level 3 key 17 is record 120 * 2 + 17 = 257, counted from 1, and the message names the table
    // by the parameter's class.
    EXPECT_EQ(e.Message().toStdString(),
              QStringLiteral("Got Exception Table \"%1\", Level 3, Key Number 17: Field \"Value\": Max Value is 9999 "
                             "Converting Data for record: 257, Aborting")
                  .arg(QLatin1String(GetParam().cls))
                  .toStdString());
  }
}

// Names each instance by its class, so a failure shows which keyboard class ran.
INSTANTIATE_TEST_SUITE_P(Class, KeyboardProgram, ::testing::ValuesIn(kClasses),
                         [](const auto& param) { return std::string(param.param.cls); });

// No ROM lists the Keyboard Layout program, but a driver stored with one reads back with it.
TEST(KeyboardLayoutStream, AStoredKeyboardLayoutProgramReadsBackAsOne) {
  // Creates the program with a program ID, writes it through an object stream, copies the bytes
  // into a memory stream and reads it back from the start.
  auto prg = tEcrFnct::New<tEcrPrgCrs3000KbdLayout>(nullptr);
  prg->SetProgramID(QStringLiteral("Front"));
  TObjectStream out;
  out.WriteObject(prg.get());
  auto memory = std::make_unique<TMemoryStream>();
  const QByteArray bytes = out.Stream().Bytes();
  memory->Write(bytes.constData(), bytes.size());
  TObjectStream in(std::move(memory));
  in.Rewind();
  const std::unique_ptr<TObject> back = in.ReadObject();
  auto* layout = dynamic_cast<tEcrPrgCrs3000KbdLayout*>(back.get());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->GetProgramID(), "Front");
  // The local table name joins the program ID and the class with a dot.
  EXPECT_EQ(layout->LocalTableName(), "Front.tEcrPrgCrs3000KbdLayout");
}
