// The program-table base: the local table, receiving (all or nothing, chains together),
// sending, and the program's windows.
#include "model/ModelFixture.h"
#include "TestPrograms.h"

#include "model/ERecMismatch.h"
#include "model/EcrErrors.h"
#include "model/EcrTableCheck.h"
#include "model/TBlockFileReader.h"
#include "model/tEcrPrgMaint.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"
#include "model/EcrForms.h"
#include "platform/sys/FormRegistry.h"
#include "store/odb/StorageGlobals.h"

#include <QFile>
#include <QTimer>

namespace {
// Tests the program-table base through tTestPrg objects run against the program database by
// SaveFixture. Each test builds a program with Program, changes its table through OpenTable and
// SetValues, and reads what was committed straight from the database with Values. Receives come
// from block files written by Received, and the fixture's clock, prompter and work dir supply the
// stamps, messages and files the assertions compare. A receive replaces a table, or every table of
// a chain linked through next, as a whole, and a bad block leaves all tables and LastSvd as they
// were. A send writes a block file, stamps LastSnt only through SendSucceeded, and lets events run
// between its blocks.
const QString kProg = QString::fromLatin1(EngineConfig::kProgDatabase);

class ProgramTable : public SaveFixture {
protected:
  // Builds a tTestPrg through the tEcrFnct::New factory with no owner. An empty id still gives the
  // program id "Default", so the table set becomes Default.tTestPrg.
  std::unique_ptr<tTestPrg> Program(const QString& id = QString()) {
    auto program = tEcrFnct::New<tTestPrg>(nullptr);
    program->SetProgramID(id);
    return program;
  }
  // Reads Value straight from the program database in Number order, so a test sees what was
  // committed rather than what an open table of the program holds.
  QList<qint64> Values(const QString& table) {
    TQuery query(kProg);
    query.Exec(QStringLiteral("SELECT \"Value\" FROM \"%1\" ORDER BY \"Number\"").arg(table), {});
    QList<qint64> values;
    while (query.Next()) values.append(query.Value(0).toLongLong());
    return values;
  }
  // Edits Value on existing rows from the cursor OpenTable leaves on the first row, with one
  // Edit/Post per row, then closes the table. It never appends, so three values fit the three rows
  // a new table is pre-filled with.
  void SetValues(tTestPrg& program, QList<qint64> values) {
    TTable& table = program.OpenTable();
    for (qint64 value : values) {
      table.Edit();
      table.FieldByName(QStringLiteral("Value")).SetAsInteger(value);
      table.Post();
      table.Next();
    }
    program.CloseTable();
  }
  // Writes each value as Bcd(value, 4) into its own block of received.blk. The block at 1-based
  // position badBlock becomes five zero bytes instead. For example, {10, 20, 30, 40} with badBlock
  // 3 keeps blocks 1, 2 and 4 valid and spoils block 3.
  QString Received(QList<int> values, int badBlock = 0) {
    QList<QByteArray> blocks;
    for (int i = 0; i < values.size(); ++i) blocks.append(i + 1 == badBlock ? QByteArray(5, '\0') : Bcd(values[i], 4));
    return WorkFile(QStringLiteral("received.blk"), blocks);
  }
  void Receive(tEcrPrg& program, const QString& path) {
    QFile file(path);
    program.ReadBlockFile(file);
  }
};

// The first OpenTable creates Default.tTestPrg with three pre-filled rows and stands on Number 1.
// A second program object must then find the edited 4, 5, 6 rather than fill the table again.
TEST_F(ProgramTable, OpenTableMakesTheDefaultSetOnceAndPrefillsIt) {
  auto program = Program();
  EXPECT_EQ(program->GetProgramID(), QStringLiteral("Default"));
  TTable& table = program->OpenTable();
  EXPECT_EQ(table.TableName(), QStringLiteral("Default.tTestPrg"));
  EXPECT_EQ(table.RecordCount(), 3);
  EXPECT_EQ(table.FieldByName(QStringLiteral("Number")).AsInteger(), 1); // on its first row
  SetValues(*program, {4, 5, 6});
  auto again = Program();
  again->OpenTable();
  EXPECT_EQ(Values(QStringLiteral("Default.tTestPrg")), (QList<qint64>{4, 5, 6}));
}

TEST_F(ProgramTable, ANewTableKeepsWhatAnotherObjectCommittedWhileItWasFilled) {
  auto program = Program();
  // duringFill runs while OpenTable is filling the new table. The expected rows show the fill
  // keeps the committed Number 2 with Value 42 and the extra Number 9, and adds only its missing
  // Numbers 1 and 3 with Value 0.
  program->duringFill = [] {
    // Another program object commits its received rows into the new table meanwhile.
    TQuery(kProg).Exec(QStringLiteral("INSERT INTO \"Default.tTestPrg\" (\"Number\", \"Value\") VALUES (2, 42), (9, 9)"), {});
  };
  program->OpenTable();
  TQuery query(kProg);
  query.Exec(QStringLiteral("SELECT \"Number\", \"Value\" FROM \"Default.tTestPrg\" ORDER BY \"Number\""), {});
  QList<QPair<qint64, qint64>> rows;
  while (query.Next()) rows.append({query.Value(0).toLongLong(), query.Value(1).toLongLong()});
  EXPECT_EQ(rows, (QList<QPair<qint64, qint64>>{{1, 0}, {2, 42}, {3, 0}, {9, 9}}));
}

TEST_F(ProgramTable, TheProgramIdNamesTheTableSet) {
  auto shop = Program(QStringLiteral("Shop1"));
  // Only the named set is made: opening under Shop1 must not create the Default table as a side
  // effect.
  EXPECT_EQ(shop->OpenTable().TableName(), QStringLiteral("Shop1.tTestPrg"));
  EXPECT_TRUE(TSession::Default().Database(kProg).TableExists(QStringLiteral("Shop1.tTestPrg")));
  EXPECT_FALSE(TSession::Default().Database(kProg).TableExists(QStringLiteral("Default.tTestPrg")));
}

TEST_F(ProgramTable, AReceiveReplacesTheTableAndStampsLastSvd) {
  auto program = Program();
  SetValues(*program, {1, 1, 1});
  // The three edited rows are replaced by exactly the two received ones, and LastSvd takes the
  // fixture clock's time.
  Receive(*program, Received({10, 20}));
  EXPECT_EQ(Values(QStringLiteral("Default.tTestPrg")), (QList<qint64>{10, 20}));
  EXPECT_EQ(program->LastSvd().ToQDateTime(), clock.Now());
}

TEST_F(ProgramTable, AReceiveThatFailsPartWayChangesNothing) {
  auto program = Program();
  SetValues(*program, {1, 2, 3});
  // Blocks 1 and 2 are valid, yet the table keeps {1, 2, 3}. The rows of the good blocks are
  // discarded with the bad one, and LastSvd stays zero.
  EXPECT_THROW(Receive(*program, Received({10, 20, 30, 40}, 3)), ERecMismatch);
  EXPECT_EQ(Values(QStringLiteral("Default.tTestPrg")), (QList<qint64>{1, 2, 3}));
  EXPECT_TRUE(program->LastSvd().IsZero());
}

TEST_F(ProgramTable, TheTablesOfAChainAreReplacedTogetherOrNotAtAll) {
  auto first = Program(QStringLiteral("A"));
  auto second = Program(QStringLiteral("B"));
  // Through next, a receive into first carries on into second's table. failAtBlock 2 then makes
  // second fail after first's blocks have been read.
  first->next = second.get();
  SetValues(*first, {1, 2, 3});
  SetValues(*second, {7, 8, 9});
  second->failAtBlock = 2;
  // Second's failure must undo first's replacement as well, so both tables keep their edited
  // values and first gets no LastSvd.
  EXPECT_THROW(Receive(*first, Received({10, 20})), ERecMismatch);
  EXPECT_EQ(Values(QStringLiteral("A.tTestPrg")), (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(Values(QStringLiteral("B.tTestPrg")), (QList<qint64>{7, 8, 9}));
  EXPECT_TRUE(first->LastSvd().IsZero());

  second->failAtBlock = 0;
  // With the failure cleared, the same two blocks land in both tables and second is stamped too.
  Receive(*first, Received({10, 20}));
  EXPECT_EQ(Values(QStringLiteral("A.tTestPrg")), (QList<qint64>{10, 20}));
  EXPECT_EQ(Values(QStringLiteral("B.tTestPrg")), (QList<qint64>{10, 20}));
  EXPECT_FALSE(second->LastSvd().IsZero());
}

// Writing the send file stamps nothing: only the register's taking the send does.
TEST_F(ProgramTable, ASendWritesEveryRowAndOnlyTheRegisterTakingItStampsLastSnt) {
  auto program = Program();
  SetValues(*program, {11, 22, 33});
  QFile file(dir.filePath(QStringLiteral("send.blk")));
  program->WriteBlockFile(file, true);
  file.close();
  // The reader reopens the closed file and finds one block per row, so three rows give a count of
  // 3.
  TBlockFileReader reader(file);
  EXPECT_EQ(reader.Count(), 3);
  TEcrBlock buffer{};
  qint32 length = 0;
  QList<qint64> sent;
  while (reader.Next(buffer, length)) sent.append(program->DecodeBcd(buffer, 0, length, false));
  EXPECT_EQ(sent, (QList<qint64>{11, 22, 33}));
  EXPECT_TRUE(program->LastSnt().IsZero());
  // Only SendSucceeded, standing for the register taking the send, sets LastSnt to the clock's
  // now.
  program->SendSucceeded();
  EXPECT_EQ(program->LastSnt().ToQDateTime(), clock.Now());
}

// A table holds only the rows it was made with until something else is written into it.
TEST_F(ProgramTable, ATableHoldsOnlyItsMadeRowsUntilOthersAreWritten) {
  using Rows = tEcrPrg::TableRows;
  auto program = Program(QStringLiteral("Made"));
  // A table made and pre-filled on its first open reports Made, and a non-zero value makes it Own.
  // Writing the zeros back returns it to Made, so the state follows the rows' content and not
  // whether they were edited. A four-row receive gives Own, and an empty receive gives None.
  EXPECT_EQ(program->HeldRows(), Rows::Made) << "made and pre-filled on its first opening";
  SetValues(*program, {0, 5, 0});
  EXPECT_EQ(program->HeldRows(), Rows::Own);
  SetValues(*program, {0, 0, 0});
  EXPECT_EQ(program->HeldRows(), Rows::Made) << "the very rows of a new table";
  Receive(*program, Received({7, 8, 9, 10}));
  EXPECT_EQ(program->HeldRows(), Rows::Own);
  Receive(*program, Received({}));
  EXPECT_EQ(program->HeldRows(), Rows::None);
}

// Windows are drawn and answer between the blocks of a send, as between those of a
// receive; what runs meanwhile cannot start another send of the same program.
TEST_F(ProgramTable, ASendLetsEventsRunBetweenItsBlocksButNotASecondSendOfIt) {
  auto program = Program();
  SetValues(*program, {11, 22, 33});
  QFile file(dir.filePath(QStringLiteral("send.blk")));
  QFile second(dir.filePath(QStringLiteral("second.blk")));
  // Holds BlkCount each time the zero-interval timer fires, that is, each time the send lets the
  // event loop run.
  QList<int> written; // blocks written when an event ran
  QStringList refused;
  QTimer ticker;
  ticker.setInterval(0);
  // On each tick the handler tries a second send of the same program and keeps the exception's
  // message. A second send that did not throw would leave refused empty and fail the check below.
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    written << program->BlkCount;
    // Trying only until one refusal arrives stops every later tick from throwing again.
    if (refused.isEmpty()) {
      try {
        program->WriteBlockFile(second, true);
      } catch (const Exception& e) {
        refused << e.Message();
      }
    }
  });
  ticker.start();
  program->WriteBlockFile(file, true);
  ticker.stop();
  // Ticks seen at BlkCount 1 and 2 show that events ran between blocks. The refused send must not
  // have disturbed file, which still holds three blocks.
  EXPECT_TRUE(written.contains(1) && written.contains(2)) << "events ran after the first and second blocks";
  EXPECT_EQ(refused, QStringList{"tTestPrg is already being sent"});
  file.close();
  EXPECT_EQ(TBlockFileReader(file).Count(), 3);
}

TEST_F(ProgramTable, ASendThatCannotEncodeARecordFails) {
  auto program = Program();
  // Encoding 123456789 fails with ERangeError, so the send stops before any stamp and LastSnt
  // stays zero.
  SetValues(*program, {11, 123456789, 33}); // the second value needs nine digits
  QFile file(dir.filePath(QStringLiteral("send.blk")));
  EXPECT_THROW(program->WriteBlockFile(file, true), ERangeError);
  EXPECT_TRUE(program->LastSnt().IsZero());
}

TEST_F(ProgramTable, TheProgressWindowShowsOnlyForMoreThanOneBlock) {
  QStringList seen;
  // The hook records each percent and the close. One block shows no window at all. Three blocks
  // give 0, then 33 and 66 after the first two (integer thirds of 100), then 100 and a close.
  ScopedForm<SaveProgressRequest> progress([&](SaveProgressRequest& request) {
    seen << (request.close ? QStringLiteral("close") : QString::number(request.percent));
    return 0;
  });
  auto program = Program();
  Receive(*program, Received({1}));
  EXPECT_TRUE(seen.isEmpty());
  Receive(*program, Received({1, 2, 3}));
  EXPECT_EQ(seen, (QStringList{"0", "33", "66", "100", "close"}));
}

TEST_F(ProgramTable, MaintainOpensTheMaintenanceFormOverTheTable) {
  auto program = Program();
  // Without a maintenance form class, the base reports Not Implemented through the prompter.
  program->Maintain();
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Not Implemented")});

  class Maintained : public tTestPrg {
  public:
    Maintained() : tTestPrg(TBlank{}) {}
    QString GetMaintFormClass() const override { return QStringLiteral("TfrmTestMnt"); }
  } maintained;
  bool tableOpen = false;
  QString caption;
  ScopedForm<PrgMaintRequest> form(
      [&](PrgMaintRequest& request) {
        tEcrPrg& prg = request.program;
        // While the form runs, MaintLink must be active and auto-editing over the program's table.
        // Once Maintain returns, the link's data set is closed again.
        tableOpen = prg.MaintLink() && prg.MaintLink()->DataSet().Active() && prg.MaintLink()->AutoEdit();
        caption = request.caption;
        return 1;
      },
      QStringLiteral("TfrmTestMnt"));
  maintained.Maintain();
  EXPECT_TRUE(tableOpen);
  EXPECT_EQ(caption, QStringLiteral("Test Program"));
  EXPECT_FALSE(maintained.MaintLink()->DataSet().Active()); // closed once the form returned
}

TEST_F(ProgramTable, OptionsFormOnlyWhenTheProgramHasOne) {
  auto program = Program();
  // tTestPrg keeps the base options class, so MntPrgOpts returns true without showing a form.
  EXPECT_TRUE(program->MntPrgOpts());
  class WithOptions : public tTestPrg {
  public:
    WithOptions() : tTestPrg(TBlank{}) {}
    QString GetOptsFormClass() const override { return QStringLiteral("TfmTestOpts"); }
  } withOptions;
  int answer = 0;
  ScopedForm<PrgOptsRequest> form([&](PrgOptsRequest&) { return answer; }, QStringLiteral("TfmTestOpts"));
  // With a registered form, the result follows the form's answer: 0 gives false and 1 gives true.
  EXPECT_FALSE(withOptions.MntPrgOpts());
  answer = 1;
  EXPECT_TRUE(withOptions.MntPrgOpts());
}

TEST_F(ProgramTable, ATableThatFailsItsCheckIsReportedAndNeverMadeAfresh) {
  TDatabase& db = *OpenProgDatabase();
  // A Default.tTestPrg whose only column is an Alpha Number fails the structure check. OpenTable
  // throws ETableCheck, and the kept row shows the table was neither dropped nor rebuilt.
  TTableDef wrong{QStringLiteral("Default.tTestPrg"), {{QStringLiteral("Number"), TFieldType::Alpha, 5}}, {}};
  db.CreateTable(wrong);
  TQuery(db).Exec(QStringLiteral("INSERT INTO \"Default.tTestPrg\" VALUES (?)"), {QStringLiteral("keep")});
  auto program = Program();
  EXPECT_THROW(program->OpenTable(), ETableCheck);
  EXPECT_EQ(Rows(kProg, QStringLiteral("Default.tTestPrg")), 1);
}

TEST_F(ProgramTable, TheCheckWantsABooleanFirst) {
  auto program = Program();
  try {
    // The first entry of the CheckTables list must be a boolean, and the text "false" is not one.
    // The call throws with that message, and ADD_FAILURE catches a call that does not throw.
    program->CheckTables({TDefValue::Text(QStringLiteral("false")), TDefValue::Text(dir.path())});
    ADD_FAILURE();
  } catch (const ETableCheck& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("CheckTables invalid parameter"));
  }
}

TEST_F(ProgramTable, BaseValues) {
  // Pins the defaults a program that overrides nothing gets from the base, and checks that
  // SetLastMod round-trips a day count of 5.5.
  auto program = Program();
  EXPECT_EQ(program->GetFirstBlk(), 1);
  EXPECT_EQ(program->GetLastBlk(), 32767);
  EXPECT_EQ(program->GetBlkOffset(), 0);
  EXPECT_EQ(program->GetBlkRestSize(), 0);
  EXPECT_EQ(program->GetMaxRecsInBlk(), 1);
  EXPECT_EQ(program->GetPrgCode(), 0);
  EXPECT_EQ(program->NextPrgClass(), nullptr);
  EXPECT_EQ(program->GetDataBaseName(), QStringLiteral("ProgDatabase"));
  EXPECT_EQ(program->GetOptsFormClass(), QStringLiteral("TfmEcrRptOptNone"));
  const tEcrPrgCapSet caps = program->GetPrgCapSet();
  EXPECT_TRUE(caps.Has(tEcrPrgCaps::EcrPrgSend) && caps.Has(tEcrPrgCaps::EcrPrgReceive) && caps.Has(tEcrPrgCaps::EcrPrgMaint));
  EXPECT_FALSE(caps.Has(tEcrPrgCaps::EcrPrgNotSendAll));
  program->SetLastMod(TDateTime(5.5));
  EXPECT_EQ(program->LastMod().Days(), 5.5);
}
} // namespace
