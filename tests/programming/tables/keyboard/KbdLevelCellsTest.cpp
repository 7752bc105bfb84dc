// A keyboard level turned into the editor's cells and back, with a double in place of the
// editor that hands the cells back as its close does: unchanged, or with a caption
// cleared, a picture removed, a position emptied, a key without a function, and a Triple
// Horizontal button over three positions. Keys the tables lack keep what they hold, and
// the write-back never leaves the level.
#include "KeyboardFixture.h"

#include "model/EcrErrors.h"
#include "model/EcrForms.h"
#include "platform/engine/TTable.h"
#include "platform/sys/FormRegistry.h"
#include "programming/tables/keyboard/KbdLevelCells.h"
#include "store/streaming/StreamRegistry.h"

#include <functional>

namespace {
// A 1 x 1 bitmap of one red pixel, 24 bits a pixel, written out by hand.
QByteArray RedPixelBitmap() {
  return QByteArray::fromHex("424d3a000000000000003600000028000000010000000100000001001800000000000400000013"
                             "0b0000130b00000000000000000000" "0000ff00");
}

class KbdLevel : public KeyboardFixture {
protected:
  using Edit = std::function<void(KbdEditRequest&)>;

  // Opens the level in a double of the editor that makes the edit and ends with the result,
  // and writes it back.
  void EditLevel(int level, const Edit& edit = {}, int result = EcrForms::FormOk) {
    ScopedForm<KbdEditRequest> editor([&](KbdEditRequest& request) {
      shown = request;
      if (edit) edit(request);
      return result;
    });
    TTable& table = Keyboard().OpenTable();
    KbdLevelCells::Edit(Keyboard(), table, level);
    Keyboard().CloseTable();
  }
  QList<TKbdCell> CellsOf(int level) {
    TTable& table = Keyboard().OpenTable();
    const QList<TKbdCell> cells = KbdLevelCells(Keyboard(), table, level).Cells();
    Keyboard().CloseTable();
    return cells;
  }
  int KeyIndex(const char* name) const { return int(shown.keyNames.indexOf(QString::fromLatin1(name))); }
  QList<QVariantMap> Level(const QList<QVariantMap>& rows, int level) {
    QList<QVariantMap> out;
    for (const QVariantMap& row : rows)
      if (row.value("Level").toInt() == level) out.append(row);
    return out;
  }

  KbdEditRequest shown;
};
} // namespace

TEST_F(KbdLevel, AFreshLevelShowsTheLevelKeysClearAndTheKeypadAndUndefinedElsewhere) {
  EditLevel(1);
  EXPECT_EQ(shown.columns, 10);
  EXPECT_EQ(shown.rows, 12);
  EXPECT_EQ(shown.keyWidth, 0.75);
  EXPECT_EQ(shown.keyHeight, 0.625);
  EXPECT_EQ(shown.gapX, 0.03);
  EXPECT_EQ(shown.gapY, 0.03);
  EXPECT_EQ(shown.margin, 0.0);
  ASSERT_EQ(shown.buttons.size(), 120);
  const QMap<int, QString> keys{{10, "Keyboard Level 1"}, {20, "Keyboard Level 2"}, {30, "Keyboard Level 3"},
                                {40, "Keyboard Level 4"}, {50, "Keyboard Level 5"}, {70, "Clear"},
                                {88, "7"},   {89, "8"},   {90, "9"},   {98, "4"},  {99, "5"}, {100, "6"},
                                {108, "1"},  {109, "2"},  {110, "3"},  {118, "0"}, {119, "00"}, {120, "Cash 1"}};
  for (int key = 1; key <= 120; ++key) {
    SCOPED_TRACE(key);
    const TKbdCell& cell = shown.buttons[key - 1];
    const QString name = keys.value(key, QStringLiteral("Undefined"));
    EXPECT_EQ(cell.name, name);
    EXPECT_EQ(shown.keyNames.value(cell.props.keyIndex), name);
    EXPECT_EQ(cell.props.title, name);
    EXPECT_EQ(cell.props.buttonType, 0);
    EXPECT_EQ(cell.props.colour, 0x808080);
    EXPECT_EQ(cell.props.font, (TKbdFont{"Arial", 12, 0, false, false, false, false, 0}));
    EXPECT_FALSE(cell.props.hasPicture);
  }
}

TEST_F(KbdLevel, AFreshLevelOpenedAndClosedUnchangedLeavesIdenticalRows) {
  const QList<QVariantMap> before = RowsOf(Keyboard());
  EditLevel(1);
  EXPECT_EQ(RowsOf(Keyboard()), before);
}

// The editor has no cancel: whatever it ends with, the level is stored as it hands it back.
TEST_F(KbdLevel, TheLevelIsStoredHoweverTheEditorEnds) {
  EditLevel(
      1,
      [](KbdEditRequest& request) {
        TKbdCell& cell = request.buttons[0];
        cell = {"Unused", {-1, -1, "Unused", 0x808080, cell.props.font, QImage(), false}};
      },
      0);
  const QList<QVariantMap> rows = Level(RowsOf(Keyboard()), 1);
  ASSERT_EQ(rows.size(), 120);
  EXPECT_EQ(rows[0].value("Function"), true);
  EXPECT_EQ(rows[0].value("Value"), 12);
  EXPECT_EQ(rows[0].value("BtnType"), -1);
}

// A key deleted in the editor goes to the register as its dead key, "Inactive"; sent back by
// the register it is a key like any other received one: a single purple button named
// "Inactive".
TEST_F(KbdLevel, AKeyDeletedInTheEditorComesBackFromTheRegisterAsAnInactiveKey) {
  const int clear = 69; // key 70, "Clear"
  EditLevel(1, [](KbdEditRequest& request) {
    TKbdCell& cell = request.buttons[clear];
    cell = {"Unused", {-1, -1, "Unused", 0x808080, cell.props.font, QImage(), false}};
  });
  const QList<QByteArray> sent = Send(Keyboard());
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].mid(2 + clear * 3, 3), Hex("ff 00 12"));
  Receive(Keyboard(), {sent[0].mid(2)});
  const QList<TKbdCell> cells = CellsOf(1);
  EXPECT_EQ(cells[clear].name, QStringLiteral("Inactive"));
  EXPECT_EQ(cells[clear].props.buttonType, 0);
  EXPECT_EQ(cells[clear].props.title, QStringLiteral("Inactive"));
  EXPECT_EQ(cells[clear].props.colour, 0x027F007F) << "purple, as function keys 11 to 19";
  EXPECT_EQ(cells[119].props.title, QStringLiteral("Cash 1"));
  EXPECT_EQ(cells[119].props.buttonType, 0);
}

TEST_F(KbdLevel, TheEditorsChangesAreStoredAsTheEditorsCloseLeavesThem) {
  StorePlus({{1, 1234, "COFFEE"}});
  SetKey(1, 3, {{"Picture", RedPixelBitmap()}});
  EditLevel(1, [this](KbdEditRequest& request) {
    QList<TKbdCell>& cells = request.buttons;
    cells[4].props.title.clear();          // key 5: caption cleared
    cells[2].props.hasPicture = false;     // key 3: picture removed
    cells[2].props.picture = QImage();
    cells[6] = {"Unused", {-1, -1, "Unused", 0x808080, cells[6].props.font, QImage(), false}}; // key 7: emptied
    cells[7].props.keyIndex = -1;          // key 8: a new key without a function
    cells[7].props.title = "NEW";
    const int coffee = KeyIndex("PLU - COFFEE");
    TKbdFont bold = cells[20].props.font;
    bold.bold = true;
    cells[20] = {"PLU - COFFEE", {4, coffee, "Coffee", 0x0000FF, bold, QImage(), false}}; // keys 21-23
    cells[21] = {"PLU - COFFEE", {-1, coffee, "second key", 0x808080, cells[21].props.font, QImage(), false}};
    cells[22] = {"PLU - COFFEE", {-1, coffee, "second key", 0x808080, cells[22].props.font, QImage(), false}};
  });
  const QList<QVariantMap> rows = RowsOf(Keyboard());
  const QString empty(QChar(1));
  const struct {
    int key;
    bool function;
    int value;
    QVariant title;
    int type;
    qint64 colour;
  } expected[] = {
      {5, false, 0, empty, 0, 0x808080},
      {7, true, 12, "Unused", -1, 0x808080},
      {8, true, 12, "NEW", 0, 0x808080},
      {21, false, 1234, "Coffee", 4, 0x0000FF},
      {22, false, 1234, "second key", -1, 0x808080},
      {23, false, 1234, "second key", -1, 0x808080},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.key);
    const QVariantMap row = Row(rows, 1, e.key);
    EXPECT_EQ(row.value("Function"), e.function);
    EXPECT_EQ(row.value("Value"), e.value);
    EXPECT_EQ(row.value("Title"), e.title);
    EXPECT_EQ(row.value("BtnType"), e.type);
    EXPECT_EQ(row.value("Color").toLongLong(), e.colour);
  }
  EXPECT_EQ(Row(rows, 1, 21).value("FontBold"), true);
  EXPECT_FALSE(Row(rows, 1, 3).value("Picture").isValid());
  // Opened again: the cleared caption is empty, an untouched one the key's name.
  const QList<TKbdCell> cells = CellsOf(1);
  EXPECT_EQ(cells[4].props.title, "");
  EXPECT_EQ(cells[0].props.title, "Undefined");
  EXPECT_EQ(cells[20].props.title, "Coffee");
  EXPECT_EQ(cells[20].name, "PLU - COFFEE");
}

TEST_F(KbdLevel, ACaptionIsCutTo50Characters) {
  EditLevel(2, [](KbdEditRequest& request) { request.buttons[0].props.title = QString(60, QLatin1Char('x')); });
  EXPECT_EQ(Row(RowsOf(Keyboard()), 2, 1).value("Title"), QString(50, QLatin1Char('x')));
}

// Keys the tables lack are shown under entries of their own and closed unchanged keep
// what they hold, never PLU 0.
TEST_F(KbdLevel, KeysMissingFromTheTablesKeepWhatTheyHold) {
  SetKey(1, 1, {{"Function", false}, {"Value", 123}});
  SetKey(1, 2, {{"Function", false}, {"Value", 999004}});
  SetKey(1, 3, {{"Function", true}, {"Value", 22}});
  SetKey(1, 4, {{"Function", false}, {"Value", 1234}});
  SetKey(1, 5, {{"Function", true}, {"Value", 65535}}); // the register's FF FF
  SetKey(1, 6, {{"Function", false}, {"Value", 999999}});
  StorePlus({{1, 1234, "COFFEE"}});
  const QList<QVariantMap> before = RowsOf(Keyboard());
  EditLevel(1);
  EXPECT_EQ(shown.buttons[0].name, "PLU 123 (not in table)");
  EXPECT_EQ(shown.buttons[1].name, "Lookup 4 (not in table)");
  EXPECT_EQ(shown.buttons[2].name, "Function 22 (not in catalogue)");
  EXPECT_EQ(shown.buttons[3].name, "PLU - COFFEE");
  EXPECT_EQ(shown.buttons[4].name, "Function 65535 (not in catalogue)");
  EXPECT_EQ(RowsOf(Keyboard()), before);
}

TEST_F(KbdLevel, AQuitKeyOfARomWithoutItKeepsItsFunction) {
  driver = tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0221")));
  SetKey(1, 1, {{"Function", true}, {"Value", 291}});
  const QList<QVariantMap> before = RowsOf(Keyboard());
  EditLevel(1);
  EXPECT_EQ(shown.buttons[0].name, "Function 291 (not in catalogue)");
  EXPECT_EQ(RowsOf(Keyboard()), before);
}

// A receive of one level's records leaves the other levels without rows: they show free
// keys, and closing one adds its rows without touching any other level.
TEST_F(KbdLevel, AShortLevelGetsItsMissingRowsAndNoOtherLevelIsTouched) {
  Receive(Keyboard(), {QByteArray::fromHex("ff0031") + QByteArray(3 * 119, '\0')});
  ASSERT_EQ(RowsOf(Keyboard()).size(), 120);
  EditLevel(2);
  for (const TKbdCell& cell : shown.buttons) EXPECT_EQ(cell.name, "Undefined");
  EXPECT_EQ(shown.buttons[0].props.font.size, 12);
  const QList<QVariantMap> rows = RowsOf(Keyboard());
  ASSERT_EQ(rows.size(), 240);
  EXPECT_EQ(Level(rows, 3).size(), 0);
  const QList<QVariantMap> level2 = Level(rows, 2);
  for (int key = 1; key <= 120; ++key) {
    EXPECT_EQ(level2[key - 1].value("Key Number"), key);
    EXPECT_EQ(level2[key - 1].value("Value"), 0);
  }
  EXPECT_EQ(Row(rows, 1, 1).value("Value"), 31);
  EXPECT_EQ(Row(rows, 1, 1).value("FontSize"), 8);
}

TEST_F(KbdLevel, ALevelMissingAKeyGetsItBackInItsPlaceAndTheNextLevelStays) {
  SetKey(2, 1, {{"Function", false}, {"Value", 222}});
  {
    TTable& table = Keyboard().OpenTable();
    ASSERT_TRUE(table.FindKey({1, 50}));
    table.Delete();
    Keyboard().CloseTable();
  }
  const QList<QVariantMap> before = RowsOf(Keyboard());
  EditLevel(1);
  EXPECT_EQ(shown.buttons[49].name, "Undefined");
  const QList<QVariantMap> rows = RowsOf(Keyboard());
  ASSERT_EQ(rows.size(), 600);
  EXPECT_EQ(Level(rows, 2), Level(before, 2));
  EXPECT_EQ(Row(rows, 1, 50).value("Function"), false);
  EXPECT_EQ(Row(rows, 1, 50).value("Value"), 0);
}

TEST_F(KbdLevel, APictureIsABitmapAndOneHandedBackUnchangedKeepsItsBytes) {
  SetKey(4, 9, {{"Picture", RedPixelBitmap()}});
  EditLevel(4);
  const TButtonProps& props = shown.buttons[8].props;
  ASSERT_TRUE(props.hasPicture);
  ASSERT_EQ(props.picture.size(), QSize(1, 1));
  EXPECT_EQ(props.picture.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(Row(RowsOf(Keyboard()), 4, 9).value("Picture").toByteArray(), RedPixelBitmap());

  // A new picture, whatever it was read from, is stored as a bitmap.
  QImage green(3, 2, QImage::Format_RGB32);
  green.fill(Qt::green);
  EditLevel(4, [&](KbdEditRequest& request) {
    request.buttons[8].props.picture = green;
    request.buttons[9].props.picture = green;
    request.buttons[9].props.hasPicture = true;
  });
  const QList<QVariantMap> rows = RowsOf(Keyboard());
  for (int key : {9, 10}) {
    SCOPED_TRACE(key);
    const QByteArray stored = Row(rows, 4, key).value("Picture").toByteArray();
    EXPECT_TRUE(stored.startsWith("BM"));
    const QImage back = QImage::fromData(stored, "BMP");
    EXPECT_EQ(back.size(), QSize(3, 2));
    EXPECT_EQ(back.pixelColor(2, 1), QColor(Qt::green));
  }
}

TEST_F(KbdLevel, AStoredPictureThatCannotBeReadIsKeptAsItIs) {
  SetKey(1, 1, {{"Picture", QByteArray("not a picture")}});
  EditLevel(1);
  EXPECT_TRUE(shown.buttons[0].props.hasPicture);
  EXPECT_EQ(Row(RowsOf(Keyboard()), 1, 1).value("Picture").toByteArray(), "not a picture");
}

TEST_F(KbdLevel, ALevelOutsideOneToFiveIsRefused) {
  TTable& table = Keyboard().OpenTable();
  EXPECT_THROW(KbdLevelCells(Keyboard(), table, 0), ERangeError);
  EXPECT_THROW(KbdLevelCells(Keyboard(), table, 6), ERangeError);
  Keyboard().CloseTable();
}
