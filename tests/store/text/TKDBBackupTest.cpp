// Table text export and import, and the poll export layouts.
#include "platform/engine/EDBEngineError.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Cp1252.h"
#include "platform/sys/Prompter.h"
#include "store/streaming/FileErrors.h"
#include "store/text/TKDBBackup.h"

#include "OdbTestSupport.h"
#include "PlantedFolder.h"
#include "PlantedName.h"
#include "RecordLockSeen.h"
#include "SharedFolder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <tuple>
#include <unistd.h>

namespace {
// The alias each test binds to its own temporary folder in SetUp; the text backups then go to
// TextBkup inside that folder, as the first test checks.
const QString kAlias = QStringLiteral("TEXT_BACKUP_TEST");

// Every byte value from 0 to 255 once, so a blob round trip shows any byte the .mem file or the
// text layer alters.
QByteArray AllBytes() {
  QByteArray bytes;
  for (int b = 0; b < 256; ++b) bytes += char(b);
  return bytes;
}

class TKDBBackupTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The alias must point at the folder before SetDatabaseName, which raises EDBEngineError for
    // an alias it cannot find.
    EngineConfig::SetAlias(kAlias, dir_.path());
    backup_.SetDatabaseName(kAlias);
  }

  TDatabase& Db() { return TSession::Default().Database(kAlias); }

  void Create(const TTableDef& def, const QList<QVariantList>& rows) {
    Db().CreateTable(def);
    Append(def.name, rows);
  }

  // Invalid QVariant entries are skipped, leaving those fields empty, and a row may list fewer
  // values than the table has fields, as rows added by tests below do.
  void Append(const QString& table, const QList<QVariantList>& rows) {
    TTable cursor(kAlias, table);
    cursor.Open();
    for (const QVariantList& row : rows) {
      cursor.Append();
      for (int i = 0; i < row.size(); ++i)
        if (row[i].isValid()) cursor.Fields(i).SetValue(row[i]);
      cursor.Post();
    }
  }

  // Every row's values, in key order.
  QList<QVariantList> Rows(const QString& table) {
    TTable cursor(kAlias, table);
    cursor.Open();
    QList<QVariantList> rows;
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
      QVariantList row;
      for (int i = 0; i < cursor.FieldCount(); ++i) row << cursor.Fields(i).Value();
      rows << row;
    }
    return rows;
  }

  QString WorkFile(const QString& name) const { return QDir(backup_.WorkDir()).filePath(name); }

  // Writes a file into the work folder, which is made when missing.
  void WriteWorkFile(const QString& name, const QByteArray& bytes) {
    QDir().mkpath(backup_.WorkDir());
    TestSupport::WriteFile(WorkFile(name), bytes);
  }

  // Members are destroyed in reverse order: scoped_ goes before the prompter_ it was made from,
  // and config_ outlives the backup and the temporary folder that use the alias.
  ScopedEngineConfig config_;
  QTemporaryDir dir_;
  TKDBBackup backup_;
  // prompter_ records, in order, each message the backup shows, which tests read through shown and
  // Texts(); scoped_ installs it for the fixture's lifetime.
  ScriptedPrompter prompter_;
  ScopedPrompter scoped_{prompter_};
};

// A program table with a field of every kind the text form carries.
TTableDef ItemsDef() {
  TTableDef def;
  def.name = QStringLiteral("Items");
  def.fields = {{QStringLiteral("Number"), TFieldType::Long},     {QStringLiteral("Desc"), TFieldType::Alpha, 40},
                {QStringLiteral("Price"), TFieldType::Money},     {QStringLiteral("Qty"), TFieldType::Short},
                {QStringLiteral("Rate"), TFieldType::Number},     {QStringLiteral("Active"), TFieldType::Logical},
                {QStringLiteral("Day"), TFieldType::Date},        {QStringLiteral("Stamp"), TFieldType::DateTime},
                {QStringLiteral("At"), TFieldType::Time},         {QStringLiteral("Notes"), TFieldType::Memo},
                {QStringLiteral("Pic"), TFieldType::Blob},        {QStringLiteral("Code"), TFieldType::Bytes, 4}};
  def.indexes = {{QString(), {QStringLiteral("Number")}, true, true}};
  return def;
}

// Row 1 puts commas, quotes and CRLF inside text, memo and bytes, and every byte value in the
// blob; row 2 has negatives and nulls; row 3 non-ASCII text, the short maximum 32767, the date
// 1899-12-30 and a one-byte LF blob; row 4 an empty blob; rows 5 and 6 an empty and a null Desc.
QList<QVariantList> ItemRows() {
  const QDateTime stamp(QDate(2026, 12, 8), QTime(23, 5, 12));
  return {
      {1, QStringLiteral("Cola, large"), 12.5, 3, 0.125, true, QDate(2026, 1, 31), stamp, QTime(13, 45, 0),
       QStringLiteral("first line\r\nsecond, \"quoted\" line"), AllBytes(), QByteArray("\x00,\r\n", 4)},
      {2, QStringLiteral("\"Big\" Mac"), -0.01, -7, -1e-7, false, QVariant(), QVariant(), QVariant(), QVariant(),
       QVariant(), QVariant()},
      {3, QStringLiteral("Caf\u00e9 cr\u00e8me \u20ac \u00df"), 1234567.89, 32767, 3.0, QVariant(), QDate(1899, 12, 30),
       QDateTime(QDate(1999, 1, 1), QTime(0, 0)), QTime(0, 0, 1), QStringLiteral("\u00e9\u00e8"), QByteArray("\n"),
       QByteArray("ab")},
      {4, QStringLiteral("line\nbreak\rand,comma"), 0.0, 0, 0.0, true, QVariant(), QVariant(), QVariant(),
       QVariant(), QByteArray(), QVariant()},
      {5, QStringLiteral(""), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
       QStringLiteral("\r\n"), QVariant(), QVariant()},
      {6, QString(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
       QVariant(), QVariant()},
  };
}

// A number and one blob field, without an index.
TTableDef PicsDef() {
  TTableDef def;
  def.name = QStringLiteral("Pics");
  def.fields = {{QStringLiteral("Number"), TFieldType::Long}, {QStringLiteral("Pic"), TFieldType::Blob}};
  return def;
}

TTableDef PluDef() {
  TTableDef def;
  def.name = QStringLiteral("PLU");
  def.fields = {{QStringLiteral("Poll Id"), TFieldType::Long}, {QStringLiteral("Number"), TFieldType::Long},
                {QStringLiteral("Desc"), TFieldType::Alpha, 24},  {QStringLiteral("Amount"), TFieldType::Money},
                {QStringLiteral("Count"), TFieldType::Number},    {QStringLiteral("Promo"), TFieldType::Money},
                {QStringLiteral("Waste"), TFieldType::Money},     {QStringLiteral("Day"), TFieldType::Date},
                {QStringLiteral("Notes"), TFieldType::Memo},      {QStringLiteral("Pic"), TFieldType::Blob}};
  def.indexes = {{QString(), {QStringLiteral("Poll Id"), QStringLiteral("Number")}, true, true}};
  return def;
}

// Poll Id 7 and 8 share number 101, so a poll export must take only the given poll's rows; row 3
// of poll 7 has no memo or blob, row 4 an empty memo and an empty blob.
QList<QVariantList> PluRows() {
  return {
      {7, 101, QStringLiteral("Cola, large"), 12.5, 3, 0, 0.25, QDate(2026, 12, 8), QStringLiteral("line1\r\nline2"),
       QByteArray("\x00\x01\xff,\r\n", 6)},
      {8, 101, QStringLiteral("Cola, large"), 7, 1, 0, 0, QDate(2026, 12, 9), QStringLiteral("x"), QByteArray("PNG")},
      {7, 102, QStringLiteral("Caf\u00e9 \"Cr\u00e8me\""), 1234.56, 1.5, 2, 0, QDate(2026, 1, 31), QVariant(), QVariant()},
      {7, 5, QStringLiteral("Bread"), -3, 0, 0, 0, QVariant(), QStringLiteral(""), QByteArray()},
  };
}

// storeNumber, machineNumber, the date of ecrDate and zCounter lead each ExportPollByLocation
// line, as the line expected for poll 8 further down shows.
TPollExportValues Poll7() {
  TPollExportValues poll;
  poll.storeNumber = 12;
  poll.machineNumber = 3;
  poll.ecrDate = TDateTime::FromQDateTime(QDateTime(QDate(2026, 12, 8), QTime(14, 30)));
  poll.zCounter = 456;
  poll.reportName = QStringLiteral("PLU");
  poll.pollType = QStringLiteral("Z1");
  poll.polledArea = QStringLiteral("F\u00f6od, Dept");
  return poll;
}

using PollExport = void (TKDBBackup::*)(const QString&, qint32, const TPollExportValues&, const QString&);
// All poll layouts share one signature so the golden-file test can loop over them; blobs tells
// whether the layout writes PLU.mem, which only ExportPollFoodTrakItems does not.
const struct {
  const char* name;
  PollExport call;
  bool blobs;
} kPollExports[] = {
    {"ExportPollRows", &TKDBBackup::ExportPollRows, true},
    {"ExportPollByLocation", &TKDBBackup::ExportPollByLocation, true},
    {"ExportPollByReportType", &TKDBBackup::ExportPollByReportType, true},
    {"ExportPollByArea", &TKDBBackup::ExportPollByArea, true},
    {"ExportPollFoodTrak", &TKDBBackup::ExportPollFoodTrak, true},
    {"ExportPollFoodTrakItems", &TKDBBackup::ExportPollFoodTrakItems, false},
};
} // namespace

TEST_F(TKDBBackupTest, TheWorkFolderIsTheAliasFoldersTextBackup) {
  EXPECT_EQ(backup_.DatabaseName(), kAlias);
  EXPECT_EQ(backup_.WorkDir(), QDir(dir_.path()).filePath(QStringLiteral("TextBkup")));
  // Imports empty the table first unless SetEmptyTables(false) is called, as the duplicate-key
  // test does.
  EXPECT_TRUE(backup_.EmptyTables());
  TKDBBackup other;
  EXPECT_THROW(other.SetDatabaseName(QStringLiteral("NO_SUCH_ALIAS")), EDBEngineError);
}

TEST_F(TKDBBackupTest, ExportThenImportGivesBackIdenticalRows) {
  Create(ItemsDef(), ItemRows());
  const QList<QVariantList> before = Rows(QStringLiteral("Items"));
  backup_.ExportTable(QStringLiteral("Items"), QStringLiteral("items"));
  ASSERT_TRUE(QFileInfo::exists(WorkFile(QStringLiteral("items.txt"))));
  ASSERT_TRUE(QFileInfo::exists(WorkFile(QStringLiteral("items.mem"))));

  // Row 9, added after the export, does not survive: with EmptyTables on, the import empties the
  // table, so exactly the six exported rows come back and no message is shown.
  Append(QStringLiteral("Items"), {{9, QStringLiteral("to be replaced")}});
  const TTableImportResult result = backup_.ImportTable(QStringLiteral("Items"), QStringLiteral("items"));
  EXPECT_EQ(result.imported, 6);
  EXPECT_EQ(result.skipped, 0);
  EXPECT_TRUE(prompter_.shown.isEmpty());
  const QList<QVariantList> after = Rows(QStringLiteral("Items"));
  ASSERT_EQ(after.size(), before.size());
  for (qsizetype i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << "row " << i;
  // An empty text and no text at all stay apart.
  EXPECT_FALSE(after[4][1].isNull());
  EXPECT_TRUE(after[5][1].isNull());
}

TEST_F(TKDBBackupTest, TheTableExportQuotesOnlyTheFieldsThatNeedIt) {
  TTableDef def;
  def.name = QStringLiteral("Small");
  def.fields = {{QStringLiteral("Number"), TFieldType::Long}, {QStringLiteral("Desc"), TFieldType::Alpha, 30},
                {QStringLiteral("Price"), TFieldType::Money}};
  // Only the text with a comma and the one with quotes are quoted, inner quotes doubled; the null
  // Price of the third row ends its line with an empty piece.
  Create(def, {{1, QStringLiteral("Cola, large"), 2.5}, {2, QStringLiteral("Say \"hi\""), 10}, {3, QStringLiteral("Tea"), QVariant()}});
  backup_.ExportTable(QStringLiteral("Small"), QStringLiteral("small"));
  EXPECT_EQ(TestSupport::ReadFile(WorkFile(QStringLiteral("small.txt"))),
            QByteArray("1,\"Cola, large\",2.5\r\n2,\"Say \"\"hi\"\"\",10\r\n3,Tea,\r\n"));
  EXPECT_FALSE(QFileInfo::exists(WorkFile(QStringLiteral("small.mem")))); // no blob fields, no bytes
}

TEST_F(TKDBBackupTest, OldUnquotedFilesStillImport) {
  TTableDef def;
  def.name = QStringLiteral("Small");
  def.fields = {{QStringLiteral("Number"), TFieldType::Long}, {QStringLiteral("Desc"), TFieldType::Alpha, 30},
                {QStringLiteral("Price"), TFieldType::Money}};
  def.indexes = {{QString(), {QStringLiteral("Number")}, true, true}};
  Create(def, {});
  // A file older than quoting: a piece that starts with a quote but goes on after the closing one
  // is kept as it stands, the single byte 0xE9 reads as é, and the third line, one piece short,
  // leaves Price empty.
  WriteWorkFile(QStringLiteral("old.txt"), QByteArray("1,Cola,2.5\r\n2,\"Big\" Mac,3\r\n3,Caf\xe9\r\n"));
  const TTableImportResult result = backup_.ImportTable(QStringLiteral("Small"), QStringLiteral("old"));
  EXPECT_EQ(result.imported, 3);
  const QList<QVariantList> rows = Rows(QStringLiteral("Small"));
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[1][1].toString(), QStringLiteral("\"Big\" Mac"));
  EXPECT_EQ(rows[2][1].toString(), QStringLiteral("Caf\u00e9"));
  EXPECT_FALSE(rows[2][2].isValid()); // a missing piece leaves the field empty
}

TEST_F(TKDBBackupTest, ABlobLengthBeyondTheMemFileSkipsOnlyThatRow) {
  Create(PicsDef(), {});
  // Blob lengths 3, 999, 2, x and 0 against five bytes: the first line takes abc, the second needs
  // 999 with two left and is skipped, the third takes de, the fourth is skipped because x is no
  // length, the fifth takes none; so 3 imported, 2 skipped.
  WriteWorkFile(QStringLiteral("pics.txt"), QByteArray("1,3\r\n2,999\r\n3,2\r\n4,x\r\n5,0\r\n"));
  WriteWorkFile(QStringLiteral("pics.mem"), QByteArray("abcde"));
  const TTableImportResult result = backup_.ImportTable(QStringLiteral("Pics"), QStringLiteral("pics"));
  EXPECT_EQ(result.imported, 3);
  EXPECT_EQ(result.skipped, 2);
  const QList<QVariantList> rows = Rows(QStringLiteral("Pics"));
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], (QVariantList{1, QByteArray("abc")}));
  EXPECT_EQ(rows[1], (QVariantList{3, QByteArray("de")})); // the skipped row took no bytes
  EXPECT_EQ(rows[2][0], 5);
  // The first failure's own error, then the count; the duplicate-key text is not used.
  ASSERT_EQ(prompter_.shown.size(), 2);
  EXPECT_TRUE(prompter_.shown[0].text.startsWith(QStringLiteral("Line 2 could not be imported:\n")));
  EXPECT_TRUE(prompter_.shown[0].text.contains(QStringLiteral("needs 999 bytes, but only 2 are left in \"pics.mem\"")));
  EXPECT_EQ(prompter_.shown[1].text, QStringLiteral("2 of the 5 rows in \"pics.txt\" were not imported."));
}

TEST_F(TKDBBackupTest, ARowSkippedForABadFieldStillUsesUpItsBlobBytes) {
  TTableDef def = PicsDef();
  def.fields.insert(1, {QStringLiteral("Desc"), TFieldType::Alpha, 10});
  Create(def, {});
  // The second line fails on its number, yet its length 2 still uses up de, so the third line gets
  // XY: blob bytes are taken in line order whatever becomes of the row.
  WriteWorkFile(QStringLiteral("pics.txt"), QByteArray("1,one,3\r\nnot a number,two,2\r\n3,three,2\r\n4,four,0\r\n"));
  WriteWorkFile(QStringLiteral("pics.mem"), QByteArray("abcdeXY"));
  const TTableImportResult result = backup_.ImportTable(QStringLiteral("Pics"), QStringLiteral("pics"));
  EXPECT_EQ(result.imported, 3);
  EXPECT_EQ(result.skipped, 1);
  const QList<QVariantList> rows = Rows(QStringLiteral("Pics"));
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], (QVariantList{1, QStringLiteral("one"), QByteArray("abc")}));
  EXPECT_EQ(rows[1], (QVariantList{3, QStringLiteral("three"), QByteArray("XY")})); // not the skipped row's "de"
  EXPECT_EQ(rows[2][0], 4);
  EXPECT_TRUE(prompter_.shown[0].text.startsWith(QStringLiteral("Line 2 could not be imported:\n")));
}

TEST_F(TKDBBackupTest, DuplicateKeysAreReportedOnceWithTheCountOfSkippedRows) {
  TTableDef def;
  def.name = QStringLiteral("Small");
  def.fields = {{QStringLiteral("Number"), TFieldType::Long}, {QStringLiteral("Desc"), TFieldType::Alpha, 30}};
  def.indexes = {{QString(), {QStringLiteral("Number")}, true, true}};
  Create(def, {{1, QStringLiteral("one")}, {2, QStringLiteral("two")}});
  WriteWorkFile(QStringLiteral("plu.txt"), QByteArray("1,uno\r\n2,dos\r\n3,tres\r\n"));
  // With emptying off, keys 1 and 2 already exist: both clash and are reported by one
  // duplicate-key message, then the count; only key 3 is added, and key 1 keeps one.
  backup_.SetEmptyTables(false);
  const TTableImportResult result = backup_.ImportTable(QStringLiteral("Small"), QStringLiteral("plu"));
  EXPECT_EQ(result.imported, 1);
  EXPECT_EQ(result.skipped, 2);
  EXPECT_EQ(prompter_.Texts(),
            (QStringList{QStringLiteral("Duplicate Key Violation\n\rThis file contains PLUs that already\n\rexist in the PLU program."),
                         QStringLiteral("2 of the 3 rows in \"plu.txt\" were not imported.")}));
  EXPECT_EQ(Rows(QStringLiteral("Small")).size(), 3);
  EXPECT_EQ(Rows(QStringLiteral("Small"))[0][1].toString(), QStringLiteral("one"));
}

TEST_F(TKDBBackupTest, AMissingTextFileChangesNothing) {
  TTableDef def;
  def.name = QStringLiteral("Small");
  def.fields = {{QStringLiteral("Number"), TFieldType::Long}};
  Create(def, {{1}, {2}});
  // The missing text file raises EFOpenError and both rows remain, so the table is not emptied for
  // an import that cannot start.
  EXPECT_THROW(backup_.ImportTable(QStringLiteral("Small"), QStringLiteral("absent")), EFOpenError);
  EXPECT_EQ(Rows(QStringLiteral("Small")).size(), 2);
}

TEST_F(TKDBBackupTest, AnImportWithoutMemFileReadsNoBlobBytes) {
  Create(PicsDef(), {});
  // With no pics.mem, a length of 0, a negative length and a missing piece all import, and no blob
  // is read for any of them.
  WriteWorkFile(QStringLiteral("pics.txt"), QByteArray("1,0\r\n2,-4\r\n3\r\n"));
  EXPECT_EQ(backup_.ImportTable(QStringLiteral("Pics"), QStringLiteral("pics")).imported, 3);
  for (const QVariantList& row : Rows(QStringLiteral("Pics"))) EXPECT_FALSE(row[1].isValid());
}

TEST_F(TKDBBackupTest, ExportingATableThatIsNotThereRaisesTheEngineError) {
  try {
    backup_.ExportTable(QStringLiteral("Nothing"), QStringLiteral("nothing"));
    FAIL() << "exported a missing table";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.ErrorCode(), EngineError::TableMissing);
  }
}

TEST_F(TKDBBackupTest, ThePollLayoutsMatchTheirGoldenFiles) {
  Create(PluDef(), PluRows());
  // Each layout writes a new export file, so PLU.mem starts over each time and every layout that
  // writes blobs must give the same poll-7.mem bytes.
  const QByteArray mem = TestSupport::ReadFile(TestSupport::DataPath(QStringLiteral("store/poll-export/poll-7.mem")));
  for (const auto& layout : kPollExports) {
    const QString exportFile = QDir(dir_.path()).filePath(QLatin1String(layout.name) + QStringLiteral(".txt"));
    (backup_.*layout.call)(QStringLiteral("PLU"), 7, Poll7(), exportFile);
    const QString golden = QStringLiteral("store/poll-export/") + QLatin1String(layout.name) + QStringLiteral(".txt");
    EXPECT_EQ(TestSupport::ReadFile(exportFile), TestSupport::ReadFile(TestSupport::DataPath(golden))) << layout.name;
    const QString memFile = WorkFile(QStringLiteral("PLU.mem"));
    if (layout.blobs) EXPECT_EQ(TestSupport::ReadFile(memFile), mem) << layout.name;
    else EXPECT_FALSE(QFileInfo::exists(memFile)) << layout.name;
  }
}

TEST_F(TKDBBackupTest, ASecondPollExportAppendsItsLinesAndItsBlobBytes) {
  Create(PluDef(), PluRows());
  const QString exportFile = QDir(dir_.path()).filePath(QStringLiteral("export.txt"));
  TPollExportValues poll8 = Poll7();
  poll8.zCounter = 457;
  poll8.ecrDate = TDateTime::FromDate(QDate(2026, 12, 9));
  backup_.ExportPollByLocation(QStringLiteral("PLU"), 7, Poll7(), exportFile);
  backup_.ExportPollByLocation(QStringLiteral("PLU"), 8, poll8, exportFile);
  const QByteArray golden7 = TestSupport::ReadFile(TestSupport::DataPath(QStringLiteral("store/poll-export/ExportPollByLocation.txt")));
  // Poll 8's row traced: store 12, machine 3, the poll's date, Z counter 457, then Number 101, the
  // quoted Desc, Amount 7, Count 1, Promo 0, Waste 0 and Day; Poll Id is not written, and the last
  // two pieces are the lengths of memo x and blob PNG appended to PLU.mem.
  EXPECT_EQ(TestSupport::ReadFile(exportFile), golden7 + QByteArray("12,3,12/9/2026,457,101,\"Cola, large\",7,1,0,0,12/9/2026,1,3\r\n"));
  const QByteArray mem7 = TestSupport::ReadFile(TestSupport::DataPath(QStringLiteral("store/poll-export/poll-7.mem")));
  EXPECT_EQ(TestSupport::ReadFile(WorkFile(QStringLiteral("PLU.mem"))), mem7 + QByteArray("xPNG"));

  // A new export file starts its blob bytes anew.
  const QString fresh = QDir(dir_.path()).filePath(QStringLiteral("fresh.txt"));
  backup_.ExportPollByLocation(QStringLiteral("PLU"), 8, poll8, fresh);
  EXPECT_EQ(TestSupport::ReadFile(WorkFile(QStringLiteral("PLU.mem"))), QByteArray("xPNG"));
}

// An export file named after a file of the open database (a slip in the export's name) is
// refused: appending to it would spoil the database, and closing it would let go of the
// engine's locks that tell other programs the file is in use.
TEST_F(TKDBBackupTest, APollExportIntoAFileOfTheOpenDatabaseIsRefused) {
  Create(PluDef(), PluRows());
  const QString database = Db().FilePath();
  const QList<QVariantList> rows = Rows(QStringLiteral("PLU"));
  const QString link = QDir(dir_.path()).filePath(QStringLiteral("export.txt"));
  // A link to the database file at the export's name must be refused as well, not only the
  // database's own paths.
  ASSERT_TRUE(QFile::link(database, link));
  for (const QString& exportFile : {database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm"), link}) {
    SCOPED_TRACE(exportFile.toStdString());
    // Each refused export must leave the file's size unchanged.
    const qint64 size = QFileInfo(exportFile).size();
    try {
      backup_.ExportPollRows(QStringLiteral("PLU"), 7, Poll7(), exportFile);
      ADD_FAILURE() << "exported";
    } catch (const EFCreateError& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("is a file of a database the program has open"))) << e.Message().toStdString();
    }
    EXPECT_EQ(QFileInfo(exportFile).size(), size);
    // After each refusal another process must still see this process's read lock on the -shm file,
    // so the refusal did not open and close it and let go of the engine's lock.
    const RecordLockSeen seen = SeenFromAnotherProcess(database + QStringLiteral("-shm"), 128, 1);
    EXPECT_EQ(seen.type, F_RDLCK);
    EXPECT_EQ(seen.pid, ::getpid());
  }
  EXPECT_EQ(Rows(QStringLiteral("PLU")), rows);
}

TEST_F(TKDBBackupTest, APollExportOfATableWithoutPollIdFails) {
  TTableDef def;
  def.name = QStringLiteral("Small");
  def.fields = {{QStringLiteral("Number"), TFieldType::Long}};
  Create(def, {{1}});
  // A poll export of a table with no Poll Id field raises the engine's error.
  EXPECT_THROW(backup_.ExportPollRows(QStringLiteral("Small"), 1, Poll7(), QDir(dir_.path()).filePath(QStringLiteral("x.txt"))),
               EDBEngineError);
}

TEST_F(TKDBBackupTest, StatusBytesOfAFieldThatKeepsEveryByteSurviveExportAndImport) {
  TTableDef def;
  def.name = QStringLiteral("Polls");
  def.fields = {{QStringLiteral("Number"), TFieldType::Long}, {QStringLiteral("Status"), TFieldType::Alpha, 32, true}};
  // 24 bytes, zero apart from bytes 4 to 13, which hold control bytes, a quote, a comma, CR, LF,
  // NUL and bytes above 0x7F; after export, emptying and import, AsBytes must give back all 24
  // unchanged.
  QByteArray status(24, '\0');
  const char bits[] = {'\x07', '\xFF', '\x81', '"', ',', '\r', '\n', '\x9D', '\x00', '\x80'};
  for (int i = 0; i < int(sizeof bits); ++i) status[4 + i] = bits[i];
  Create(def, {{1, Cp1252::Decode(status)}});
  backup_.ExportTable(def.name, QStringLiteral("polls"));
  Db().EmptyTable(def.name);
  EXPECT_EQ(backup_.ImportTable(def.name, QStringLiteral("polls")).imported, 1);
  TTable cursor(kAlias, def.name);
  cursor.Open();
  EXPECT_EQ(cursor.FieldByName(QStringLiteral("Status")).AsBytes(), status);
}

// The poll exports write the poll's register date and the rows' dates and times in the
// texts the program gives (its short date and long time); the table export keeps the
// engine's, which its import reads back.
TEST_F(TKDBBackupTest, PollExportsWriteDatesInTheTextsGiven) {
  TTableDef def;
  def.name = QStringLiteral("Stamps");
  def.fields = {{QStringLiteral("Poll Id"), TFieldType::Long}, {QStringLiteral("Number"), TFieldType::Long},
                {QStringLiteral("When"), TFieldType::DateTime}, {QStringLiteral("At"), TFieldType::Time},
                {QStringLiteral("Day"), TFieldType::Date}};
  def.indexes = {{QString(), {QStringLiteral("Poll Id"), QStringLiteral("Number")}, true, true}};
  Create(def, {{7, 1, QDateTime(QDate(2026, 12, 8), QTime(23, 5, 12)), QTime(13, 45, 0), QDate(2026, 1, 31)},
               {7, 2, QDateTime(QDate(2026, 3, 4), QTime(0, 0)), QTime(0, 0), QVariant()}});
  // The poll exports use these texts for dates and times; day.month.year and dotted hours here
  // tell them apart from the engine's own form.
  backup_.SetPollDateTexts({[](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); },
                            [](const QTime& t) { return t.toString(QStringLiteral("HH.mm.ss")); }});
  const QString exportFile = QDir(dir_.path()).filePath(QStringLiteral("stamps.txt"));
  backup_.ExportPollByLocation(QStringLiteral("Stamps"), 7, Poll7(), exportFile);
  // A DateTime is its date and time joined by one space, a Time alone uses the time text, and the
  // second row's null Day ends the line with an empty piece.
  EXPECT_EQ(TestSupport::ReadFile(exportFile), QByteArray("12,3,08.12.2026,456,1,08.12.2026 23.05.12,13.45.00,31.01.2026\r\n"
                                                          "12,3,08.12.2026,456,2,04.03.2026 00.00.00,00.00.00,\r\n"));

  backup_.ExportTable(QStringLiteral("Stamps"), QStringLiteral("stamps"));
  const QByteArray table = TestSupport::ReadFile(WorkFile(QStringLiteral("stamps.txt")));
  // The table export ignores the texts given above and writes the engine's month/day/year and
  // 12-hour time, which ImportTable reads back.
  EXPECT_TRUE(table.startsWith("7,1,12/8/2026 11:05:12 PM,1:45:00 PM,1/31/2026\r\n")) << table.toStdString();
}

// What stands at a text backup's name is replaced by the export, never written through: a
// link's target, another account's file (even one its program holds open) stay as they
// were. A folder cannot be replaced: the export fails and says why.
class ATextBackupPlanted : public TKDBBackupTest, public ::testing::WithParamInterface<std::tuple<const char*, PlantedName::Kind>> {};

TEST_P(ATextBackupPlanted, IsReplacedNeverWrittenThrough) {
  const QString name = QLatin1String(std::get<0>(GetParam()));
  const PlantedName::Kind kind = std::get<1>(GetParam());
  Create(ItemsDef(), ItemRows());
  QDir().mkpath(backup_.WorkDir());
  // PlantedName puts something of the parameter's kind at items.txt or items.mem inside the work
  // folder before the export.
  const PlantedName planted(backup_.WorkDir(), name, kind);
  // A folder at the name cannot be replaced, so the export must fail with this message and leave
  // the folder as it was.
  if (kind == PlantedName::Kind::Folder) {
    try {
      backup_.ExportTable(QStringLiteral("Items"), QStringLiteral("items"));
      ADD_FAILURE() << "exported";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Cannot create file %1: a folder stands at its name").arg(planted.Path()));
    }
    EXPECT_TRUE(planted.Untouched());
    return;
  }
  backup_.ExportTable(QStringLiteral("Items"), QStringLiteral("items"));
  // Every other kind is replaced by a file of the backup's own, and the import then reads all six
  // rows back unchanged.
  EXPECT_TRUE(planted.ReplacedByOwnFile());
  const QList<QVariantList> before = Rows(QStringLiteral("Items"));
  EXPECT_EQ(backup_.ImportTable(QStringLiteral("Items"), QStringLiteral("items")).imported, 6);
  EXPECT_EQ(Rows(QStringLiteral("Items")), before);
}

const char* const kTextBackupNames[] = {"items.txt", "items.mem"};

INSTANTIATE_TEST_SUITE_P(Planted, ATextBackupPlanted,
                         ::testing::Combine(::testing::ValuesIn(kTextBackupNames), ::testing::ValuesIn(PlantedName::AllKinds())),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, PlantedName::Kind>>& param) {
                           // Skipping the six characters of items. turns items.txt into txt and
                           // items.mem into mem, so a case is named, for example, txt_ followed by
                           // the kind's name.
                           return std::string(std::get<0>(param.param) + 6) + "_" + PlantedName::KindName(std::get<1>(param.param));
                         });

// A poll export appending to its export file appends its blob bytes to the ".mem" beside
// the text backups: never through a link, into a FIFO (no wait) or a folder, which refuse
// the export with the reason; another account's file that this user may write takes them.
class APollExportMemPlanted : public TKDBBackupTest, public ::testing::WithParamInterface<PlantedName::Kind> {};

TEST_P(APollExportMemPlanted, IsAppendedToOnlyWhereARegularFileStands) {
  Create(PluDef(), PluRows());
  const QString exportFile = QDir(dir_.path()).filePath(QStringLiteral("export.txt"));
  // The export file already holds a line, so this export appends to it rather than starting anew.
  TestSupport::WriteFile(exportFile, QByteArray("earlier\r\n"));
  QDir().mkpath(backup_.WorkDir());
  const QByteArray before("before");
  const PlantedName planted(backup_.WorkDir(), QStringLiteral("PLU.mem"), GetParam(), before);
  // Another account's file, in use or not, takes the blob bytes after its own; the poll 8 row adds
  // its memo x and blob PNG.
  const bool accounts = GetParam() == PlantedName::Kind::OtherUsersFile || GetParam() == PlantedName::Kind::OtherUsersFileInUse;
  if (accounts) {
    backup_.ExportPollByLocation(QStringLiteral("PLU"), 8, Poll7(), exportFile);
    EXPECT_EQ(TestSupport::ReadFile(WorkFile(QStringLiteral("PLU.mem"))), before + "xPNG");
    return;
  }
  try {
    backup_.ExportPollByLocation(QStringLiteral("PLU"), 8, Poll7(), exportFile);
    ADD_FAILURE() << "exported";
  } catch (const EFCreateError& e) {
    // Every other kind is refused with the path, then the path again followed by the reason for
    // that kind, and nothing is written there.
    EXPECT_EQ(e.Message(), QStringLiteral("Cannot create file %1: %1 %2").arg(planted.Path(), PlantedName::Refusal(GetParam())));
  }
  EXPECT_TRUE(planted.Untouched());
}

INSTANTIATE_TEST_SUITE_P(Planted, APollExportMemPlanted, ::testing::ValuesIn(PlantedName::AllKinds()), &PlantedName::CaseName);

// The text backups' folder and its files get the permissions that go with the data
// folder's: in a folder the shop's accounts share, each may replace the others' backups.
class ATextBackupFolder : public TKDBBackupTest, public ::testing::WithParamInterface<SharedFolderCase> {};

TEST_P(ATextBackupFolder, MayBeWrittenByThoseWhoMayWriteTheDataFolder) {
  const SharedFolderCase c = GetParam();
  // The data folder is made with the case's permissions, and the alias moved to it, before any
  // table is created.
  const QString data = MakeShopFolder(dir_, QStringLiteral("data"), c.folder);
  EngineConfig::SetAlias(kAlias, data);
  backup_.SetDatabaseName(kAlias);
  // A umask of 022 drops group and other write bits, so any sharing seen afterwards must come from
  // the backup setting permissions itself.
  const UmaskScope mask(022);
  Create(ItemsDef(), ItemRows());
  backup_.ExportTable(QStringLiteral("Items"), QStringLiteral("items"));
  // The work folder made by the export must match the data folder's sharing, and each file the
  // work folder's.
  EXPECT_TRUE(SharedAs(backup_.WorkDir(), c.folderMade, data));
  for (const char* name : {"items.txt", "items.mem"})
    EXPECT_TRUE(SharedAs(WorkFile(QLatin1String(name)), c.file, backup_.WorkDir())) << name;
}

INSTANTIATE_TEST_SUITE_P(Folders, ATextBackupFolder, ::testing::ValuesIn(kSharedFolderCases), &SharedCaseName);

// A link of this user's at the text backups' folder is followed; another account's link,
// a link that leads nowhere, a FIFO or a file there fails the export, the import and a poll
// export's blob bytes with the reason, and nothing is read or written where it leads.
class ATextBackupFolderPlanted : public TKDBBackupTest, public ::testing::WithParamInterface<PlantedFolder::Kind> {};

TEST_P(ATextBackupFolderPlanted, IsFollowedOnlyWhereItIsThisUsersOwnLink) {
  Create(ItemsDef(), ItemRows());
  Create(PluDef(), PluRows());
  const PlantedFolder planted(dir_.path(), QStringLiteral("TextBkup"), GetParam());
  const QString exportFile = QDir(dir_.path()).filePath(QStringLiteral("export.txt"));
  // Only this user's own link is followed: export, import and poll export all work through it, and
  // the three files appear where it leads.
  if (planted.Followed()) {
    backup_.ExportTable(QStringLiteral("Items"), QStringLiteral("items"));
    EXPECT_EQ(backup_.ImportTable(QStringLiteral("Items"), QStringLiteral("items")).imported, 6);
    backup_.ExportPollByLocation(QStringLiteral("PLU"), 8, Poll7(), exportFile);
    EXPECT_EQ(planted.Made(), QStringList({QStringLiteral("PLU.mem"), QStringLiteral("items.mem"), QStringLiteral("items.txt")}));
    return;
  }
  // The trailing space requires the message to name the planted path itself followed by a reason,
  // not merely a file inside it such as TextBkup/items.txt.
  const QString refused = planted.Path() + QLatin1Char(' ');
  // Returns an empty string when the work is refused with such a message, otherwise the unexpected
  // message or not refused, so a failure shows what happened.
  const auto refusedWith = [&](const std::function<void()>& work) {
    try {
      work();
    } catch (const Exception& e) {
      return e.Message().contains(refused) ? QString() : e.Message();
    }
    return QStringLiteral("not refused");
  };
  EXPECT_EQ(refusedWith([&] { backup_.ExportTable(QStringLiteral("Items"), QStringLiteral("items")); }), QString());
  EXPECT_EQ(refusedWith([&] { backup_.ImportTable(QStringLiteral("Items"), QStringLiteral("items")); }), QString());
  EXPECT_EQ(refusedWith([&] { backup_.ExportPollByLocation(QStringLiteral("PLU"), 8, Poll7(), exportFile); }), QString());
  EXPECT_FALSE(QFileInfo::exists(exportFile)) << "a poll export that cannot keep its blob bytes writes nothing";
  EXPECT_TRUE(planted.Untouched());
}

INSTANTIATE_TEST_SUITE_P(Planted, ATextBackupFolderPlanted, ::testing::ValuesIn(PlantedFolder::Kinds()),
                         [](const ::testing::TestParamInfo<PlantedFolder::Kind>& kind) {
                           return PlantedFolder::KindName(kind.param);
                         });
