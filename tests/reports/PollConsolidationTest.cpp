// Consolidating stored polls: only the polls of the report type inside every range are
// summed, grouped as the report says; the temporary poll carries the ranges and is gone
// afterwards, also when its preview fails; a thousand and more polls need no query that
// grows with their number. A number that is no quantity (a PLU number, a percent) is shown
// as the polls hold it, and polls that differ in it are not consolidated.
#include "ReportFormFixture.h"

#include "crs3000/tEcrRptCrs3000MajorGroup.h"
#include "crs3000/tEcrRptCrs3000PLU.h"
#include "crs3000/tEcrRptCrs3000SalesLabor.h"
#include "crs3000/tEcrRptCrs3000SpcItmStk.h"
#include "model/ConsolidatedPolls.h"
#include "model/TdmAllPolls.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "reports/AllPollsExport.h"
#include "reports/ConsolidationRanges.h"
#include "reports/ConsolidationStatus.h"
#include "reports/EConsolidation.h"
#include "reports/PollConsolidation.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <stdexcept>

namespace {
QString Alias() { return QString::fromLatin1(EngineConfig::kDataAlias); }

QVariantMap Plu(int memory, int code, const char* name, double total, int count) {
  return {{QStringLiteral("Memory Number"), memory}, {QStringLiteral("PluCode"), code},
          {QStringLiteral("Name"), QString::fromLatin1(name)}, {QStringLiteral("Total"), total},
          {QStringLiteral("Count"), count}, {QStringLiteral("Waste"), 1}};
}

ConsolidationRanges Ranges() {
  ConsolidationRanges r;
  r.startDate = QDate(2026, 3, 4);
  r.endDate = QDate(2026, 3, 4);
  r.firstStore = 10;
  r.lastStore = 20;
  r.firstMachine = 1;
  r.lastMachine = 4;
  return r;
}

QStringList Texts(const QString& sql, const QVariantList& values = {}) {
  TQuery query(Alias());
  query.Exec(sql, values);
  QStringList rows;
  while (query.Next()) {
    QStringList fields;
    for (int i = 0; i < query.ColumnCount(); ++i) fields << query.Value(i).toString();
    rows << fields.join(QLatin1Char('|'));
  }
  return rows;
}

qint64 Count(const QString& table) { return Texts(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).value(0).toLongLong(); }
qint64 MaxPollId() { return Texts(QStringLiteral("SELECT MAX(\"Poll Id\") FROM \"AllPolls\"")).value(0).toLongLong(); }

// What a consolidation told its status: the step texts, "show" when the bar appeared, and
// for each step of the bar the rows of the temporary poll written by then.
class StatusRecord : public ConsolidationStatus {
public:
  void ShowStep(const QString& text) override { events << text; }
  void ShowProgress() override { events << QStringLiteral("show"); }
  void StepProgress() override {
    if (!events.contains(QStringLiteral("show"))) {
      ++hiddenSteps;
      return;
    }
    events << QStringLiteral("step:") + Texts(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"Poll Id\" IN "
                                                              "(SELECT \"Poll Id\" FROM \"AllPolls\" WHERE \"Misc Info 3\" = -1)")
                                                   .arg(table))
                                             .value(0);
  }
  QString table;
  QStringList events;
  int hiddenSteps = 0;
};

class Consolidation : public ReportFormFixture {
protected:
  Consolidation() : plu(AddReport<tEcrRptCrs3000PLU>()) {}

  qint32 StorePlu(qint64 store, qint64 machine, const QList<QVariantMap>& rows) {
    PollHeader header;
    header.store = store;
    header.machine = machine;
    return Store(plu, rows, header);
  }

  // The header of a consolidated poll over Ranges(), as a consolidation writes it.
  static PollHeader LeftConsolidation() {
    PollHeader header;
    header.store = 20;
    header.machine = 1;
    header.polledRegister = -1;
    return header;
  }

  // The rows of the temporary poll while it exists, as "memory|code|name|total|count|waste".
  QStringList ConsolidatedRows(qint32 poll) const {
    return Texts(QStringLiteral("SELECT \"Memory Number\", \"PluCode\", \"Name\", \"Total\", \"Count\", \"Waste\" FROM \"%1\" "
                                "WHERE \"Poll Id\" = ? ORDER BY \"Memory Number\", \"Name\"").arg(plu.GetTableName()),
                 {poll});
  }

  // Consolidates the report's polls over Ranges() and exports the consolidated poll, which
  // `look` sees first; the export file's text, the consolidated poll's Poll Id written "#".
  std::string ConsolidatedExport(tEcrRpt& rpt, const std::function<void(qint32 poll)>& look) {
    const QString file = QDir(dir.path()).filePath(QStringLiteral("consolidated.txt"));
    PollConsolidation run(rpt, QStringLiteral("tEcrCrs3000"), rpt.GetRptName());
    QByteArray id;
    run.Run(Ranges(), [&](qint32 poll) {
      id = QByteArray::number(poll);
      look(poll);
      AllPollsExport::Export({poll}, file, AllPollsExport::Mode::Consolidated);
    });
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly)) return "no export file";
    return written.readAll().replace("\r\n" + id + ',', "\r\n#,").toStdString();
  }

  tEcrRptCrs3000PLU& plu;
};
} // namespace

TEST_F(Consolidation, FivePollsInsideTheRangesAreSummedAndTwoOutsideAreLeftOut) {
  for (qint64 store : {10, 12, 15, 20, 20})
    StorePlu(store, 2, {Plu(1, 101, "COLA", 1.50, 1), Plu(2, 102, "FISH, FRIED", 2.25, 3)});
  StorePlu(21, 2, {Plu(1, 101, "COLA", 100, 100)});  // store outside
  StorePlu(12, 5, {Plu(1, 101, "COLA", 100, 100)});  // machine outside
  const qint64 allPolls = Count(QStringLiteral("AllPolls"));
  const qint64 rows = Count(plu.GetTableName());
  const qint64 highest = MaxPollId();

  PollConsolidation run(plu, QStringLiteral("tEcrCrs3000"), QStringLiteral("PLU"));
  EXPECT_EQ(run.QualifyingPolls(Ranges()).size(), 5);
  QStringList seen, header;
  const auto outcome = run.Run(Ranges(), [&](qint32 poll) {
    seen = ConsolidatedRows(poll);
    header = Texts(QStringLiteral("SELECT \"Machine Id\", \"Store Number\", \"Machine Number\", \"Z Counter\", "
                                  "\"Poll Type\", \"Polled Area\", \"Misc Info 3\" FROM \"AllPolls\" WHERE \"Poll Id\" = ?"),
                   {poll});
  });
  EXPECT_EQ(outcome, PollConsolidation::Outcome::Done);
  EXPECT_EQ(seen, (QStringList{QStringLiteral("1|101|COLA|7.5|5|5"), QStringLiteral("2|102|FISH, FRIED|11.25|15|5")}));
  EXPECT_EQ(header, QStringList{QStringLiteral("10|20|1|4|ALL|ALL|-1")});
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), allPolls);
  EXPECT_EQ(Count(plu.GetTableName()), rows);
  EXPECT_EQ(MaxPollId(), highest);
}

// A consolidated poll a program stopped during its consolidation left behind holds the sums
// of other polls; counted in again, they would be summed twice.
TEST_F(Consolidation, AConsolidatedPollLeftByAStoppedProgramIsNotSummedAgain) {
  StorePlu(10, 2, {Plu(1, 101, "COLA", 1.50, 1)});
  StorePlu(12, 2, {Plu(1, 101, "COLA", 1.50, 1)});
  Store(plu, {Plu(1, 101, "COLA", 3.00, 2)}, LeftConsolidation());

  PollConsolidation run(plu, QStringLiteral("tEcrCrs3000"), QStringLiteral("PLU"));
  EXPECT_EQ(run.QualifyingPolls(Ranges()).size(), 2);
  QStringList seen;
  EXPECT_EQ(run.Run(Ranges(), [&](qint32 poll) { seen = ConsolidatedRows(poll); }), PollConsolidation::Outcome::Done);
  EXPECT_EQ(seen, QStringList{QStringLiteral("1|101|COLA|3|2|2")});
}

// At the next start the left poll goes, its report rows with it, and the log says so.
TEST_F(Consolidation, ALeftConsolidatedPollIsRemovedWithItsRows) {
  const qint32 stored = StorePlu(10, 2, {Plu(1, 101, "COLA", 1.50, 1)});
  const qint32 left = Store(plu, {Plu(1, 101, "COLA", 3.00, 2), Plu(2, 102, "FISH", 1, 1)}, LeftConsolidation());
  static QStringList logged;
  logged.clear();
  const QtMessageHandler kept = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    logged.append(text);
  });
  const int removed = ConsolidatedPolls::RemoveLeftOver();
  qInstallMessageHandler(kept);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(Texts(QStringLiteral("SELECT \"Poll Id\" FROM \"AllPolls\"")), QStringList{QString::number(stored)});
  EXPECT_EQ(Texts(QStringLiteral("SELECT DISTINCT \"Poll Id\" FROM \"%1\"").arg(plu.GetTableName())),
            QStringList{QString::number(stored)});
  EXPECT_EQ(logged, QStringList{QStringLiteral("Removed the consolidated poll %1 (tEcrRptCrs3000PLU) that a consolidation "
                                               "left when the program stopped during it")
                                    .arg(left)});
  EXPECT_EQ(ConsolidatedPolls::RemoveLeftOver(), 0) << "once";
}

TEST_F(Consolidation, DatesTypesAndAreasNarrowTheQualifyingPolls) {
  const qint32 z = StorePlu(12, 2, {Plu(1, 101, "COLA", 1, 1)});
  const qint32 x = StorePlu(12, 2, {Plu(1, 101, "COLA", 1, 1)});
  const qint32 late = StorePlu(12, 2, {Plu(1, 101, "COLA", 1, 1)});
  TQuery(Alias()).Exec(QStringLiteral("UPDATE \"AllPolls\" SET \"Poll Type\" = 'X', \"Polled Area\" = 'AREA 2' WHERE \"Poll Id\" = ?"), {x});
  // 23:59 of the end day still counts; the next day does not.
  TQuery(Alias()).Exec(QStringLiteral("UPDATE \"AllPolls\" SET \"Poll Date\" = ? WHERE \"Poll Id\" = ?"),
                       {TDateTime::FromQDateTime(QDateTime(QDate(2026, 3, 4), QTime(23, 59, 59))).Days(), z});
  TQuery(Alias()).Exec(QStringLiteral("UPDATE \"AllPolls\" SET \"Poll Date\" = ? WHERE \"Poll Id\" = ?"),
                       {TDateTime::FromDate(QDate(2026, 3, 5)).Days(), late});
  PollConsolidation run(plu, QStringLiteral("tEcrCrs3000"), QStringLiteral("PLU"));
  struct Case {
    const char* type;
    const char* area;
    QList<qint32> polls;
  } cases[] = {{"ALL", "ALL", {z, x}}, {"X", "ALL", {x}}, {"Z", "ALL", {z}}, {"ALL", "AREA 2", {x}}, {"Z", "AREA 2", {}}};
  for (const Case& c : cases) {
    ConsolidationRanges ranges = Ranges();
    ranges.pollType = QString::fromLatin1(c.type);
    ranges.area = QString::fromLatin1(c.area);
    EXPECT_EQ(run.QualifyingPolls(ranges), c.polls) << c.type << " " << c.area;
  }
  ConsolidationRanges none = Ranges();
  none.area = QStringLiteral("AREA 5");
  bool used = false;
  EXPECT_EQ(run.Run(none, [&](qint32) { used = true; }), PollConsolidation::Outcome::NoPolls);
  EXPECT_FALSE(used);
}

TEST_F(Consolidation, AValueHoldingQuotesIsBoundNotPasted) {
  PollHeader header;
  header.store = 12;
  header.reportClass = QStringLiteral("tPollTestRpt");
  StorePoll(header, {5});
  const QString quoted = QStringLiteral("it's \"quoted\"");
  TQuery(Alias()).Exec(QStringLiteral("UPDATE \"AllPolls\" SET \"Polled Area\" = ?"), {quoted});
  PollConsolidation run(*report, QStringLiteral("tEcr"), QStringLiteral("Poll Test"));
  ConsolidationRanges ranges = Ranges();
  ranges.area = quoted;
  EXPECT_EQ(run.QualifyingPolls(ranges).size(), 1);
}

TEST_F(Consolidation, WithoutColumnListsNumbersAreSummedPerKeyAndTheTemporaryPollGoesAlsoWhenThePreviewFails) {
  PollHeader header;
  header.store = 12;
  header.machine = 2;
  StorePoll(header, {100, 200});
  StorePoll(header, {300});
  const qint64 highest = MaxPollId();
  PollConsolidation run(*report, QStringLiteral("tEcr"), QStringLiteral("Poll Test"));
  QStringList seen;
  EXPECT_THROW(run.Run(Ranges(),
                       [&](qint32 poll) {
                         seen = Texts(QStringLiteral("SELECT \"Number\", \"Value\" FROM \"tPollTestRpt\" WHERE \"Poll Id\" = ?"),
                                      {poll});
                         throw std::runtime_error("the preview failed");
                       }),
               std::runtime_error);
  EXPECT_EQ(seen, (QStringList{QStringLiteral("1|4"), QStringLiteral("2|2")}));
  EXPECT_EQ(PollIds().size(), 2);
  EXPECT_EQ(MaxPollId(), highest);
  EXPECT_EQ(Count(QStringLiteral("tPollTestRpt")), 3);
}

TEST_F(Consolidation, FifteenHundredPollsConsolidate) {
  TDatabase& db = TSession::Default().Database(Alias());
  const qint32 first = StorePlu(12, 2, {Plu(1, 101, "COLA", 1, 1)});
  // The other polls are copies of the first, written in one transaction to keep the test quick.
  db.StartTransaction();
  for (int i = 1; i < 1500; ++i) {
    TQuery copy(db);
    copy.Exec(QStringLiteral("INSERT INTO \"AllPolls\" (\"EcrClass\", \"EcrRptClass\", \"Report Name\", \"Poll Date\", "
                             "\"Store Number\", \"Machine Number\", \"Poll Type\", \"Polled Area\") SELECT \"EcrClass\", "
                             "\"EcrRptClass\", \"Report Name\", \"Poll Date\", \"Store Number\", \"Machine Number\", "
                             "\"Poll Type\", \"Polled Area\" FROM \"AllPolls\" WHERE \"Poll Id\" = ?"),
              {first});
    const qint64 poll = copy.LastInsertId();
    const QString fields = QStringLiteral("\"Memory Number\", \"Total\", \"Count\", \"Promotion\", \"Waste\", \"Weight\", "
                                          "\"Promotion Weight\", \"Waste Weight\", \"PluCode\", \"Name\"");
    TQuery(db).Exec(QStringLiteral("INSERT INTO \"%1\" (\"Poll Id\", %2) SELECT ?, %2 FROM \"%1\" WHERE \"Poll Id\" = ?")
                        .arg(plu.GetTableName(), fields),
                    {poll, first});
  }
  db.Commit();
  PollConsolidation run(plu, QStringLiteral("tEcrCrs3000"), QStringLiteral("PLU"));
  QStringList seen;
  run.Run(Ranges(), [&](qint32 poll) { seen = ConsolidatedRows(poll); });
  EXPECT_EQ(seen, QStringList{QStringLiteral("1|101|COLA|1500|1500|1500")});
}

// The status shows every step as it begins; the bar appears before the first row is written
// and steps once for each row, as it is written.
TEST_F(Consolidation, TheStatusFollowsEveryStepAndTheBarEveryRowWritten) {
  const struct {
    int memories;
    QStringList steps;
  } cases[] = {{1, {"step:1"}}, {3, {"step:1", "step:2", "step:3"}}};
  for (const auto& c : cases) {
    QList<QVariantMap> rows;
    for (int memory = 1; memory <= c.memories; ++memory) rows << Plu(memory, 100 + memory, "COLA", 1, 1);
    const qint32 first = StorePlu(12, 2, rows);
    const qint32 second = StorePlu(12, 2, rows);
    StatusRecord status;
    status.table = plu.GetTableName();
    PollConsolidation run(plu, QStringLiteral("tEcrCrs3000"), QStringLiteral("PLU"), &status);
    QStringList atPreview;
    run.Run(Ranges(), [&](qint32) { atPreview = status.events; });
    const QStringList expected = QStringList{"Initializing Report Table...", "Retrieving Qualifing Polls...",
                                             "Adding Report Fields To SQL...", "Adding Poll IDs To SQL...",
                                             "Adding Group By's To SQL...", "Creating New Report Record...", "show"} +
                                 c.steps + QStringList{"Finding Appropriate Descriptors...", "Displaying Report..."};
    EXPECT_EQ(atPreview, expected);
    EXPECT_EQ(status.events.mid(expected.size()), (QStringList{"Deleting Temporary Report...", "Closing Tables..."}));
    EXPECT_GT(status.hiddenSteps, 0) << "the fields put into the query";
    TQuery(Alias()).Exec(QStringLiteral("DELETE FROM \"AllPolls\" WHERE \"Poll Id\" IN (?, ?)"), {first, second});
  }
}

// Without column lists each text field filled from the stored polls is a step of the bar.
TEST_F(Consolidation, EachTextFieldFilledIsAStepOfTheBar) {
  tEcrRptCrs3000PLU& noLists = plu;
  noLists.SQLGroupList.clear();
  noLists.SQLFieldsList.clear();
  noLists.SQLSumFieldsList.clear();
  StorePlu(12, 2, {Plu(1, 101, "COLA", 1, 1), Plu(2, 102, "TEA", 1, 1)});
  StatusRecord status;
  status.table = plu.GetTableName();
  PollConsolidation run(plu, QStringLiteral("tEcrCrs3000"), QStringLiteral("PLU"), &status);
  QStringList names;
  run.Run(Ranges(), [&](qint32 poll) { names = Texts(QStringLiteral("SELECT \"Name\" FROM \"%1\" WHERE \"Poll Id\" = ? "
                                                                    "ORDER BY \"Memory Number\"").arg(plu.GetTableName()), {poll}); });
  EXPECT_EQ(names, (QStringList{"COLA", "TEA"}));
  const int texts = int(status.events.indexOf(QStringLiteral("Displaying Report...")) -
                        status.events.indexOf(QStringLiteral("Finding Appropriate Descriptors...")) - 1);
  EXPECT_EQ(texts, 1) << "one text field, \"Name\": " << status.events.join(QLatin1Char('|')).toStdString();
}

// No qualifying poll: the status stops at the search, and the bar never shows.
TEST_F(Consolidation, WithoutQualifyingPollsTheStatusStopsAtTheSearch) {
  StorePlu(99, 2, {Plu(1, 101, "COLA", 1, 1)});
  StatusRecord status;
  status.table = plu.GetTableName();
  PollConsolidation run(plu, QStringLiteral("tEcrCrs3000"), QStringLiteral("PLU"), &status);
  EXPECT_EQ(run.Run(Ranges(), [](qint32) {}), PollConsolidation::Outcome::NoPolls);
  EXPECT_EQ(status.events, (QStringList{"Initializing Report Table...", "Retrieving Qualifing Polls..."}));
}

// A consolidated poll's figures are sums over its polls, beyond what one register field
// holds: thirteen polls of a PLU at nearly its most negative print whole, sign and leading
// digits, on the consolidated line and the totals line alike.
TEST_F(Consolidation, SumsBeyondOneFieldPrintWhole) {
  for (int i = 0; i < 12; ++i) StorePlu(12, 2, {Plu(1, 101, "COLA", -999999999.99, -999999999)});
  StorePlu(12, 2, {Plu(1, 101, "COLA", -323451068.65, -1)});
  PollConsolidation run(plu, QStringLiteral("tEcrCrs3000"), QStringLiteral("PLU"));
  std::optional<RptPageModel> model;
  run.Run(Ranges(), [&](qint32 poll) { model = Generate(plu, poll, false); });
  ASSERT_TRUE(model);
  const QStringList lines = LinesBelow(*model, QStringLiteral("PLU # Seq. # Descriptor"));
  ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral("COLA -11999999989 -$12,323,451,068.53"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("-11999999989 -$12,323,451,068.53"))) << lines[1].toStdString();
  EXPECT_EQ(Overflowing(*model), "");
  if (HasPdfTools()) {
    EXPECT_EQ(NotWholeInPdf(*model), "");
  }
}

// Amounts are summed to the cent: three polls whose totals add up, in binary fractions, to a
// little off the amount in any order (4361822.5199999996 or so) are written as the amount
// itself, as the export of a stored poll writes its money. The consolidated export is layout
// 0, whatever the settings say: every field, the consolidated poll's own Poll Id first, inside
// the frame whose first line carries the ranges.
TEST_F(Consolidation, AmountsAreSummedToTheCentAndExportedAsAmounts) {
  StorePlu(10, 2, {Plu(1, 101, "COLA", 1800595.32, 1), Plu(2, 102, "FISH", 0.10, 2)});
  StorePlu(12, 3, {Plu(1, 101, "COLA", 1410461.83, 1), Plu(2, 102, "FISH", 0.20, 2)});
  StorePlu(20, 4, {Plu(1, 101, "COLA", 1150765.37, 1), Plu(2, 102, "FISH", 0.00, 2)});
  OpenSettingsFile(QStringLiteral("ExportFormat"))->WriteInteger(QStringLiteral("Format"), 3);
  QStringList seen;
  const std::string exported = ConsolidatedExport(plu, [&](qint32 poll) { seen = ConsolidatedRows(poll); });
  EXPECT_EQ(seen.join(u' ').toStdString(), "1|101|COLA|4361822.52|3|3 2|102|FISH|0.3|6|3");
  // Poll Id, Memory Number, PluCode, Name, Total, Count, Promotion, Waste, the three weights.
  EXPECT_EQ(exported, "!CONSOLIDATED,PLU,3/4/2026,3/4/2026,10,20,1,4\r\n#,1,101,COLA,4361822.52,3,,3,,,\r\n"
                      "#,2,102,FISH,0.3,6,,3,,,\r\n!ENDCONSOLIDATED\r\n");
}

// A memory's code and name are what the PLU program said when each poll was decoded: the
// first poll here was read before the program was received ("Undefined", 0). Every poll's
// sales of the memory are summed into one row, named as the newest poll names it, on the
// preview (its line and the totals line) and in the export alike.
TEST_F(Consolidation, AMemoryNamedOtherwiseInAnotherPollIsOneRowWithEverySale) {
  StorePlu(10, 2, {Plu(5, 0, "Undefined", 10.00, 1), Plu(6, 130, "TEA", 1.00, 1)});
  StorePlu(12, 3, {Plu(5, 120, "COLA", 7.50, 1), Plu(6, 130, "TEA", 2.00, 2)});
  QStringList seen, lines;
  const std::string exported = ConsolidatedExport(plu, [&](qint32 poll) {
    seen = ConsolidatedRows(poll);
    lines = GeneratedLinesBelow(plu, poll, false, QStringLiteral("PLU #"));
  });
  EXPECT_EQ(seen, (QStringList{"5|120|COLA|17.5|2|2", "6|130|TEA|3|3|2"}));
  // Code, memory, name, count, total, average, share of 20.50, waste (the polls hold no
  // promotion or weight); the totals line: count, total, average, promotion, waste, weight.
  EXPECT_EQ(lines.join(u'\n').toStdString(), "120 5 COLA 2 $17.50 $8.75 85.36% 2\n130 6 TEA 3 $3.00 $1.00 14.63% 2\n"
                                             "5 $20.50 $4.10 0 4 0");
  // Poll Id, Memory Number, PluCode, Name, Total, Count, Promotion, Waste, the three weights.
  EXPECT_EQ(exported, "!CONSOLIDATED,PLU,3/4/2026,3/4/2026,10,20,1,4\r\n#,5,120,COLA,17.5,2,,2,,,\r\n"
                      "#,6,130,TEA,3,3,,2,,,\r\n!ENDCONSOLIDATED\r\n");
}

// Renamed twice during the week: the newest poll that holds the memory names it, whatever
// the other memories' polls say; a memory the newest poll lacks keeps the name of the newest
// poll that has it.
TEST_F(Consolidation, AMemoryRenamedTwiceTakesTheNameOfTheNewestPollThatHoldsIt) {
  StorePlu(20, 1, {Plu(5, 120, "COLA", 1.00, 1), Plu(7, 140, "BUN", 1.00, 1)});
  StorePlu(10, 4, {Plu(5, 121, "COKE", 2.00, 1), Plu(7, 141, "ROLL", 1.00, 1)});
  StorePlu(15, 2, {Plu(5, 122, "COLA ZERO", 4.00, 1)});
  QStringList seen;
  PollConsolidation run(plu, QStringLiteral("tEcrCrs3000"), QStringLiteral("PLU"));
  EXPECT_EQ(run.Run(Ranges(), [&](qint32 poll) { seen = ConsolidatedRows(poll); }), PollConsolidation::Outcome::Done);
  EXPECT_EQ(seen, (QStringList{"5|122|COLA ZERO|7|3|3", "7|141|ROLL|2|2|2"}));
}

// A consolidated row that the report table refuses (here a unique index on the names of a
// poll, which two memories' newest names break) is never left out in silence: the
// consolidation stops, says which row, and writes nothing.
TEST_F(Consolidation, ARowTheTableRefusesStopsTheConsolidationAndNothingIsWritten) {
  StorePlu(10, 2, {Plu(1, 101, "COLA", 1.00, 1), Plu(2, 102, "TEA", 1.00, 1)});
  StorePlu(12, 2, {Plu(1, 102, "TEA", 1.00, 1)});
  TQuery(Alias()).Exec(QStringLiteral("CREATE UNIQUE INDEX \"OneName\" ON \"%1\" (\"Poll Id\", \"Name\")").arg(plu.GetTableName()), {});
  const qint64 allPolls = Count(QStringLiteral("AllPolls"));
  const qint64 rows = Count(plu.GetTableName());
  const qint64 highest = MaxPollId();
  PollConsolidation run(plu, QStringLiteral("tEcrCrs3000"), QStringLiteral("PLU"));
  bool used = false;
  try {
    run.Run(Ranges(), [&](qint32) { used = true; });
    ADD_FAILURE() << "the consolidation went on without the refused row";
  } catch (const EConsolidation& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("The consolidation stopped and nothing was written: the "
                                                      "consolidated row of Memory Number 2 could not be written. ")))
        << e.Message().toStdString();
  }
  EXPECT_FALSE(used);
  EXPECT_EQ(Count(QStringLiteral("AllPolls")), allPolls);
  EXPECT_EQ(Count(plu.GetTableName()), rows);
  EXPECT_EQ(MaxPollId(), highest);
}

TEST(ConsolidationRangesTest, BackwardRangesAreRefusedAndOneDayIsAccepted) {
  ConsolidationRanges ok = Ranges();
  EXPECT_TRUE(ok.Accepted());
  ConsolidationRanges stores = ok, machines = ok, dates = ok;
  stores.lastStore = 9;
  machines.lastMachine = 0;
  dates.endDate = QDate(2026, 3, 3);
  for (const ConsolidationRanges& r : {stores, machines, dates}) EXPECT_FALSE(r.Accepted());
}

TEST(ConsolidationRefusalTest, ReportsThatCannotBeSummedAreRefused) {
  struct Case {
    const char* driver;
    const char* report;
    bool refused;
  } cases[] = {
      {"tEcrCrs3000", "tEcrRptCrs3000Financial", true}, {"tEcrCrs3000", "tEcrRptCrs3000Ej", true},
      {"tEcrCrs3000", "tecrrptcrs3000invt", true},       {"tEcrCrs3000", "tEcrRptCrs3000ProductMix", true},
      {"tEcrCrs3000", "tEcrRptCrs3000ClkPnchs", true},   {"tEcrCrs3000", "tEcrRptCrs3000OpnOrdTrk3", true},
      {"tEcrCrs3000", "tEcrRptCrs3000PLU", false},       {"tEcrCrs3000", "tEcrRptCrs3000EjExtra", false},
      {"tEcrOther", "tEcrRptCrs3000Ej", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConsolidationRefusal::Refused(QLatin1String(c.driver), QLatin1String(c.report)), c.refused) << c.report;
}

// Labour hours are kept in thousandths and summed so: 2.505 and 1.001 hours make 3.506 (a sum
// in cents loses the thousandths); the sales per labour hour of the consolidated preview
// follow from them (150.35 / 3.506 = 42.88), and the export writes them as they are.
TEST_F(Consolidation, LabourHoursAreSummedToTheThousandthBesideAmountsToTheCent) {
  auto& labour = AddReport<tEcrRptCrs3000SalesLabor>();
  const auto period = [](int memory, int customers, double total, double hours, double cost) {
    return QVariantMap{{QStringLiteral("Memory Number"), memory}, {QStringLiteral("Customers"), customers},
                       {QStringLiteral("Total"), total}, {QStringLiteral("Labor Hours"), hours},
                       {QStringLiteral("Labor Cost"), cost}};
  };
  PollHeader first, second;
  first.store = 10;
  second.store = 20;
  Store(labour, {period(1, 3, 100.10, 2.505, 20.05), period(2, 1, 0.10, 0.001, 0)}, first);
  Store(labour, {period(1, 4, 50.25, 1.001, 10.10), period(2, 0, 0.20, 0.002, 0)}, second);
  QStringList lines;
  const std::string exported = ConsolidatedExport(labour, [&](qint32 poll) {
    lines = GeneratedLinesBelow(labour, poll, false, QStringLiteral("Time Period Count Total Average"));
  });
  // Period 1: 7 customers, 150.35, 3.506 hours, 30.15 of cost; period 2: 1, 0.30, 0.003, 0.
  // The totals' hours print to the hundredth: 3.509 as 3.51; 150.65 / 3.509 = 42.93.
  EXPECT_EQ(lines, (QStringList{"12:00:00 AM-12:00:00 AM 7 $150.35 $21.48", "Labor Hours 3.506 $30.15 20.1%",
                                "Labor/CUST 4.31 $42.88", "12:00:00 AM-12:00:00 AM 1 $.30 $.30",
                                "Labor Hours .003 $.00 .0%", "Labor/CUST .00 $100.00", "Totals 8 $150.65 $18.83",
                                "Labor Hours 3.51 $30.15 20.0%", "Labor/CUST 3.77 $42.93"}));
  // Poll Id, Memory Number, Customers, Total, Labor Hours, Labor Cost.
  EXPECT_EQ(exported, "!CONSOLIDATED,Sales And Labor,3/4/2026,3/4/2026,10,20,1,4\r\n#,1,7,150.35,3.506,30.15\r\n"
                      "#,2,1,0.3,0.003,0\r\n!ENDCONSOLIDATED\r\n");
}

namespace {
class UnsummedNumbers : public Consolidation {
protected:
  ~UnsummedNumbers() override { PercentMode(false); }
  static void PercentMode(bool on) {
    OpenSettingsFile(QStringLiteral("Drommet"))->WriteBoolean(QStringLiteral("Value"), on);
  }
  static QVariantMap Item(int memory, int plu, const char* name, int stock) {
    return {{QStringLiteral("Memory Number"), memory}, {QStringLiteral("PLU Number"), plu},
            {QStringLiteral("Descriptor"), QString::fromLatin1(name)}, {QStringLiteral("Stock"), stock}};
  }
  static QVariantMap Group(int memory, const char* name, int count, double total, const QVariant& percent) {
    return {{QStringLiteral("Memory Number"), memory}, {QStringLiteral("Name"), QString::fromLatin1(name)},
            {QStringLiteral("Count"), count}, {QStringLiteral("Total"), total}, {QStringLiteral("Percent"), percent}};
  }
  PollHeader At(qint64 store) const {
    PollHeader header;
    header.store = store;
    header.machine = 2;
    return header;
  }
};
} // namespace

// Three stores' special item 5 is PLU 120: the consolidation shows PLU 120 with the three
// stocks summed, on the preview and in the export alike.
TEST_F(UnsummedNumbers, ThreeSpecialItemStockPollsOfOnePluShowThatPluAndTheStocksSummed) {
  auto& stock = AddReport<tEcrRptCrs3000SpcItmStk>();
  Store(stock, {Item(5, 120, "COLA", 12), Item(6, 130, "TEA", 0)}, At(10));
  Store(stock, {Item(5, 120, "COLA", -4), Item(6, 130, "TEA", 1)}, At(12));
  Store(stock, {Item(5, 120, "COLA", 30), Item(6, 130, "TEA", 2)}, At(20));
  QStringList lines;
  const std::string exported = ConsolidatedExport(stock, [&](qint32 poll) {
    lines = GeneratedLinesBelow(stock, poll, false, QStringLiteral("Memory # PLU # Descriptor Stock"));
  });
  EXPECT_EQ(lines.join(u'\n').toStdString(), "5 120 COLA 38\n6 130 TEA 3");
  // Poll Id, Memory Number, PLU Number, Descriptor, Stock.
  EXPECT_EQ(exported, "!CONSOLIDATED,Special Item Stock,3/4/2026,3/4/2026,10,20,1,4\r\n#,5,120,COLA,38\r\n"
                      "#,6,130,TEA,3\r\n!ENDCONSOLIDATED\r\n");
}

// Two polls with the same percents: the percents as they stand, the amounts and counts
// summed, and the alternate form's commissions computed from them (12.5 % of 20.201 is
// 2.525125: 2.53; 10 % of 0.101 is 0.0101: 0.01).
TEST_F(UnsummedNumbers, MajorGroupPollsWithTheSamePercentsShowThemAndSumTheAmounts) {
  PercentMode(true);
  auto& major = AddReport<tEcrRptCrs3000MajorGroup>();
  Store(major, {Group(1, "FOOD", 2, 10.10, 12.5), Group(2, "DRINK", 1, 0.05, 10)}, At(10));
  Store(major, {Group(1, "FOOD", 2, 10.10, 12.5), Group(2, "DRINK", 0, 0.05, 10)}, At(20));
  QStringList rows, lines;
  const std::string exported = ConsolidatedExport(major, [&](qint32 poll) {
    rows = Texts(QStringLiteral("SELECT \"Memory Number\", \"Count\", \"Total\", \"Percent\" FROM \"%1\" WHERE "
                                "\"Poll Id\" = ? ORDER BY 1").arg(major.GetTableName()), {poll});
    lines = GeneratedLinesBelow(major, poll, false, QStringLiteral("______"));
  });
  EXPECT_EQ(rows.join(u' ').toStdString(), "1|4|20.2|12.5 2|1|0.1|10");
  const QStringList expected{"Group Count Percent", "1 4 12.50%", "Descriptor Amount Commission", "FOOD $20.20 $2.53",
                             "Group Count Percent", "2 1 10.00%", "Descriptor Amount Commission", "DRINK $.10 $0.01",
                             "Totals", "Count 5", "Amount $20.30", "Commission $2.54"};
  EXPECT_EQ(lines.mid(0, expected.size()).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
  // Poll Id, Memory Number, Name, Total, Count, Weight, Percent.
  EXPECT_EQ(exported, "!CONSOLIDATED,Major Group,3/4/2026,3/4/2026,10,20,1,4\r\n#,1,FOOD,20.2,4,,12.5\r\n"
                      "#,2,DRINK,0.1,1,,10\r\n!ENDCONSOLIDATED\r\n");
}

// Polls that differ in a percent or in the PLU an item stands for make no consolidation:
// the user is told which column differs and where; nothing is written and nothing shown.
TEST_F(UnsummedNumbers, PollsDifferingInANumberThatIsNotSummedAreNamedAndNotConsolidated) {
  PercentMode(true);
  auto& major = AddReport<tEcrRptCrs3000MajorGroup>();
  auto& stock = AddReport<tEcrRptCrs3000SpcItmStk>();
  Store(major, {Group(1, "FOOD", 2, 10.10, 12.5), Group(2, "DRINK", 1, 1, 10), Group(3, "WINE", 1, 1, 5)}, At(10));
  Store(major, {Group(1, "FOOD", 2, 10.10, 15), Group(2, "DRINK", 1, 1, 10), Group(3, "WINE", 1, 1, QVariant())}, At(20));
  QList<QVariantMap> items, others;
  for (int memory = 1; memory <= 7; ++memory) {
    items << Item(memory, 100 + memory, "ITEM", 1);
    others << Item(memory, memory == 4 ? 104 : 200 + memory, "ITEM", 1);
  }
  Store(stock, items, At(10));
  Store(stock, others, At(12));
  const struct {
    tEcrRpt& rpt;
    const char* text;
  } cases[] = {
      {major, "These polls cannot be consolidated: they differ in a number that a consolidation shows as it stands, "
              "not summed.\n\"Percent\" differs for Memory Number 1, 3."},
      {stock, "These polls cannot be consolidated: they differ in a number that a consolidation shows as it stands, "
              "not summed.\n\"PLU Number\" differs for Memory Number 1, 2, 3, 5, 6 and more."},
  };
  for (const auto& c : cases) {
    const qint64 allPolls = Count(QStringLiteral("AllPolls"));
    const qint64 rows = Count(c.rpt.GetTableName());
    PollConsolidation run(c.rpt, QStringLiteral("tEcrCrs3000"), c.rpt.GetRptName());
    bool used = false;
    EXPECT_EQ(run.Run(Ranges(), [&](qint32) { used = true; }), PollConsolidation::Outcome::Differs);
    EXPECT_EQ(run.DifferenceText().toStdString(), c.text);
    EXPECT_FALSE(used);
    EXPECT_EQ(Count(QStringLiteral("AllPolls")), allPolls);
    EXPECT_EQ(Count(c.rpt.GetTableName()), rows);
  }
}
