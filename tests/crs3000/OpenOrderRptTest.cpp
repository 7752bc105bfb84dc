// The open-order reports: tracks 1 and 2 in one table (29-byte records, 30 from ROM
// version 4), track 3 in its own, over whole polls.
#include "model/ModelFixture.h"

#include "TestSupport.h"
#include "crs3000/tEcrRptCrs3000Lane12.h"
#include "crs3000/tEcrRptCrs3000OpnOrdTrk3.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TQuery.h"

#include <QFile>

namespace {
using TestSupport::Hex;
// Report tables live in the data database under this alias, so every query below that reads stored
// rows goes through it.
const QString kData = QString::fromLatin1(EngineConfig::kDataAlias);

// The poll header is framed as block 1, so the report blocks that Save adds are numbered from 2.
// Its 12 given bytes are followed by 24 zero bytes.
QByteArray Header() { return Framed(Hex("00 58 01 03 04 26 00 0C 12 34 07 42") + QByteArray(24, '\0'), 1); }

// Pads the text with zero bytes up to the field width, so callers keep the text no longer than the
// width.
QByteArray Text(const QByteArray& text, int width) { return text + QByteArray(width - text.size(), '\0'); }

// A track 1/2 record: tracking number (7 characters, 8 from ROM version 4), order, cashier,
// time, balance.
QByteArray TrackRecord(const QByteArray& tracking, int width, const char* order, const char* time, const char* balance) {
  // The record is tracking number + 2 order bytes + 12 cashier bytes + 2 time bytes + 6 balance
  // bytes. With width 7 that is 7+2+12+2+6 = 29 bytes; with width 8 it is 30, which matches the
  // two record sizes checked below.
  return Text(tracking, width) + Hex(order) + Text("PAT", 12) + Hex(time) + Hex(balance);
}

class OpenOrderRpt : public CrsFixture {
protected:
  // Frames the header and the data blocks in order, writes them to a new work file and reads it
  // through the report. It returns the poll id the read assigned, or throws if the report refuses
  // the poll.
  qint32 Save(tEcrRpt& report, const QList<QByteArray>& data) {
    QList<QByteArray> blocks{Header()};
    for (int i = 0; i < data.size(); ++i) blocks << Framed(data[i], i + 2);
    // The counter names each poll's file apart, poll1.blk, poll2.blk and so on, so a second Save
    // in one test does not overwrite the first file.
    QFile file(WorkFile(QStringLiteral("poll%1.blk").arg(++polls_), blocks));
    report.ReadBlockFile(file);
    return report.PollId;
  }
  // Binds the poll id to the single placeholder and keeps only the first `columns` values of each
  // row.
  static QList<QVariantList> Rows(const QString& sql, qint32 pollId, int columns) {
    TQuery query(kData);
    query.Exec(sql, {pollId});
    QList<QVariantList> rows;
    while (query.Next()) {
      QVariantList row;
      for (int i = 0; i < columns; ++i) row << query.Value(i);
      rows << row;
    }
    return rows;
  }
  static QList<QVariantList> TrackRows(qint32 pollId) {
    // Tracks 1 and 2 share this one table, so rows are ordered by track first and then by their
    // place in the poll.
    return Rows(QStringLiteral("SELECT \"Track\", \"Memory Number\", \"Tracking Number\", \"Order\", \"Cashier\", "
                               "\"Time\", \"Balance\" FROM \"tEcrRptCrs3000Lane12\" WHERE \"Poll Id\" = ? "
                               "ORDER BY \"Track\", \"Memory Number\""),
                pollId, 7);
  }

  tTestDriver driver;
  int polls_ = 0;
};

// 13:45 as the table keeps a time: the day's fraction.
const double k1345 = (13 * 60 + 45) / 1440.0;

// The 29-byte class already declares an 8-character tracking number, so version 4 polls of 30-byte
// records can go into the same table. The key is the poll, the track and the place, not the
// tracking number.
TEST_F(OpenOrderRpt, TheTrackTableKeepsItsColumnOrderAndIsKeyedByTrackAndPlace) {
  auto report = tEcrFnct::New<tEcrRptCrs3000OpnOrdTrk1>(&driver);
  const std::optional<TTableDef> def = report->DescribeTable();
  QStringList names;
  for (const TFieldDef& f : def->fields) names << f.name;
  EXPECT_EQ(names, (QStringList{"Poll Id", "Tracking Number", "Track", "Memory Number", "Order", "Cashier", "Time",
                                "Balance"}));
  EXPECT_EQ(def->fields[1].size, 8);
  EXPECT_EQ(def->indexes.first().fields, (QStringList{"Poll Id", "Track", "Memory Number"}));
  EXPECT_EQ(report->GetPrgRecSize(), 29);
  EXPECT_EQ(tEcrFnct::New<tEcrRptCrs3000OpnOrdTrk2V4>(&driver)->GetPrgRecSize(), 30);
}

// Orders that share a tracking number, or have none, are all stored; a poll of each
// track goes into the one table.
TEST_F(OpenOrderRpt, OrdersWithOneTrackingNumberOrNoneAreEachStored) {
  auto track2 = tEcrFnct::New<tEcrRptCrs3000OpnOrdTrk2>(&driver);
  // The tracking text carries register code 0E, which is stored as '<'. The balance's last nibble
  // gives its sign: 25 0D is stored as -2.5 and 25 0C as 2.5.
  const QByteArray same = TrackRecord("A\x0E" "12", 7, "00 01", "13 45", "00 00 00 00 25 0D");
  const qint32 poll =
      Save(*track2, {same + TrackRecord("A\x0E" "12", 7, "00 02", "13 45", "00 00 00 00 25 0C") +
                         TrackRecord("", 7, "00 03", "00 00", "00 00 00 00 00 0C") +
                         TrackRecord("", 7, "99 99", "23 59", "00 00 00 00 00 0C")});
  const QList<QVariantList> rows = TrackRows(poll);
  ASSERT_EQ(rows.size(), 4);
  // Two orders with the same tracking number both get rows; the Memory Number, counted 1, 2, 3, 4
  // by position, keeps them apart.
  EXPECT_EQ(rows[0], (QVariantList{2, 1, "A<12", 1, "PAT", k1345, -2.5}));
  EXPECT_EQ(rows[1], (QVariantList{2, 2, "A<12", 2, "PAT", k1345, 2.5}));
  EXPECT_EQ(rows[2].mid(0, 4), (QVariantList{2, 3, "", 3}));
  // Order bytes 99 99 are read as the number 9999, and an all-zero tracking field is stored as an
  // empty text.
  EXPECT_EQ(rows[3].mid(0, 4), (QVariantList{2, 4, "", 9999}));

  auto track1 = tEcrFnct::New<tEcrRptCrs3000OpnOrdTrk1>(&driver);
  // A track 1 poll lands in the same table with Track 1, and its Memory Number starts again at 1.
  const qint32 next = Save(*track1, {same});
  EXPECT_EQ(TrackRows(next), (QList<QVariantList>{{1, 1, "A<12", 1, "PAT", k1345, -2.5}}));
}

// From ROM version 4 the tracking number has 8 characters and the order follows at 8.
TEST_F(OpenOrderRpt, AVersion4RecordHasAnEightCharacterTrackingNumber) {
  auto report = tEcrFnct::New<tEcrRptCrs3000OpnOrdTrk1V4>(&driver);
  QByteArray full;
  // Sixty 30-byte records fill 1800 bytes of the first data block; the 61st record is sent alone
  // in the next block.
  for (int i = 0; i < 60; ++i) full += TrackRecord("12345678", 8, "00 07", "13 45", "00 00 00 00 25 0D");
  const qint32 poll = Save(*report, {full, TrackRecord("ABCDEFGH", 8, "12 34", "00 01", "00 00 00 00 00 1C")});
  const QList<QVariantList> rows = TrackRows(poll);
  ASSERT_EQ(rows.size(), 61);
  EXPECT_EQ(rows[0], (QVariantList{1, 1, "12345678", 7, "PAT", k1345, -2.5}));
  // Memory numbers carry on across blocks up to 61. Time 00 01 becomes one minute, 1/1440 of a
  // day, and balance 00 1C becomes 0.01.
  EXPECT_EQ(rows[60], (QVariantList{1, 61, "ABCDEFGH", 1234, "PAT", 1 / 1440.0, 0.01}));
}

TEST_F(OpenOrderRpt, AVersion4RecordUnderThe29ByteClassDoesNotFitItsBlock) {
  auto report = tEcrFnct::New<tEcrRptCrs3000OpnOrdTrk1>(&driver);
  // A 30-byte block is not a whole number of 29-byte records, so the read throws and no poll id is
  // left stored.
  EXPECT_ANY_THROW(Save(*report, {TrackRecord("12345678", 8, "00 07", "13 45", "00 00 00 00 25 0D")}));
  EXPECT_TRUE(PollIds().isEmpty());
}

QByteArray Track3Record(const QByteArray& check, const QByteArray& table) {
  // A track 3 record is 7 check + 4 table + 12 cashier + 2 time + 6 balance = 31 bytes. Its
  // balance 01 00 0D is stored as -10.0.
  return Text(check, 7) + Text(table, 4) + Text("LEE", 12) + Hex("13 45") + Hex("00 00 00 01 00 0D");
}

QList<QVariantList> Track3Rows(qint32 pollId) {
  TQuery query(kData);
  query.Exec(QStringLiteral("SELECT \"Memory Number\", \"Check\", \"Table\", \"Cashier\", \"Time\", \"Balance\" FROM "
                            "\"tEcrRptCrs3000OpnOrd3\" WHERE \"Poll Id\" = ? ORDER BY \"Memory Number\""),
             {pollId});
  QList<QVariantList> rows;
  while (query.Next())
    rows << QVariantList{query.Value(0), query.Value(1).isNull() ? QVariant() : query.Value(1), query.Value(2),
                         query.Value(3), query.Value(4), query.Value(5)};
  return rows;
}

// Check and table numbers are digit texts: a text of digits stores its number, a blank
// one none.
TEST_F(OpenOrderRpt, Track3StoresCheckAndTableTextsAsNumbers) {
  auto report = tEcrFnct::New<tEcrRptCrs3000OpnOrdTrk3>(&driver);
  // "0001234" gives 1234, "  77" padded with zero bytes gives 77, and a check of seven spaces
  // gives null, while the table "0001" still gives 1.
  const qint32 poll = Save(*report, {Track3Record("0001234", "0012") + Track3Record("  77", "9") +
                                     Track3Record("       ", "0001")});
  EXPECT_EQ(Track3Rows(poll), (QList<QVariantList>{{1, 1234, 12, "LEE", k1345, -10.0},
                                                   {2, 77, 9, "LEE", k1345, -10.0},
                                                   {3, QVariant(), 1, "LEE", k1345, -10.0}}));
}

// The check text has seven digits: every check number the register can give is stored.
TEST_F(OpenOrderRpt, ASevenDigitCheckIsStoredWhole) {
  auto report = tEcrFnct::New<tEcrRptCrs3000OpnOrdTrk3>(&driver);
  // 40000 and 32768 are past 32767, and 9999999 is the largest seven-digit check; each must come
  // back exactly.
  const qint32 poll = Save(*report, {Track3Record("0040000", "0001") + Track3Record("9999999", "9999") +
                                     Track3Record("0032768", "0012")});
  EXPECT_EQ(Track3Rows(poll), (QList<QVariantList>{{1, 40000, 1, "LEE", k1345, -10.0},
                                                   {2, 9999999, 9999, "LEE", k1345, -10.0},
                                                   {3, 32768, 12, "LEE", k1345, -10.0}}));
}

// A data folder of an earlier version holds the track 3 table with a short "Check" column:
// the next poll's table check widens it, keeping the rows stored before.
TEST_F(OpenOrderRpt, AnEarlierTableWithAShortCheckIsWidenedKeepingItsRows) {
  auto report = tEcrFnct::New<tEcrRptCrs3000OpnOrdTrk3>(&driver);
  TTableDef earlier = *report->DescribeTable();
  earlier.fields[earlier.FieldIndex(QStringLiteral("Check"))].type = TFieldType::Short;
  TDatabase& db = TSession::Default().Database(kData);
  // Creates the table as an earlier folder would hold it, with a Short Check column, before the
  // report touches it, and gives it one row under poll 77.
  db.CreateTable(earlier);
  TQuery(db).Exec(QStringLiteral("INSERT INTO \"tEcrRptCrs3000OpnOrd3\" (\"Poll Id\", \"Memory Number\", \"Check\", "
                                 "\"Table\", \"Cashier\") VALUES (77, 1, 1234, 5, 'EARLIER')"),
                  {});
  // 1234567 does not fit a Short, so it is stored whole only if the Check column was widened
  // first.
  const qint32 poll = Save(*report, {Track3Record("1234567", "0001")});
  EXPECT_EQ(Track3Rows(poll), (QList<QVariantList>{{1, 1234567, 1, "LEE", k1345, -10.0}}));
  const QList<QVariantList> earlierRows = Track3Rows(77);
  ASSERT_EQ(earlierRows.size(), 1);
  EXPECT_EQ(earlierRows[0].mid(0, 4), (QVariantList{1, 1234, 5, "EARLIER"}));
  // The stored table definition, and not only the report's description, must now declare the
  // column Long.
  EXPECT_EQ(db.ReadTableDef(QStringLiteral("tEcrRptCrs3000OpnOrd3"))->fields[2].type, TFieldType::Long);
}

TEST_F(OpenOrderRpt, ACheckTextWithLettersFailsThePoll) {
  auto report = tEcrFnct::New<tEcrRptCrs3000OpnOrdTrk3>(&driver);
  // The first record is valid, but the letter in the second record's check fails the whole poll,
  // so none of its rows is kept.
  EXPECT_ANY_THROW(Save(*report, {Track3Record("0001234", "0012") + Track3Record("12A", "0012")}));
  EXPECT_TRUE(PollIds().isEmpty());
}
} // namespace
