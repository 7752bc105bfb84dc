// Register program 17 under a 3.02 driver: the sub groups in block 1 and the major groups in
// block 2, each table in its fixed slots, against records written out by hand.
#include "GroupsFixture.h"

#include "model/ERecMismatch.h"
#include "model/EcrErrors.h"
#include "crs3000/TEcrNameLookup.h"
#include "model/tEcrPrg.h"
#include "model/tEcrRpt.h"

namespace {
class Groups : public GroupsFixture {};

// A sub group of each kind of value, then the 98 others as the new table holds them.
QByteArray PrefilledSubGroups(int from) {
  QByteArray records;
  for (int n = from; n <= 99; ++n) records += QByteArray(12, '0') + QByteArray(3, '\0');
  return records;
}
} // namespace

TEST_F(Groups, NewTablesHoldTheRegistersSlotsDecodedFromZeros) {
  const QList<QVariantMap> subs = RowsOf(SubGrp());
  ASSERT_EQ(subs.size(), 99);
  EXPECT_EQ(subs[0], (QVariantMap{{"Number", 1}, {"Descriptor", "000000000000"}, {"Major Group 1", 0},
                                  {"Major Group 2", 0}, {"Major Group 3", 0}}));
  EXPECT_EQ(subs[98]["Number"], 99);
  const QList<QVariantMap> majors = RowsOf(MajGrp());
  ASSERT_EQ(majors.size(), 20);
  EXPECT_EQ(majors[19], Major(20, "000000000000", false));
}

// "Major Group 1" 12 goes as the byte 0x12; the name in the register's codes, blank padded.
// Block 2 follows with every major group: the flag in bit 0 alone.
TEST_F(Groups, TheSendIsBlock1Of99SubGroupsThenBlock2Of20MajorGroups) {
  TTable& subs = SubGrp().OpenTable();
  subs.Edit();
  subs.FieldByName("Descriptor").SetAsString("DRINKS");
  subs.FieldByName("Major Group 1").SetAsInteger(12);
  subs.FieldByName("Major Group 2").SetAsInteger(3);
  subs.FieldByName("Major Group 3").SetAsInteger(99);
  subs.Post();
  SubGrp().CloseTable();
  TTable& majors = MajGrp().OpenTable();
  majors.Edit();
  majors.FieldByName("Descriptor").SetAsString("FOOD<1>");
  majors.FieldByName("Time Period Print").SetAsBoolean(true);
  majors.Post();
  MajGrp().CloseTable();

  const QList<QByteArray> blocks = Send(Head());
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(blocks[0].toHex(' '),
            (Hex("01 63 44 52 49 4E 4B 53 20 20 20 20 20 20 12 03 99") + PrefilledSubGroups(2)).toHex(' '));
  QByteArray majorRecords = Hex("46 4F 4F 44 0E 31 0F 20 20 20 20 20 01");
  for (int n = 2; n <= 20; ++n) majorRecords += QByteArray(12, '0') + '\0';
  EXPECT_EQ(blocks[1].toHex(' '), (Hex("02 14") + majorRecords).toHex(' '));
}

TEST_F(Groups, AReceivedFlagByteSetsTimePeriodPrintFromBit0AloneAndGoesBackAs01) {
  Receive(Head(), {PrefilledSubGroups(1), MajRecord("SALADS", 0x81) + MajRecord("SOUPS", 0x80) +
                                              Zeros(18, 13)});
  const QList<QVariantMap> majors = RowsOf(MajGrp());
  ASSERT_EQ(majors.size(), 20);
  EXPECT_EQ(majors[0], Major(1, "SALADS      ", true));
  EXPECT_EQ(majors[1], Major(2, "SOUPS       ", false));
  const QList<QByteArray> blocks = Send(Head());
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(blocks[1].mid(2, 26).toHex(' '), (MajRecord("SALADS", 0x01) + MajRecord("SOUPS", 0x00)).toHex(' '));
}

// Sub groups are read with their register numbers; the digit bytes read as digits.
TEST_F(Groups, AReceivedSubGroupIsReadFromTheRegistersBytes) {
  QByteArray subs = SubRecord("BURGERS", "05 12 00") + Hex("42 00 01 20 20 20 20 20 20 20 20 20 20 00 00") +
                    PrefilledSubGroups(3);
  Receive(Head(), {subs, Zeros(20, 13)});
  const QList<QVariantMap> rows = RowsOf(SubGrp());
  ASSERT_EQ(rows.size(), 99);
  EXPECT_EQ(rows[0], (QVariantMap{{"Number", 1}, {"Descriptor", "BURGERS     "}, {"Major Group 1", 5},
                                  {"Major Group 2", 12}, {"Major Group 3", 0}}));
  EXPECT_EQ(rows[1]["Descriptor"], "B01         ");
  EXPECT_EQ(rows[1]["Number"], 2);
}

// Switch off, a table of 25 rows: the receive rebuilds it from the block's 20.
TEST_F(Groups, SwitchOffAReceiveLeavesTheTwentyReceivedMajorGroups) {
  QList<QVariantMap> extra;
  for (int n = 21; n <= 25; ++n) extra << Major(n, "EXTRA", true);
  Store(MajGrp(), extra);
  ASSERT_EQ(RowsOf(MajGrp()).size(), 25);
  QByteArray majors;
  for (int n = 1; n <= 20; ++n) majors += MajRecord(QByteArray("MG") + QByteArray::number(n), n % 2);
  Receive(Head(), {PrefilledSubGroups(1), majors});
  const QList<QVariantMap> rows = RowsOf(MajGrp());
  ASSERT_EQ(rows.size(), 20);
  EXPECT_EQ(rows[19], Major(20, "MG20        ", false));
  EXPECT_EQ(rows[0], Major(1, "MG1         ", true));
}

// Switch on, the same 25 rows with percents: rows 1-20 take the received names and flags and
// keep their percents, rows 21-25 stay as they were.
TEST_F(Groups, SwitchOnAReceiveUpdatesMajorGroups1To20AndKeepsEveryPercentAndTheOtherRows) {
  Drommet(true);
  TTable& table = MajGrp().OpenTable();
  for (table.First(); !table.Eof(); table.Next()) {
    table.Edit();
    table.FieldByName("Percent").SetAsFloat(table.FieldByName("Number").AsInteger() + 0.5);
    table.Post();
  }
  MajGrp().CloseTable();
  QList<QVariantMap> extra;
  for (int n = 21; n <= 25; ++n) extra << QVariantMap{{"Number", n}, {"Descriptor", "EXTRA"}, {"Percent", 2.25}};
  Store(MajGrp(), extra);
  QByteArray majors;
  for (int n = 1; n <= 20; ++n) majors += MajRecord(QByteArray("MG") + QByteArray::number(n), 0x01);
  Receive(Head(), {PrefilledSubGroups(1), majors});

  const QList<QVariantMap> rows = RowsOf(MajGrp());
  ASSERT_EQ(rows.size(), 25);
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(rows[n - 1]["Descriptor"], QStringLiteral("MG%1").arg(n).leftJustified(12));
    EXPECT_EQ(rows[n - 1]["Time Period Print"], true);
    EXPECT_DOUBLE_EQ(rows[n - 1]["Percent"].toDouble(), n + 0.5);
  }
  EXPECT_EQ(Column(rows.mid(20), "Descriptor"), QVariantList(5, "EXTRA"));
  EXPECT_EQ(Column(rows.mid(20), "Percent"), QVariantList(5, 2.25));
}

// Switch on: numbers that stand elsewhere than at the received record's index (a gap before
// them, a row past the register's numbers) are found by number and updated; the missing ones
// are added. Nothing ends the receive with a key violation.
TEST_F(Groups, SwitchOnARowIsFoundByItsNumberWhereverItStands) {
  Drommet(true);
  Empty(MajGrp());
  Store(MajGrp(), {{{"Number", 3}, {"Descriptor", "OLD3"}, {"Percent", 7.0}},
                   {{"Number", 5}, {"Descriptor", "OLD5"}, {"Percent", 9.0}},
                   {{"Number", 40}, {"Descriptor", "FORTY"}, {"Percent", 1.0}}});
  QByteArray majors;
  for (int n = 1; n <= 20; ++n) majors += MajRecord(QByteArray("NEW") + QByteArray::number(n), 0);
  Receive(Head(), {PrefilledSubGroups(1), majors});
  const QList<QVariantMap> rows = RowsOf(MajGrp());
  ASSERT_EQ(rows.size(), 21);
  EXPECT_EQ(rows[2]["Descriptor"], "NEW3        ");
  EXPECT_EQ(rows[2]["Percent"], 7.0);
  EXPECT_EQ(rows[4]["Percent"], 9.0);
  EXPECT_TRUE(rows[0]["Percent"].isNull());
  EXPECT_EQ(rows[20], (QVariantMap{{"Number", 40}, {"Descriptor", "FORTY"}, {"Time Period Print", QVariant()},
                                   {"Percent", 1.0}}));
}

TEST_F(Groups, SwitchOnAnEmptyTableTakesEveryReceivedMajorGroup) {
  Drommet(true);
  Empty(MajGrp());
  Receive(Head(), {PrefilledSubGroups(1), MajRecord("A", 1) + Zeros(19, 13)});
  const QList<QVariantMap> rows = RowsOf(MajGrp());
  ASSERT_EQ(rows.size(), 20);
  EXPECT_EQ(rows[0]["Descriptor"], "A           ");
  EXPECT_EQ(rows[19]["Number"], 20);
}

// A block 2 that is not a whole number of major groups fails the receive of the whole chain:
// the sub groups, already decoded from block 1, are not replaced either.
TEST_F(Groups, AMisSizedMajorGroupBlockChangesNeitherTable) {
  for (bool drommet : {false, true}) {
    SCOPED_TRACE(drommet);
    Drommet(drommet);
    const QList<QVariantMap> subsBefore = RowsOf(SubGrp());
    const QList<QVariantMap> majorsBefore = RowsOf(MajGrp());
    const QByteArray subs = SubRecord("CHANGED", "01 02 03") + PrefilledSubGroups(2);
    EXPECT_THROW(Receive(Head(), {subs, Zeros(20, 13).chopped(1)}), ERecMismatch);
    EXPECT_THROW(Receive(Head(), {subs, Zeros(21, 13)}), ERecMismatch);
    EXPECT_EQ(RowsOf(SubGrp()), subsBefore);
    EXPECT_EQ(RowsOf(MajGrp()), majorsBefore);
  }
}

// Fixed slots: a missing row leaves its slot as zero bytes and every later record at its own
// place; an empty major-group table still fills block 2 with its 20 slots.
TEST_F(Groups, AMissingRowIsAZeroSlotAndNoRecordMoves) {
  TTable& subs = SubGrp().OpenTable();
  ASSERT_TRUE(subs.FindKey({50}));
  subs.Delete();
  ASSERT_TRUE(subs.FindKey({51}));
  subs.Edit();
  subs.FieldByName("Descriptor").SetAsString("FIFTY ONE");
  subs.Post();
  SubGrp().CloseTable();
  Empty(MajGrp());
  const QList<QByteArray> blocks = Send(Head());
  ASSERT_EQ(blocks.size(), 2);
  ASSERT_EQ(blocks[0].size(), 2 + 99 * 15);
  EXPECT_EQ(quint8(blocks[0][1]), 99);
  EXPECT_EQ(blocks[0].mid(2 + 49 * 15, 15), Zeros(1, 15));
  EXPECT_EQ(blocks[0].mid(2 + 50 * 15, 15), SubRecord("FIFTY ONE", "00 00 00"));
  EXPECT_EQ(blocks[1], Hex("02 14") + Zeros(20, 13));
}

// More rows than the register has slots, or a number without a slot, refuse the send: the
// file holds no block.
TEST_F(Groups, RowsBeyondTheSlotsRefuseTheSend) {
  struct Case {
    const char* name;
    const char* cls;
    QVariantMap row;
  };
  const Case cases[] = {{"major group 21", "tEcrPrgCrs3000MajGrp", Major(21, "X", false)},
                        {"sub group 100", "tEcrPrgCrs3000SubGrp", {{"Number", 100}, {"Descriptor", "X"}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(Prg(c.cls), {c.row});
    try {
      Send(Head());
      ADD_FAILURE() << "sent";
    } catch (const EEncodeAborted& e) {
      EXPECT_TRUE(e.Message().contains("the register has room for")) << e.Message().toStdString();
    }
    EXPECT_TRUE(Blocks(dir.filePath("send.ecr")).isEmpty());
    TTable& table = Prg(c.cls).OpenTable();
    ASSERT_TRUE(table.FindKey({c.row["Number"]}));
    table.Delete();
    Prg(c.cls).CloseTable();
  }
  // A number without a slot among the right count of rows.
  TTable& table = MajGrp().OpenTable();
  ASSERT_TRUE(table.FindKey({20}));
  table.Edit();
  table.FieldByName("Number").SetAsInteger(0);
  table.Post();
  MajGrp().CloseTable();
  EXPECT_THROW(Send(Head()), EEncodeAborted);
}

TEST_F(Groups, AMajorGroupNumberPast99RefusesTheSendNamingTheRowAndField) {
  TTable& subs = SubGrp().OpenTable();
  ASSERT_TRUE(subs.FindKey({7}));
  subs.Edit();
  subs.FieldByName("Major Group 2").SetAsInteger(100);
  subs.Post();
  SubGrp().CloseTable();
  try {
    Send(Head());
    ADD_FAILURE() << "sent";
  } catch (const EEncodeAborted& e) {
    EXPECT_TRUE(e.Message().contains("\"Major Group 2\"")) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("Number 7")) << e.Message().toStdString();
  }
}

// The 1.x drivers hold the head alone: the transfer is block 1. A received block 2 has no
// table to go to: the receive is refused rather than drop it without a word, and the sub
// groups keep their rows.
TEST_F(Groups, AHeadWithoutMajorGroupsSendsAndReceivesBlock1Alone) {
  Use("tEcrCrs3000V0061");
  EXPECT_THROW(Prg("tEcrPrgCrs3000MajGrp"), EAssertionFailed);
  const QList<QByteArray> blocks = Send(Head());
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0], Hex("01 63") + PrefilledSubGroups(1));
  const QByteArray block1 = SubRecord("ONLY", "01 00 00") + PrefilledSubGroups(2);
  Receive(Head(), {block1});
  EXPECT_EQ(RowsOf(Head()).value(0).value("Descriptor"), "ONLY        ");
  try {
    Receive(Head(), {SubRecord("CHANGED", "01 00 00") + PrefilledSubGroups(2), MajRecord("DROPPED", 1) + Zeros(19, 13)});
    ADD_FAILURE() << "received";
  } catch (const ERecMismatch& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Block Count Mismatch, got: 2  expecting: 1"));
  }
  EXPECT_EQ(RowsOf(Head()).value(0).value("Descriptor"), "ONLY        ");
}

TEST_F(Groups, TheProgramsOfTheChain) {
  struct Case {
    const char* cls;
    const char* name;
    tEcrPrgCapSet caps;
    const char* table;
    const char* detail;
    const char* print;
  };
  const Case cases[] = {
      {"tEcrPrgCrs3000Groups", "Groups", {tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive}, "tEcrPrgCrs3000SubGrp", "", ""},
      {"tEcrPrgCrs3000SubGrp", "Sub Group", {tEcrPrgCaps::EcrPrgMaint}, "tEcrPrgCrs3000SubGrp", "TFrmEcrPrgCrs3000SubGrpFm",
       "TFrmEcrPrgCrs3000SubGrpQr"},
      {"tEcrPrgCrs3000MajGrp", "Major Group", {tEcrPrgCaps::EcrPrgMaint}, "tEcrPrgCrs3000MajGrp",
       "TFrmEcrPrgCrs3000MajorGrpFm", "TFrmEcrPrgCrs3000MajGrpQr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    tEcrPrg& prg = Prg(c.cls);
    EXPECT_EQ(prg.GetPrgCode(), 17);
    EXPECT_EQ(prg.GetPrgName(), c.name);
    EXPECT_EQ(prg.GetPrgCapSet(), c.caps);
    EXPECT_EQ(prg.GetTableName(), c.table);
    EXPECT_EQ(prg.GetDetailFormClass(), c.detail);
    EXPECT_EQ(prg.GetPrintFormClass(), c.print);
  }
}

// The head and the sub-group editor work on one table.
TEST_F(Groups, TheSubGroupEditorsRowsAreWhatTheHeadSends) {
  TTable& subs = SubGrp().OpenTable();
  subs.Last();
  subs.Edit();
  subs.FieldByName("Descriptor").SetAsString("LAST");
  subs.Post();
  SubGrp().CloseTable();
  EXPECT_EQ(Send(Head()).value(0).right(15), SubRecord("LAST", "00 00 00"));
}

// The switch turned on while the program's table exists without "Percent": the next opening
// of the table, the next detail window and the report's look-up all find the column, and
// the rows are as they were. Turned off again, the table keeps the column and still opens.
TEST_F(Groups, TurningTheSwitchOnGivesAnExistingMajorGroupTableItsPercentWithItsRowsKept) {
  Store(MajGrp(), {Major(21, "KEPT", true)});
  const QList<QVariantMap> before = RowsOf(MajGrp());
  ASSERT_FALSE(before[0].contains("Percent"));
  EXPECT_EQ(MajGrp().GetDetailFormClass(), "TFrmEcrPrgCrs3000MajorGrpFm");

  Drommet(true);
  EXPECT_EQ(MajGrp().GetDetailFormClass(), "TFrmEcrPrgCrs3000MajorGrp2Fm");
  const QList<QVariantMap> after = RowsOf(MajGrp());
  ASSERT_EQ(after.size(), 21);
  for (qsizetype i = 0; i < after.size(); ++i) {
    QVariantMap expected = before[i];
    expected.insert("Percent", QVariant());
    EXPECT_EQ(after[i], expected) << i;
  }
  TTable& table = MajGrp().OpenTable();
  ASSERT_TRUE(table.FindKey({21}));
  table.Edit();
  table.FieldByName("Percent").SetAsFloat(4.5);
  table.Post();
  MajGrp().CloseTable();

  Drommet(false);
  EXPECT_EQ(MajGrp().GetDetailFormClass(), "TFrmEcrPrgCrs3000MajorGrpFm");
  EXPECT_EQ(RowsOf(MajGrp()).value(20).value("Percent"), 4.5);
}

// The report's look-up, across polls: the first with the switch off opens its cursor on the
// table without "Percent", the next (switch on) reads the column that the table gains.
TEST_F(Groups, TheReportLookUpFindsPercentInATableMadeBeforeTheSwitchWasOn) {
  const tEcrRpt* report = Driver().FindRptByClass("tEcrRptCrs3000MajorGroup");
  ASSERT_NE(report, nullptr);
  TEcrNameLookup lookup;
  EXPECT_EQ(lookup.FindFields(*report, "tEcrPrgCrs3000MajGrp", 1, {"Descriptor"}),
            QVariantList{"000000000000"});
  Drommet(true);
  EXPECT_EQ(lookup.FindFields(*report, "tEcrPrgCrs3000MajGrp", 1, {"Descriptor", "Percent"}),
            (QVariantList{"000000000000", QVariant()}));
  TEcrNameLookup fresh;
  EXPECT_EQ(fresh.FindFields(*report, "tEcrPrgCrs3000MajGrp", 2, {"Percent"}), QVariantList{QVariant()});
}
