// Time activation: fifteen windows of 9 bytes in one block; a disabled end travels as
// 99:99 and comes back disabled at midnight; a received end that is no time fails the
// receive and the table keeps its rows.
#include "TablesFixture.h"

#include "platform/engine/TTable.h"
#include "platform/sys/TDateTime.h"
#include "programming/tables/tEcrPrgCrs3000TimeActivate.h"

namespace {
// In the maps, times are day fractions; Set turns them back into time fields.
QVariant At(int hours, int minutes) { return TDateTime::FromTime(QTime(hours, minutes)).Days(); }

class TimeActivate : public TablesFixture {
protected:
  void Set(int number, const QVariantMap& values) {
    TTable& table = prg->OpenTable();
    ASSERT_TRUE(table.FindKey({number}));
    table.Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
      TField& field = table.FieldByName(it.key());
      // Time fields take the day fraction through SetAsDateTime, and every other field takes the
      // map's value as it is.
      if (field.DataType() == TFieldType::Time)
        field.SetAsDateTime(TDateTime(it.value().toDouble()));
      else
        field.SetValue(it.value());
    }
    table.Post();
    prg->CloseTable();
  }
  QTime TimeOf(int number, const char* field) {
    TTable& table = prg->OpenTable();
    EXPECT_TRUE(table.FindKey({number}));
    const QTime time = table.FieldByName(QString::fromLatin1(field)).AsDateTime().Time();
    prg->CloseTable();
    return time;
  }
  // Two head bytes, then 9 bytes a window: window 4 starts at 2 + 9 * 3 = 29.
  QByteArray SentRecord(int number) { return Send(*prg).value(0).mid(2 + 9 * (number - 1), 9); }

  std::unique_ptr<tEcrPrgCrs3000TimeActivate> prg = tEcrFnct::New<tEcrPrgCrs3000TimeActivate>(nullptr);
};

// Goes as 01 20 for code 120, 3E for Monday to Friday, start 11 30, stop 14 00, and Every 00 00.
const QVariantMap kWeekdayLunch{{"Function Code", 120}, {"Monday", true},   {"Tuesday", true},
                                {"Wednesday", true},    {"Thursday", true}, {"Friday", true},
                                {"Start Time", At(11, 30)}, {"Stop Time", At(14, 0)}, {"Every", 0}};
} // namespace

TEST_F(TimeActivate, AWeekdayWindowIsSentAsItsNineBytesInOneBlockOf137) {
  Set(1, kWeekdayLunch);
  const QList<QByteArray> blocks = Send(*prg);
  ASSERT_EQ(blocks.size(), 1);
  // 137 = 2 + 15 * 9; the head 01 0F is block 1 of 15 records.
  EXPECT_EQ(blocks[0].size(), 137);
  EXPECT_EQ(blocks[0].left(2).toHex(' '), Hex("01 0F").toHex(' '));
  EXPECT_EQ(blocks[0].mid(2, 9).toHex(' '), Hex("01 20 3E 11 30 14 00 00 00").toHex(' '));
  EXPECT_EQ(blocks[0].mid(11), QByteArray(14 * 9, '\0')); // the new rows: nothing, 00:00 to 00:00
}

TEST_F(TimeActivate, ADisabledEndGoesAs9999AndComesBackDisabledAtMidnight) {
  QVariantMap row = kWeekdayLunch;
  // Saturday and Sunday turn the day byte from 3E to 7F, and Every 15 goes as 00 15.
  row.insert({{"Disable Stop", true}, {"Every", 15}, {"Sunday", true}, {"Saturday", true}});
  Set(4, row);
  // Row 5 has no code and no days; its start 9:15 is disabled, so 99 99 goes in its place.
  Set(5, {{"Disable Start", true}, {"Start Time", At(9, 15)}, {"Stop Time", At(23, 59)}});
  EXPECT_EQ(SentRecord(4).toHex(' '), Hex("01 20 7F 11 30 99 99 00 15").toHex(' '));
  EXPECT_EQ(SentRecord(5).toHex(' '), Hex("00 00 00 99 99 23 59 00 00").toHex(' '));

  Receive(*prg, {Send(*prg).value(0).mid(2)});
  const QList<QVariantMap> rows = RowsOf(*prg);
  ASSERT_EQ(rows.size(), 15);
  EXPECT_EQ(rows[3]["Number"].toInt(), 4);
  EXPECT_EQ(rows[3]["Function Code"].toInt(), 120);
  EXPECT_EQ(rows[3]["Every"].toInt(), 15);
  EXPECT_TRUE(rows[3]["Sunday"].toBool() && rows[3]["Saturday"].toBool());
  EXPECT_TRUE(rows[3]["Disable Stop"].toBool());
  EXPECT_FALSE(rows[3]["Disable Start"].toBool());
  EXPECT_EQ(TimeOf(4, "Start Time"), QTime(11, 30));
  // The stop of 14:00 does not survive: 99 99 comes back as midnight with the flag set.
  EXPECT_EQ(TimeOf(4, "Stop Time"), QTime(0, 0));
  EXPECT_TRUE(rows[4]["Disable Start"].toBool());
  EXPECT_EQ(TimeOf(5, "Start Time"), QTime(0, 0));
  EXPECT_EQ(TimeOf(5, "Stop Time"), QTime(23, 59));
  // Midnight that is not disabled goes as 00 00 and comes back enabled.
  EXPECT_FALSE(rows[0]["Disable Start"].toBool());
  EXPECT_EQ(TimeOf(1, "Start Time"), QTime(0, 0));
}

TEST_F(TimeActivate, AReceivedEndThatIsNoTimeFailsTheReceiveAndTheTableKeepsItsRows) {
  Set(2, kWeekdayLunch);
  // Hour 24 and minute 60 are out of range; 99 98 and 00 99 are not the 99 99 of a disabled end.
  for (const char* end : {"24 00", "12 60", "99 98", "00 99"}) {
    SCOPED_TRACE(end);
    QByteArray data(15 * 9, '\0');
    // Record 8 starts at 9 * 7 = 63. Its bytes 0-1 are the code, 2 the days and 3-4 the start, so
    // the stop is at bytes 5-6, or 68.
    data.replace(9 * 7 + 5, 2, Hex(end)); // the stop of the eighth entry
    EXPECT_ANY_THROW(Receive(*prg, {data}));
    const QList<QVariantMap> rows = RowsOf(*prg);
    ASSERT_EQ(rows.size(), 15);
    // Row 2 keeps what Set gave it, so the failed receive leaves none of the block's zero rows
    // behind.
    EXPECT_EQ(rows[1]["Function Code"].toInt(), 120);
  }
}
