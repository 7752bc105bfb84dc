// Export and Import of a whole program table as text: the file's place and name, quoting
// only where a text needs it, the older unquoted files, blob bytes, and an import that
// either replaces every row or leaves the table as it was.
#include "model/ModelFixture.h"
#include "TestSupport.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTextTransfer.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"
#include "store/streaming/StreamRegistry.h"

#include <QDir>
#include <QFileInfo>

#include <tuple>

// A program table with a text, a money and a blob field.
class tTextPrg : public tEcrPrg {
  TB_OBJECT(tTextPrg)

public:
  explicit tTextPrg(TBlank blank) : tEcrPrg(blank) {}
  int GetInitRecs() const override { return 0; }
  std::optional<TTableDef> DescribeTable() const override {
    TTableDef def{LocalTableName(), {}, {}};
    def.fields = {{QStringLiteral("Number"), TFieldType::Short},
                  {QStringLiteral("Descriptor"), TFieldType::Alpha, 20},
                  {QStringLiteral("Price"), TFieldType::Money},
                  {QStringLiteral("Picture"), TFieldType::Blob}};
    def.indexes = {{QString(), {QStringLiteral("Number")}, true, true}};
    return def;
  }
  void DefineTable(TTable& table) override {
    table.FieldDefs() = DescribeTable()->fields;
    table.IndexDefs() = DescribeTable()->indexes;
  }
};

TB_DEFINE_CLASS(tTextPrg, tEcrPrg)

namespace {
using Row = QVariantList;

class ProgramTextFiles : public ModelFixture {
protected:
  ProgramTextFiles() { program.SetProgramID(QStringLiteral("Shop1")); }

  void Fill(const QList<Row>& rows) {
    TTable& table = program.OpenTable();
    while (!table.IsEmpty()) table.Delete();
    for (const Row& row : rows) {
      table.Append();
      for (int i = 0; i < row.size(); ++i)
        if (row[i].isValid()) table.Fields(i).SetValue(row[i]);
      table.Post();
    }
    program.CloseTable();
  }

  QList<Row> Stored() {
    TTable& table = program.OpenTable();
    QList<Row> rows;
    for (table.First(); !table.Eof(); table.Next()) {
      Row row;
      for (int i = 0; i < table.FieldCount(); ++i) row << table.Fields(i).Value();
      rows << row;
    }
    program.CloseTable();
    return rows;
  }

  QString ExportPath(const char* extension) const {
    return QDir(dir.path()).filePath(QStringLiteral("data/Program Exports/Shop1.tTextPrg") + QLatin1String(extension));
  }

  void WriteExport(const QByteArray& text, const QByteArray& mem = {}) {
    QDir().mkpath(QFileInfo(ExportPath(".txt")).path());
    TestSupport::WriteFile(ExportPath(".txt"), text);
    if (!mem.isEmpty()) TestSupport::WriteFile(ExportPath(".mem"), mem);
  }

  tTextPrg program{TBlank{}};
};

const QList<Row> kRows{
    {1, QStringLiteral("Cola, large"), 2.5, QByteArray("\x00\x01,\r\n\xff", 6)},
    {2, QStringLiteral("Say \"hi\""), 10, QVariant()},
    {3, QStringLiteral("Tea"), QVariant(), QByteArray("PNG")},
};
} // namespace

TEST_F(ProgramTextFiles, ExportWritesTheTableUnderItsEngineNameAndImportGivesTheRowsBack) {
  Fill(kRows);
  const QList<Row> before = Stored();
  const QString file = PrgExportTable(program);
  EXPECT_EQ(file, ExportPath(".txt"));
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Data exported to ") + ExportPath(".txt")});
  // Quoted only where a comma or a quote needs it; a blob is its length, its bytes go to .mem.
  EXPECT_EQ(TestSupport::ReadFile(ExportPath(".txt")),
            QByteArray("1,\"Cola, large\",2.5,6\r\n2,\"Say \"\"hi\"\"\",10,0\r\n3,Tea,,3\r\n"));
  EXPECT_EQ(TestSupport::ReadFile(ExportPath(".mem")), QByteArray("\x00\x01,\r\n\xffPNG", 9));

  Fill({{7, QStringLiteral("to be replaced"), 1, QVariant()}});
  EXPECT_TRUE(PrgImportTable(program));
  EXPECT_EQ(Stored(), before);
  // A finished import says how many rows it brought in.
  EXPECT_EQ(prompter.Texts().value(1), QStringLiteral("3 rows were imported from ") + ExportPath(".txt"));
  EXPECT_EQ(prompter.shown.size(), 2);
}

TEST_F(ProgramTextFiles, AnOldUnquotedFileStillImports) {
  Fill({});
  WriteExport("1,Cola,2.5,0\r\n2,\"Big\" Mac,3,2\r\n", "ab");
  ASSERT_TRUE(PrgImportTable(program));
  EXPECT_EQ(Stored(), (QList<Row>{{1, QStringLiteral("Cola"), 2.5, QVariant()},
                                  {2, QStringLiteral("\"Big\" Mac"), 3, QByteArray("ab")}}));
}

// A line that cannot be stored anywhere in the file leaves every row as it was, and the
// message names that line.
TEST_F(ProgramTextFiles, AFailingLineLeavesTheTableAsItWas) {
  const struct {
    const char* what;
    QByteArray text;
    QByteArray mem;
    const char* line;
  } cases[] = {
      {"a number that is none", "5,Five,1,0\r\nsix,Six,1,0\r\n7,Seven,1,0\r\n", {}, "Line 2 could not be imported:\n"},
      {"a duplicate key", "5,Five,1,0\r\n6,Six,1,0\r\n5,Again,1,0\r\n8,Eight,1,0\r\n", {}, "Line 3 could not be imported:\n"},
      {"blob bytes the .mem lacks", "5,Five,1,2\r\n6,Six,1,9\r\n7,Seven,1,0\r\n", "abcd", "Line 2 could not be imported:\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(kRows);
    const QList<Row> before = Stored();
    QFile::remove(ExportPath(".mem"));
    WriteExport(c.text, c.mem);
    prompter.shown.clear();
    EXPECT_FALSE(PrgImportTable(program));
    EXPECT_EQ(Stored(), before);
    ASSERT_EQ(prompter.shown.size(), 1);
    // The file opened: the message says the import was refused, then names the line.
    EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("The import was refused; the table was not changed.\n\n") +
                                                  QLatin1String(c.line)))
        << prompter.shown[0].text.toStdString();
  }
}

// A file that would blank or cut what it brings is refused and the table stays as it was:
// no rows at all (which would only empty the table), a line without every field of the
// table (its missing fields would be blanked), a text longer than its field.
TEST_F(ProgramTextFiles, AnImportThatWouldLoseValuesIsRefused) {
  const struct {
    const char* what;
    QByteArray text;
    QString message;
  } cases[] = {
      {"an empty file", "", ExportPath(".txt") + QStringLiteral(" holds no rows; nothing was imported.")},
      {"a short line", "5,Five,1,0\r\n6,Six\r\n",
       QStringLiteral("The import was refused; the table was not changed.\n\nLine 2 could not be imported:\n"
                      "It holds 2 fields; table \"Shop1.tTextPrg\" has 4.")},
      {"a text longer than its field", "5,A DESCRIPTOR OF 21 CHR,1,0\r\n",
       QStringLiteral("The import was refused; the table was not changed.\n\nLine 1 could not be imported:\n"
                      "Field \"Descriptor\": \"A DESCRIPTOR OF 21 CHR\" holds 22 characters; the field takes 20")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(kRows);
    const QList<Row> before = Stored();
    QFile::remove(ExportPath(".mem"));
    WriteExport(c.text);
    prompter.shown.clear();
    EXPECT_FALSE(PrgImportTable(program));
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(prompter.Texts(), QStringList{c.message});
  }
}

// A PLU's value that the register's record cannot hold is refused at the import, with the
// message its detail window gives, not left to fail the send.
TEST_F(ProgramTextFiles, AnImportedValueTheRegisterCannotHoldIsRefused) {
  auto plu = tEcrFnct::New<tEcrPrgCrs3000PLU>(nullptr);
  plu->SetProgramID(QStringLiteral("Shop1"));
  TTable& table = plu->OpenTable();
  table.Append();
  table.FieldByName(QStringLiteral("Memory Number")).SetAsInteger(1);
  table.FieldByName(QStringLiteral("PluCode")).SetAsInteger(10);
  table.FieldByName(QStringLiteral("PriceHalo")).SetAsFloat(1.5);
  table.Post();
  plu->CloseTable();
  PrgExportTable(*plu);
  const QString file = PrgTextTransfer::ExportFile(*plu);
  const QByteArray exported = TestSupport::ReadFile(file);
  for (const auto& [from, to, message] :
       {std::tuple{",1.5,", ",123456789.99,", "Field \"PriceHalo\": Max Value is 99999.99"},
        std::tuple{"1,10,", "1,999500,", "Field \"PluCode\": Max Value is 998999"}}) {
    SCOPED_TRACE(message);
    QByteArray changed = exported;
    ASSERT_TRUE(changed.contains(from));
    changed.replace(from, to);
    TestSupport::WriteFile(file, changed);
    prompter.shown.clear();
    EXPECT_FALSE(PrgImportTable(*plu));
    EXPECT_TRUE(prompter.Texts().value(0).endsWith(QLatin1String(message))) << prompter.Texts().value(0).toStdString();
  }
  TTable& kept = plu->OpenTable();
  EXPECT_EQ(kept.FieldByName(QStringLiteral("PriceHalo")).AsFloat(), 1.5);
  plu->CloseTable();
}

TEST_F(ProgramTextFiles, AMissingFileChangesNothing) {
  Fill(kRows);
  const QList<Row> before = Stored();
  EXPECT_FALSE(PrgImportTable(program));
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Error opening import file.")});
  EXPECT_EQ(Stored(), before);
}

namespace {
// A register's program table by class, on its own, under the Program ID "Shop1"; its new
// table exported as the file an import reads.
class RegisterTableFiles : public ModelFixture {
protected:
  tEcrPrg& Use(const char* cls) { return Use(ClassByName(QLatin1String(cls))); }
  tEcrPrg& Use(const TClass& cls) {
    std::unique_ptr<tEcrFnct> made = tEcrFnct::CreateByClass(cls, nullptr);
    program.reset(dynamic_cast<tEcrPrg*>(made.release()));
    program->SetProgramID(QStringLiteral("Shop1"));
    // A new table, whatever an earlier import of the test left.
    TDatabase& db = TSession::Default().Database(program->GetDataBaseName());
    if (db.TableExists(program->LocalTableName())) db.DeleteTable(program->LocalTableName());
    program->OpenTable();
    program->CloseTable();
    PrgExportTable(*program);
    prompter.shown.clear();
    return *program;
  }
  // The lines of the exported file, without their ends.
  QList<QByteArray> Lines() {
    QList<QByteArray> lines = TestSupport::ReadFile(PrgTextTransfer::ExportFile(*program)).split('\n');
    if (lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& line : lines) line.chop(1); // the CR
    return lines;
  }
  // Imports the lines (CRLF ends); the message shown, empty for an import that was taken.
  QString Import(const QList<QByteArray>& lines) {
    TestSupport::WriteFile(PrgTextTransfer::ExportFile(*program), lines.join("\r\n") + "\r\n");
    prompter.shown.clear();
    const bool taken = PrgImportTable(*program);
    const QString shown = prompter.Texts().value(0);
    return taken ? QString() : shown;
  }
  QList<QVariantMap> Stored() {
    TTable& table = program->OpenTable();
    QList<QVariantMap> rows;
    for (table.First(); !table.Eof(); table.Next()) {
      QVariantMap row;
      for (int i = 0; i < table.FieldCount(); ++i) row.insert(table.Fields(i).FieldName(), table.Fields(i).Value());
      rows << row;
    }
    program->CloseTable();
    return rows;
  }
  static QByteArray WithFirstField(const QByteArray& line, const QByteArray& value) {
    return value + line.mid(line.indexOf(','));
  }

  std::unique_ptr<tEcrPrg> program;
};
} // namespace

// Lines the table cannot take as they stand refuse the import, which names the line and
// leaves every row as it was: a line with more fields than the table, a line of separators
// alone, a row without its key, a number that is no place of the register's, more rows
// than the register holds.
TEST_F(RegisterTableFiles, ALineTheRegistersTableCannotTakeRefusesTheImport) {
  const QByteArray separators(80, ','); // the 81 fields of a tax table, none with a value
  const struct {
    const char* cls;
    std::function<QList<QByteArray>(QList<QByteArray>)> damage;
    const char* message;
  } cases[] = {
      {"tEcrPrgCrs3000SystemOptions", [](QList<QByteArray> l) { return QList<QByteArray>{l[0] + ",7"}; },
       "Line 1 could not be imported:\nIt holds 22 fields; table \"Shop1.tEcrPrgCrs3000SystemOptions\" has 21."},
      {"tEcrPrgCrs3000SystemOptions", [](QList<QByteArray> l) { return QList<QByteArray>{l[0], l[0]}; },
       "Line 2 could not be imported:\nThe register holds at most 1 row of table "
       "\"Shop1.tEcrPrgCrs3000SystemOptions\"; this is row 2."},
      {"tEcrPrgCrs3000TaxTable", [&](QList<QByteArray> l) { return QList<QByteArray>{l[0], separators, separators}; },
       "Line 2 could not be imported:\nIt holds no value."},
      {"tEcrPrgCrs3000TaxTable", [](QList<QByteArray> l) { return QList<QByteArray>{l[0], WithFirstField(l[1], "")}; },
       "Line 2 could not be imported:\nField \"Number\" holds no value; it is the row's key."},
      {"tEcrPrgCrs3000TaxTable", [](QList<QByteArray> l) { return l << WithFirstField(l[3], "5"); },
       "Line 5 could not be imported:\nField \"Number\": 5 has no place in the register, which numbers them 1 to 4."},
      {"tEcrPrgCrs3000MajGrp", [](QList<QByteArray> l) { return QList<QByteArray>{WithFirstField(l[0], "-1")} + l.mid(1); },
       "Line 1 could not be imported:\nField \"Number\": -1 has no place in the register, which numbers them 1 to 20."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Use(c.cls);
    const QList<QVariantMap> before = Stored();
    EXPECT_EQ(Import(c.damage(Lines())).toStdString(),
              "The import was refused; the table was not changed.\n\n" + std::string(c.message));
    EXPECT_EQ(Stored(), before);
  }
}

// A PLU is kept by its memory number: a line without one is refused, as is one past the
// places the register's transfer can reach (255 blocks of 40).
TEST_F(RegisterTableFiles, APluWithoutAPlaceInTheRegisterIsRefused) {
  Use("tEcrPrgCrs3000PLU");
  TTable& table = program->OpenTable();
  table.Append();
  table.FieldByName(QStringLiteral("Memory Number")).SetAsInteger(1);
  table.FieldByName(QStringLiteral("PluCode")).SetAsInteger(10);
  table.Post();
  program->CloseTable();
  PrgExportTable(*program);
  const QByteArray line = Lines().value(0);
  ASSERT_TRUE(line.startsWith("1,10,"));
  ASSERT_EQ(Import({line}), QString()); // the line as it stands is taken
  const struct {
    QByteArray number;
    const char* message;
  } cases[] = {{"", "Field \"Memory Number\" holds no value; it is the row's key."},
               {"10201", "Field \"Memory Number\": 10201 has no place in the register, which numbers them 1 to 10200."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_TRUE(Import({line, WithFirstField(line, c.number).replace(",10,", ",11,")})
                    .endsWith(QLatin1String("Line 2 could not be imported:\n") + QLatin1String(c.message)));
    EXPECT_EQ(Stored().size(), 1);
  }
}

// Tables that hold a field for another family of ROM versions (the 3.04 family's flag in
// the base Transaction Control, Misc. Control and Authority Levels) take the lines of their
// family's own fields, the other family's field taking a new row's value; a line of every field still
// imports, and one of fewer fields than the family's own is refused.
TEST_F(RegisterTableFiles, ALineOfTheFamilysOwnFieldsImports) {
  const struct {
    const char* cls;
    int own;
    const char* others;
  } cases[] = {{"tEcrPrgCrs3000TrnsCtrl", 36, "NRGT Calc Station"},
               {"tEcrPrgCrs3000MiscCtrl", 6, "Coded Output in EJ"},
               {"tEcrPrgCrs3000AuthLvls", 56, "MessageEdit"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls);
    Use(c.cls);
    const QByteArray whole = Lines().value(0);
    ASSERT_EQ(whole.count(','), c.own);
    const QByteArray own = whole.left(whole.lastIndexOf(','));
    EXPECT_EQ(Import({own}), QString());
    EXPECT_EQ(Stored().value(0).value(QLatin1String(c.others)), QVariant(false));
    EXPECT_EQ(Import({whole.left(whole.lastIndexOf(',')) + ",True"}), QString());
    EXPECT_EQ(Stored().value(0).value(QLatin1String(c.others)), QVariant(true));
    EXPECT_TRUE(Import({own.left(own.lastIndexOf(','))}).contains(QStringLiteral("It holds %1 fields").arg(c.own - 1)));
  }
  // The 3.04 family's own table has the flag among its own fields.
  Use("tEcrPrgCrs3000TrnsCtrl304");
  const QByteArray whole = Lines().value(0);
  EXPECT_TRUE(Import({whole.left(whole.lastIndexOf(','))}).contains(QStringLiteral("It holds 36 fields")));
}

// Every program table's own export imports back as it was written.
TEST_F(RegisterTableFiles, EveryProgramTablesExportImportsBack) {
  for (const TClass* cls : TClass::AllClasses()) {
    if (cls->IsAbstract() || !cls->InheritsFrom(tEcrPrg::StaticClass())) continue;
    std::unique_ptr<tEcrFnct> made = tEcrFnct::CreateByClass(*cls, nullptr);
    auto* prg = dynamic_cast<tEcrPrg*>(made.get());
    if (!prg->GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgMaint) || !prg->DescribeTable()) continue;
    SCOPED_TRACE(cls->ClassName().toStdString());
    Use(*cls);
    const QList<QVariantMap> before = Stored();
    if (before.isEmpty()) continue; // a file without rows is refused as such
    EXPECT_EQ(Import(Lines()), QString());
    EXPECT_EQ(Stored(), before);
  }
}
