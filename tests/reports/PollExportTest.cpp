// Exporting stored polls: the five layouts written as CRLF files (checked byte for byte
// against lines written out here by hand), appending, the financial follow-up, the
// consolidated frame, the silent automatic export, a bad format and a file that cannot be
// opened.
#include "PollFixture.h"
#include "RecordLockSeen.h"
#include "ShownDateTimes.h"

#include "model/EPollExport.h"
#include "model/EcrClassDef.h"
#include "model/PollAutoExport.h"
#include "model/PollExport.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TTable.h"
#include "reports/AllPollsExport.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/SettingsKeys.h"
#include "store/settings/TUtRegIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

// A report whose rows carry a descriptor text: "Number", "Desc", "Amount".
class tExportTestRpt : public tEcrRpt {
  TB_OBJECT(tExportTestRpt)

public:
  // Builds the report from its blank state only by passing the blank on to tEcrRpt; the class adds
  // no state of its own.
  explicit tExportTestRpt(TBlank blank) : tEcrRpt(blank) {}
  // Describes the table the test writes its rows to. The definition starts with the table's name
  // and empty field and index lists, which the next lines fill in.
  std::optional<TTableDef> DescribeTable() const override {
    TTableDef def{GetTableName(), {}, {}};
    def.fields = {{QStringLiteral("Poll Id"), TFieldType::Long},
                  {QStringLiteral("Number"), TFieldType::Long},
                  {QStringLiteral("Desc"), TFieldType::Alpha, 20},
                  {QStringLiteral("Amount"), TFieldType::Money}};
    // A single index over "Poll Id" then "Number", so a poll's rows are keyed by their item
    // number. Every text in kItems fits the 20 places that "Desc" gives.
    def.indexes = {{QString(), {QStringLiteral("Poll Id"), QStringLiteral("Number")}, true, true}};
    return def;
  }
};
TB_DEFINE_RPT_CLASS(tExportTestRpt, tEcrRpt)

namespace {
// One row of the item report. cents is the amount in hundredths, so 250 is written as "2.5", 1000
// as "10" and -125 as "-1.25".
struct Item {
  qint64 number;
  const char* desc;
  qint64 cents;
};
// The three items are chosen for the CSV rules: a plain text, a text holding a comma, and a text
// holding quotes together with a negative amount.
const QList<Item> kItems{{1, "Bread", 250}, {2, "FISH, FRIED", 1000}, {3, "Say \"hi\"", -125}};

// Gives an empty array when the file cannot be opened, so a missing file never equals a non-empty
// expectation.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ends every line with CRLF, the last one included: {"a", "b"} gives "a\r\nb\r\n".
QByteArray CrLf(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
  return bytes;
}

// The export reads its layout from this setting, so each test sets it before exporting rather than
// passing it in.
void SetFormat(int format) {
  OpenSettingsFile(QString::fromLatin1(SettingsKeys::ExportFormat::Section))
      ->WriteInteger(QString::fromLatin1(SettingsKeys::ExportFormat::Format.Key), format);
}

class PollExportTest : public PollFixture {
protected:
  // Registers the item report with the driver. The raw pointer is taken before the move hands
  // ownership to the driver. Format 0 is set so no test depends on a layout left behind by
  // another.
  PollExportTest() {
    auto made = tEcrFnct::New<tExportTestRpt>(&driver);
    items = made.get();
    driver.Add(std::move(made));
    SetFormat(0);
  }

  // Stores a poll header with no figures of its own, then appends one table row per item under the
  // poll's id. This lets the export find the rows by their "Poll Id".
  qint32 StoreItems(const QList<Item>& rows = kItems) {
    PollHeader header;
    header.reportClass = QStringLiteral("tExportTestRpt");
    header.reportName = QStringLiteral("Items");
    const qint32 pollId = StorePoll(header, {});
    TTable table;
    items->OpenTable(table);
    for (const Item& item : rows) {
      table.Append();
      table.FieldByName(QStringLiteral("Poll Id")).SetAsInteger(pollId);
      table.FieldByName(QStringLiteral("Number")).SetAsInteger(item.number);
      table.FieldByName(QStringLiteral("Desc")).SetAsString(QString::fromLatin1(item.desc));
      table.FieldByName(QStringLiteral("Amount")).SetAsMoney(item.cents);
      table.Post();
    }
    table.Close();
    return pollId;
  }
  // Stores a poll of the named class with the two figures 100 and 200. The tests below expect each
  // such poll to write two lines in layout 0: "id,1,1" and "id,2,2".
  qint32 StoreTest(const char* reportClass, const char* reportName) {
    PollHeader header;
    header.reportClass = QString::fromLatin1(reportClass);
    header.reportName = QString::fromLatin1(reportName);
    return StorePoll(header, {100, 200});
  }
  // Every export file goes under the fixture's folder, so the tests never write outside it.
  QString File(const QString& name) const { return QDir(dir.path()).filePath(name); }

  // Not owned: the driver holds the report.
  tExportTestRpt* items = nullptr;
};

// The rows of the item poll after "Poll Id": commas and quotes quoted, the rest as it is.
QStringList ItemRest() { return {"1,Bread,2.5", "2,\"FISH, FRIED\",10", "3,\"Say \"\"hi\"\"\",-1.25"}; }

// Puts the same text in front of each line, e.g. Prefixed("7,", {"a", "b"}) gives {"7,a", "7,b"}.
QStringList Prefixed(const QString& front, const QStringList& rest) {
  QStringList lines;
  for (const QString& line : rest) lines << front + line;
  return lines;
}
} // namespace

// The array is indexed by format number. Formats 0 and 4 carry the poll's id, and the other three
// carry the fixture's header fields in different orders.
TEST_F(PollExportTest, EachFormatWritesItsLayoutAsCrLfLines) {
  const qint32 poll = StoreItems();
  const QString id = QString::number(poll);
  // Store 12, machine 3, register date 3/3/2026, Z counter 41, type "Z", area "AREA 1".
  const QStringList expected[] = {
      Prefixed(id + QStringLiteral(","), ItemRest()),
      Prefixed(QStringLiteral("12,3,3/3/2026,41,"), ItemRest()),
      Prefixed(QStringLiteral("Items,12,3,3/3/2026,41,"), ItemRest()),
      Prefixed(QStringLiteral("12,3,3/3/2026,41,Z,AREA 1,"), ItemRest()),
      Prefixed(QStringLiteral("12,3,3/3/2026,") + id + QStringLiteral(","), ItemRest()),
  };
  // Each format writes to a file of its own, so one layout's lines never append to another's.
  for (int format = 0; format < PollExport::kFormatCount; ++format) {
    SetFormat(format);
    const QString file = File(QStringLiteral("format%1.txt").arg(format));
    EXPECT_EQ(AllPollsExport::Export({poll}, file), QStringLiteral("Data exported to ") + file);
    EXPECT_EQ(ReadAll(file), CrLf(expected[format])) << "format " << format;
  }
}

// Each call appends. The third call writes both polls again after the first two calls, giving
// one+two+one+two. "Tea" at 100 cents is written as "1".
TEST_F(PollExportTest, ExportsAppendAndNeverTruncate) {
  const qint32 first = StoreItems();
  const qint32 second = StoreItems({{7, "Tea", 100}});
  SetFormat(1);
  const QString file = File(QStringLiteral("twice.txt"));
  AllPollsExport::Export({first}, file);
  AllPollsExport::Export({second}, file);
  AllPollsExport::Export({first, second}, file);
  const QStringList one = Prefixed(QStringLiteral("12,3,3/3/2026,41,"), ItemRest());
  const QStringList two{QStringLiteral("12,3,3/3/2026,41,7,Tea,1")};
  EXPECT_EQ(ReadAll(file), CrLf(one + two + one + two));
}

// These values lie outside the range 0 to kFormatCount - 1. The format is checked before the file
// is opened, so the file is never created.
TEST_F(PollExportTest, AFormatOutsideTheRangeIsAnErrorNamingItAndWritesNothing) {
  const qint32 poll = StoreItems();
  for (int format : {-1, 5, 17}) {
    SetFormat(format);
    const QString file = File(QStringLiteral("bad.txt"));
    try {
      AllPollsExport::Export({poll}, file);
      ADD_FAILURE() << "format " << format << " was accepted";
    } catch (const EPollExport& e) {
      EXPECT_TRUE(e.Message().contains(QString::number(format))) << e.Message().toStdString();
    }
    // The same file name is used on every pass, which is why its absence proves that no pass wrote
    // it.
    EXPECT_FALSE(QFile::exists(file));
  }
}

// The file lies two folders down, and neither folder exists yet; reading it back shows that the
// export creates them and keeps the whole name.
TEST_F(PollExportTest, TheFullFileNameIsUsedAndAnUnopenableOneIsReported) {
  const qint32 poll = StoreItems({{1, "Bread", 250}});
  const QString deep = File(QStringLiteral("a-folder-that-is-not-there-yet/and-another-one-below-it/") +
                            QString(60, QLatin1Char('x')) + QStringLiteral(".txt"));
  // Guards that the name really is longer than 79 characters, so the test covers such names.
  ASSERT_GT(deep.size(), 79);
  AllPollsExport::Export({poll}, deep);
  EXPECT_EQ(ReadAll(deep), CrLf({QString::number(poll) + QStringLiteral(",1,Bread,2.5")}));

  // A folder's name cannot be opened as a file.
  try {
    // Opening a folder as a file fails, and that failure comes back as an EPollExport with a fixed
    // message.
    AllPollsExport::Export({poll}, dir.path());
    ADD_FAILURE() << "a folder was opened as the export file";
  } catch (const EPollExport& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("File Was Not Opened Correctly"));
  }
}

// An export file named after a file of the open database (a slip in the export's name) is
// refused: the database keeps its rows, and the engine's mark that it is in use stays.
TEST_F(PollExportTest, AFileOfTheOpenDatabaseIsRefusedAndTheDatabaseKept) {
  const qint32 poll = StoreItems();
  // canonicalFilePath is empty when the file does not exist, so the assertion below first checks
  // that the fixture put the database there.
  const QString database = QFileInfo(File(QStringLiteral("data/tillbridge.db"))).canonicalFilePath();
  ASSERT_FALSE(database.isEmpty());
  // Both the database file and its "-wal" file must be refused, and each must keep its size
  // exactly.
  for (const QString& file : {database, database + QStringLiteral("-wal")}) {
    SCOPED_TRACE(file.toStdString());
    const qint64 size = QFileInfo(file).size();
    try {
      AllPollsExport::Export({poll}, file);
      ADD_FAILURE() << "exported";
    } catch (const EPollExport& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("is a file of a database the program has open"))) << e.Message().toStdString();
    }
    EXPECT_EQ(QFileInfo(file).size(), size);
  }
  // The lock that another process sees on the "-shm" file must still be a read lock held by this
  // process. In other words, the refused export left the database open as it was.
  const RecordLockSeen seen = SeenFromAnotherProcess(database + QStringLiteral("-shm"), 128, 1);
  EXPECT_EQ(seen.type, F_RDLCK);
  EXPECT_EQ(seen.pid, ::getpid());
  // All three rows of the poll are still there.
  EXPECT_EQ(ReportRows(QStringLiteral("tExportTestRpt"), poll), 3);
}

TEST_F(PollExportTest, AFinancialHeadLastBringsItsOwnSectionsAndNoOtherPolls) {
  const qint32 plain = StoreItems({{1, "Bread", 250}});
  const qint32 broken = StoreTest("tEcrRptCrs3000FinancialTest", "Financial");  // its sections never came
  const qint32 whole = StoreTest("tEcrRptCrs3000FinancialTest", "Financial");
  const char* const sections[] = {"tEcrRptCrs3000SalesTest", "tEcrRptCrs3000RcptsTest", "tEcrRptCrs3000MemoTest",
                                  "tEcrRptCrs3000SysBalTest", "tEcrRptCrs3000TblSrvcTest"};
  for (const char* section : sections) StoreTest(section, "Section");
  const qint32 after = StoreTest("tEcrRptCrs3000DayShiftTest", "Day/Shift");
  SetFormat(0);
  // The two lines that each poll stored by StoreTest writes in layout 0.
  auto linesOf = [](qint32 poll) {
    return QStringList{QString::number(poll) + QStringLiteral(",1,1"), QString::number(poll) + QStringLiteral(",2,2")};
  };

  const QString brokenFile = File(QStringLiteral("broken.txt"));
  // The "broken" head has no sections after it (the next poll is another head), so it writes only
  // its own lines.
  AllPollsExport::Export({broken}, brokenFile);
  EXPECT_EQ(ReadAll(brokenFile), CrLf(linesOf(broken)));

  const QString wholeFile = File(QStringLiteral("whole.txt"));
  // Polls are written in list order, and a financial head's five sections follow it directly.
  // "broken" is not in the list, so it never appears in the output.
  AllPollsExport::Export({plain, after, whole}, wholeFile);
  QStringList expected = Prefixed(QString::number(plain) + QStringLiteral(","), {QStringLiteral("1,Bread,2.5")}) +
                         linesOf(after) + linesOf(whole);
  // The sections take the five ids right after "whole" because they were stored one after the
  // other.
  for (qint32 section = whole + 1; section <= whole + 5; ++section) expected += linesOf(section);
  EXPECT_EQ(ReadAll(wholeFile), CrLf(expected));
}

// Each financial head of the list brings its own five sections, wherever it stands; a
// section the list names as well is not written again.
TEST_F(PollExportTest, EveryFinancialHeadBringsItsSectionsAndEachPollIsWrittenOnce) {
  const char* const sections[] = {"tEcrRptCrs3000SalesTest", "tEcrRptCrs3000RcptsTest", "tEcrRptCrs3000MemoTest",
                                  "tEcrRptCrs3000SysBalTest", "tEcrRptCrs3000TblSrvcTest"};
  const qint32 phone = StoreTest("tEcrRptCrs3000FinancialTest", "Financial");
  for (const char* section : sections) StoreTest(section, "Section");
  const qint32 plain = StoreTest("tEcrRptCrs3000DayShiftTest", "Day/Shift");
  const qint32 back = StoreTest("tEcrRptCrs3000FinancialTest", "Financial");
  for (const char* section : sections) StoreTest(section, "Section");
  const QString file = File(QStringLiteral("range.txt"));
  // phone brings phone+1 to phone+5, so the listed phone+3 is not written again. In the same way,
  // back+5 comes only once after back. That makes 13 polls in all, each written once.
  AllPollsExport::Export({phone, phone + 3, plain, back, back + 5}, file);
  QStringList expected;
  for (qint32 poll : {phone, phone + 1, phone + 2, phone + 3, phone + 4, phone + 5, plain, back, back + 1, back + 2,
                      back + 3, back + 4, back + 5})
    expected << QString::number(poll) + QStringLiteral(",1,1") << QString::number(poll) + QStringLiteral(",2,2");
  EXPECT_EQ(ReadAll(file), CrLf(expected));
}

TEST_F(PollExportTest, AConsolidatedExportIsFramedAndAlwaysInLayoutZero) {
  PollHeader header;
  header.reportClass = QStringLiteral("tExportTestRpt");
  header.reportName = QStringLiteral("Items");
  // The header's fields are reused to carry the consolidation's store and machine range, as the
  // comments on each line say.
  header.machineId = QStringLiteral("2");  // first store
  header.store = 9;                        // last store
  header.machine = 1;                      // first machine
  header.zCounter = 4;                     // last machine
  header.polledRegister = -1;
  const qint32 poll = StorePoll(header, {});
  // Format 3 is set on purpose: the frame below must still use layout 0.
  SetFormat(3);
  const QString file = File(QStringLiteral("cons.txt"));
  // The poll has no item rows, so only the opening and closing frame lines are written.
  AllPollsExport::Export({poll}, file, AllPollsExport::Mode::Consolidated);
  // Poll date 3/4/2026 (the first day), register date 3/3/2026 as stored by the fixture.
  EXPECT_EQ(ReadAll(file), CrLf({QStringLiteral("!CONSOLIDATED,Items,3/4/2026,3/3/2026,2,9,1,4"),
                                 QStringLiteral("!ENDCONSOLIDATED")}));
}

TEST_F(PollExportTest, TheAutomaticExportIsSilentAndLogsItsErrors) {
  const qint32 poll = StoreItems({{1, "Bread", 250}});
  const QString database = QString::fromLatin1(EngineConfig::kDataAlias);
  const QString file = File(QStringLiteral("auto/out.txt"));
  SetFormat(1);
  // The database is named by the engine's data alias, and the table by the report's own table
  // name.
  PollAutoExport::Run(database, items->GetTableName(), poll, file);
  EXPECT_EQ(ReadAll(file), CrLf({QStringLiteral("12,3,3/3/2026,41,1,Bread,2.5")}));
  // Nothing was shown to the user.
  EXPECT_TRUE(prompter.shown.isEmpty());

  SetFormat(9);
  QStringList log;
  {
    // The sink lives only inside these braces. Once they close, the next error is no longer logged
    // and is thrown instead.
    const PollAutoExport::ScopedLog sink([&log](const QString& line) { log << line; });
    PollAutoExport::Run(database, items->GetTableName(), poll, file);
  }
  // A single log line names the bad format 9. The file still holds only the first run's line, so
  // nothing was appended.
  EXPECT_EQ(log.size(), 1);
  EXPECT_TRUE(log.value(0).contains(QStringLiteral("9")));
  EXPECT_EQ(ReadAll(file), CrLf({QStringLiteral("12,3,3/3/2026,41,1,Bread,2.5")}));
  EXPECT_TRUE(prompter.shown.isEmpty());
  // Without a session's log the error reaches the caller.
  EXPECT_THROW(PollAutoExport::Run(database, items->GetTableName(), poll, file), EPollExport);
}

// The register date of every layout, and the dates of the consolidated frame, are written
// in the user's short date as the program's start loads it from the environment's locale
// (the C locale names no region: the United States date); the automatic export writes them
// so too.
TEST_F(PollExportTest, DatesAreWrittenInTheUsersShortDate) {
  const qint32 poll = StoreItems({{1, "Bread", 250}});
  const QString id = QString::number(poll);
  PollHeader header;
  header.reportClass = QStringLiteral("tExportTestRpt");
  header.reportName = QStringLiteral("Items");
  header.machineId = QStringLiteral("2");
  header.store = 9;
  header.machine = 1;
  header.zCounter = 4;
  header.polledRegister = -1;
  const qint32 consolidated = StorePoll(header, {});
  // Each case gives the expected register date and poll date as that locale writes them in the
  // short form.
  const struct {
    const char* name;
    QLocale locale;
    const char* ecrDate;  // 3 March 2026
    const char* pollDate; // 4 March 2026
  } cases[] = {
      {"Germany", QLocale(QLocale::German, QLocale::Germany), "03.03.2026", "04.03.2026"},
      {"United States", QLocale(QLocale::English, QLocale::UnitedStates), "3/3/2026", "3/4/2026"},
      {"C locale", QLocale::c(), "3/3/2026", "3/4/2026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every export in this pass of the loop runs under c.locale.
    const ScopedProgramRegion region(c.locale);
    const QString ecrDate = QString::fromLatin1(c.ecrDate);
    const QString expected[] = {
        id + QStringLiteral(",1,Bread,2.5"),
        QStringLiteral("12,3,%1,41,1,Bread,2.5").arg(ecrDate),
        QStringLiteral("Items,12,3,%1,41,1,Bread,2.5").arg(ecrDate),
        QStringLiteral("12,3,%1,41,Z,AREA 1,1,Bread,2.5").arg(ecrDate),
        QStringLiteral("12,3,%1,%2,1,Bread,2.5").arg(ecrDate, id),
    };
    for (int format = 0; format < PollExport::kFormatCount; ++format) {
      SetFormat(format);
      // The file names include the case and the format, so no pass appends to a file written by
      // another pass.
      const QString file = File(QStringLiteral("%1-%2.txt").arg(QLatin1String(c.name)).arg(format));
      AllPollsExport::Export({poll}, file);
      EXPECT_EQ(ReadAll(file), CrLf({expected[format]})) << "format " << format;
    }

    const QString automatic = File(QStringLiteral("%1-auto.txt").arg(QLatin1String(c.name)));
    SetFormat(1);
    // The automatic export at format 1 must match the interactive export's layout 1 line.
    PollAutoExport::Run(QString::fromLatin1(EngineConfig::kDataAlias), items->GetTableName(), poll, automatic);
    EXPECT_EQ(ReadAll(automatic), CrLf({expected[1]}));

    const QString framed = File(QStringLiteral("%1-cons.txt").arg(QLatin1String(c.name)));
    // The frame's poll date and register date follow the same locale.
    AllPollsExport::Export({consolidated}, framed, AllPollsExport::Mode::Consolidated);
    EXPECT_EQ(ReadAll(framed),
              CrLf({QStringLiteral("!CONSOLIDATED,Items,%1,%2,2,9,1,4").arg(QLatin1String(c.pollDate), ecrDate),
                    QStringLiteral("!ENDCONSOLIDATED")}));
  }
}
