// Export and Import of a whole program table as text: the file's place and name, quoting
// only where a text needs it, the older unquoted files, blob bytes, and an import that
// either replaces every row or leaves the table as it was.
#include "model/ModelFixture.h"
#include "PlantedFolder.h"
#include "PlantedName.h"
#include "SharedFolder.h"
#include "TestSupport.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"
#include "platform/sys/ScopeGuard.h"
#include "programming/framework/PrgTextTransfer.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"
#include "reports/engine/RptLocale.h"
#include "store/streaming/FileErrors.h"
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
QByteArray LineWith(tEcrPrg& program, const QList<QByteArray>& lines, const QList<std::pair<const char*, QString>>& values);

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
  // Imports the table's first exported line with the fields given set: refused, naming the
  // line and keeping every row, with the refusal; taken where the refusal is "".
  void ExpectLine(const QList<std::pair<const char*, QString>>& values, const char* refusal) {
    const QList<QVariantMap> before = Stored();
    const QString shown = Import({LineWith(*program, Lines(), values)});
    if (!*refusal) {
      EXPECT_EQ(shown, QString());
      return;
    }
    EXPECT_TRUE(shown.endsWith(QLatin1String("Line 1 could not be imported:\n") + QLatin1String(refusal))) << shown.toStdString();
    EXPECT_EQ(Stored(), before);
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

// Tables that hold fields for another family of ROM versions (the 3.04 family's flag in
// the base Transaction Control, Misc. Control and Authority Levels, the 3.05 debit ports in
// the other RS232 tables) take the lines of their family's own fields, the other family's
// fields taking a new row's values; a line of every field still imports, and one of fewer
// fields than the family's own is refused.
TEST_F(RegisterTableFiles, ALineOfTheFamilysOwnFieldsImports) {
  const struct {
    const char* cls;
    int own;
    QStringList others;
    QVariant otherValue; // the value given after the family's own fields
  } cases[] = {{"tEcrPrgCrs3000TrnsCtrl", 36, {"NRGT Calc Station"}, true},
               {"tEcrPrgCrs3000MiscCtrl", 6, {"Coded Output in EJ"}, true},
               {"tEcrPrgCrs3000AuthLvls", 56, {"MessageEdit"}, true},
               {"tEcrPrgCrs3000RS232Config", 32, {"DbtCrdPort", "DbtLogPort"}, 7},
               {"tEcrPrgCrs3000RS232Config221", 32, {"DbtCrdPort", "DbtLogPort"}, 7},
               {"tEcrPrgCrs3000RS232Config303", 32, {"DbtCrdPort", "DbtLogPort"}, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls);
    Use(c.cls);
    const QByteArray whole = Lines().value(0);
    ASSERT_EQ(whole.count(',') + 1, c.own + c.others.size());
    QByteArray own = whole;
    for (qsizetype i = 0; i < c.others.size(); ++i) own = own.left(own.lastIndexOf(','));
    ASSERT_EQ(own.count(',') + 1, c.own);
    EXPECT_EQ(Import({own}), QString());
    const QVariant fresh = c.otherValue.typeId() == QMetaType::Bool ? QVariant(false) : QVariant(0);
    for (const QString& other : c.others) EXPECT_EQ(Stored().value(0).value(other), fresh) << other.toStdString();
    QByteArray every = own;
    for (qsizetype i = 0; i < c.others.size(); ++i) every += "," + c.otherValue.toString().toLatin1().replace("true", "True");
    EXPECT_EQ(Import({every}), QString());
    for (const QString& other : c.others) EXPECT_EQ(Stored().value(0).value(other), c.otherValue) << other.toStdString();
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
    EXPECT_EQ(Import(Lines()).toStdString(), "");
    EXPECT_EQ(Stored(), before);
  }
}

namespace {
// The first line of the table's export (fields without a value for a table without rows),
// with the fields given set.
QByteArray LineWith(tEcrPrg& program, const QList<QByteArray>& lines, const QList<std::pair<const char*, QString>>& values) {
  TTable& table = program.OpenTable();
  QStringList names;
  for (int i = 0; i < table.FieldCount(); ++i) names << table.Fields(i).FieldName();
  program.CloseTable();
  QList<QByteArray> pieces = lines.isEmpty() ? QList<QByteArray>(names.size()) : lines[0].split(',');
  for (const auto& [field, value] : values) {
    const qsizetype at = names.indexOf(QLatin1String(field));
    if (at < 0 || at >= pieces.size()) ADD_FAILURE() << "no field " << field;
    else pieces[at] = value.toLatin1();
  }
  return pieces.join(',');
}
} // namespace

// A value no register can use is refused where it is imported, with its field's own reason,
// by the check the send makes; the value at the limit is taken, and so is a value a
// register holds that a window would not let a user type (a tracking method of 7, 99 key
// clock digits, function key 22, which the catalogue does not list, job code 21 and pay
// rate 51, a coupon's month 13, a PLU's "Gift" 45). A NUL character in a value refuses the line rather than end the value there.
TEST_F(RegisterTableFiles, AValueNoRegisterCanUseRefusesTheLineWithTheFieldsReason) {
  const QString nul(QChar(0));
  const struct {
    const char* cls;
    QList<std::pair<const char*, QString>> values;
    const char* refusal; // "" where the line is taken
  } cases[] = {
      {"tEcrPrgCrs3000TaxTable", {{"Break 72", "1004"}}, "Field \"Break 72\": Max Value is 999"},
      {"tEcrPrgCrs3000TaxTable", {{"Break 02", "65535"}}, "Field \"Break 02\": Max Value is 999"},
      {"tEcrPrgCrs3000TaxTable", {{"Break 03", "-1000"}}, "Field \"Break 03\": Min Value is -999"},
      {"tEcrPrgCrs3000TaxTable", {{"Break 01", "65535"}, {"Break 72", "999"}}, ""},
      {"tEcrPrgCrs3000TaxTable", {{"Flag", "73"}}, "Field \"Flag\": Max Value is 72"},
      {"tEcrPrgCrs3000TaxTable", {{"Max Non-Tax Amt", "150"}, {"Tax Percent", "99.999"}, {"First Tax", "999.99"}}, ""},
      {"tEcrPrgCrs3000TaxTable", {{"Max Non Tax", "1000"}}, "Field \"Max Non Tax\": Max Value is 999.99"},
      {"tEcrPrgCrs3000SystemOptions", {{"Tracking Method Lane 1", "7"}}, ""},
      {"tEcrPrgCrs3000SystemOptions", {{"Tracking Method Lane 1", "100"}}, "Field \"Tracking Method Lane 1\": Max Value is 99"},
      {"tEcrPrgCrs3000SystemOptions304", {{"Tracking Method Lane 2", "2"}}, ""},
      {"tEcrPrgCrs3000TaFls", {{"Num Last Digs Key Clk", "99"}}, ""},
      {"tEcrPrgCrs3000TaFls304", {{"Num Last Digs Key Clk", "100"}}, "Field \"Num Last Digs Key Clk\": Max Value is 99"},
      {"tEcrPrgCrs3000Kbrd", {{"Key Number", "121"}}, "Field \"Key Number\": Max Value is 120"},
      {"tEcrPrgCrs3000Kbrd", {{"Level", "0"}}, "Field \"Level\": Min Value is 1"},
      {"tEcrPrgCrs3000Kbrd", {{"Function", "True"}, {"Value", "10000"}}, "Field \"Value\": Max Value is 9999"},
      {"tEcrPrgCrs3000Kbrd", {{"Function", "True"}, {"Value", "999"}}, ""},
      {"tEcrPrgCrs3000Kbrd", {{"Function", "True"}, {"Value", "12"}}, ""},
      {"tEcrPrgCrs3000Kbrd", {{"Function", "True"}, {"Value", "22"}}, ""},
      {"tEcrPrgCrs3000Kbrd", {{"Function", "True"}, {"Value", "65535"}}, ""},
      {"tEcrPrgCrs3000Kbrd", {{"Function", "False"}, {"Value", "999005"}}, ""},
      {"tEcrPrgCrs3000Employee", {{"Number", "1"}, {"Job Code1", "21"}, {"Pay Rate4", "51"}}, ""},
      {"tEcrPrgCrs3000Employee", {{"Number", "1"}, {"Job Code4", "99"}, {"Pay Rate4", "99"}}, ""},
      {"tEcrPrgCrs3000Employee", {{"Number", "1"}, {"Pay Rate2", "100"}}, "Field \"Pay Rate2\": Max Value is 99"},
      {"tEcrPrgCrs3000Coupon", {{"Number", "1"}, {"EndMonth", "13"}}, ""},
      {"tEcrPrgCrs3000Coupon", {{"Number", "1"}, {"EndMonth", "100"}}, "Field \"EndMonth\": Max Value is 99"},
      {"tEcrPrgCrs3000PLU", {{"Memory Number", "1"}, {"PluCode", "12"}, {"Gift", "45"}}, ""},
      {"tEcrPrgCrs3000PLU", {{"Memory Number", "1"}, {"PluCode", "12"}, {"Gift", "100"}}, "Field \"Gift\": Max Value is 99"},
      {"tEcrPrgCrs3000PLU", {{"Memory Number", "1"}, {"PluCode", "1" + nul + "2"}},
       "Field \"PluCode\" holds a NUL character, which no field keeps."},
      {"tEcrPrgCrs3000PLU", {{"Memory Number", "1"}, {"PluCode", "12"}, {"Descriptor", "IT" + nul + "EM TWO"}},
       "Field \"Descriptor\" holds a NUL character, which no field keeps."},
      {"tEcrPrgCrs3000PLU", {{"Memory Number", "1"}, {"PluCode", "12"}, {"Descriptor", "ITEM TWO"}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + c.values.last().first + " " + c.refusal);
    Use(c.cls);
    ExpectLine(c.values, c.refusal);
  }
}

// A number with more decimals than its field's bytes carry would go to the register
// rounded: it refuses the line with the field named, as the window refuses it typed; the
// same value with the field's decimals, or with zeros after them, is taken.
TEST_F(RegisterTableFiles, ANumberWithMoreDecimalsThanItsFieldCarriesRefusesTheLine) {
  const QList<std::pair<const char*, QString>> plu{{"Memory Number", "1"}, {"PluCode", "12"}};
  const struct {
    const char* cls;
    QList<std::pair<const char*, QString>> values;
    const char* refusal; // "" where the line is taken
  } cases[] = {
      {"tEcrPrgCrs3000PLU", plu + QList<std::pair<const char*, QString>>{{"PriceHalo", "2.239"}},
       "Field \"PriceHalo\": 2.239 has 3 decimals; the field takes 2"},
      {"tEcrPrgCrs3000PLU", plu + QList<std::pair<const char*, QString>>{{"PriceHalo", "-0.005"}},
       "Field \"PriceHalo\": -0.005 has 3 decimals; the field takes 2"},
      {"tEcrPrgCrs3000PLU", plu + QList<std::pair<const char*, QString>>{{"PriceHalo", "2.23"}}, ""},
      {"tEcrPrgCrs3000PLU", plu + QList<std::pair<const char*, QString>>{{"PriceHalo", "2.230"}}, ""},
      {"tEcrPrgCrs3000TaxTable", {{"Tax Percent", "7.1255"}}, "Field \"Tax Percent\": 7.1255 has 4 decimals; the field takes 3"},
      {"tEcrPrgCrs3000TaxTable", {{"Tax Percent", "7.125"}}, ""},
      {"tEcrPrgCrs3000TaFls", {{"Tip Rptng Prcnt Sales", "12.34567"}},
       "Field \"Tip Rptng Prcnt Sales\": 12.34567 has 5 decimals; the field takes 4"},
      {"tEcrPrgCrs3000TaFls", {{"Tip Rptng Prcnt Sales", "12.3456"}}, ""},
      {"tEcrPrgCrs3000TareTable", {{"Weight", "1.5"}}, "Field \"Weight\": 1.5 has 1 decimal; the field takes none"},
      {"tEcrPrgCrs3000TareTable", {{"Weight", "15"}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + c.values.last().first + " " + c.values.last().second.toStdString());
    Use(c.cls);
    ExpectLine(c.values, c.refusal);
    if (!*c.refusal) {
      EXPECT_EQ(Stored().value(0).value(QLatin1String(c.values.last().first)).toDouble(), c.values.last().second.toDouble());
    }
  }
}

// The refusal writes the number as the user writes numbers, with the user's decimal
// separator, whatever the file holds.
TEST_F(RegisterTableFiles, ARefusalOfDecimalsWritesTheNumberWithTheUsersSeparator) {
  RptLocale::SetReport(RptLocale::Regional(QLocale(QLocale::German, QLocale::Germany)));
  const auto restore = OnScopeExit([] { RptLocale::SetReport(RptLocale::UnitedStates()); });
  Use("tEcrPrgCrs3000PLU");
  ExpectLine({{"Memory Number", "1"}, {"PluCode", "12"}, {"PriceHalo", "32.239"}},
             "Field \"PriceHalo\": 32,239 has 3 decimals; the field takes 2");
  Use("tEcrPrgCrs3000TareTable");
  ExpectLine({{"Weight", "2.6"}}, "Field \"Weight\": 2,6 has 1 decimal; the field takes none");
}

// The date and time table's one row is blank, and so is its export: it imports back.
TEST_F(RegisterTableFiles, TheDateAndTimeTablesOwnExportImportsBack) {
  Use("tEcrPrgCrs3000DateTime");
  const QList<QByteArray> lines = Lines();
  ASSERT_EQ(lines, QList<QByteArray>{QByteArray(12, ',')});
  EXPECT_EQ(Import(lines), QString());
  EXPECT_EQ(Stored().size(), 1);
}

namespace {
// What stands at the name of a program's export file is replaced by the export, never
// written through: a link's target, another account's file (even one its program holds
// open) stay as they were; a folder cannot be replaced, and the export fails.
class AProgramExportPlanted : public ProgramTextFiles, public ::testing::WithParamInterface<std::tuple<const char*, PlantedName::Kind>> {};

TEST_P(AProgramExportPlanted, IsReplacedNeverWrittenThrough) {
  const PlantedName::Kind kind = std::get<1>(GetParam());
  Fill(kRows);
  const QList<Row> before = Stored();
  QDir().mkpath(QFileInfo(ExportPath(".txt")).path());
  const PlantedName planted(QFileInfo(ExportPath(".txt")).path(), QFileInfo(ExportPath(std::get<0>(GetParam()))).fileName(), kind);
  if (kind == PlantedName::Kind::Folder) {
    EXPECT_THROW(PrgExportTable(program), EFCreateError);
    EXPECT_TRUE(planted.Untouched());
    return;
  }
  EXPECT_EQ(PrgExportTable(program), ExportPath(".txt"));
  EXPECT_TRUE(planted.ReplacedByOwnFile());
  Fill({});
  EXPECT_TRUE(PrgImportTable(program));
  EXPECT_EQ(Stored(), before);
}

// The folder of the program exports and its files get the permissions that go with the
// data folder's: in a folder the shop's accounts share, each may replace the others' exports.
class AProgramExportsFolder : public ProgramTextFiles, public ::testing::WithParamInterface<SharedFolderCase> {};

TEST_P(AProgramExportsFolder, MayBeWrittenByThoseWhoMayWriteTheDataFolder) {
  const SharedFolderCase c = GetParam();
  const QString data = MakeShopFolder(dir, QStringLiteral("data"), c.folder);
  const UmaskScope mask(022);
  Fill(kRows);
  PrgExportTable(program);
  const QString exports = QFileInfo(ExportPath(".txt")).path();
  EXPECT_TRUE(SharedAs(exports, c.folderMade, data));
  for (const char* extension : {".txt", ".mem"}) EXPECT_TRUE(SharedAs(ExportPath(extension), c.file, exports)) << extension;
}

INSTANTIATE_TEST_SUITE_P(Folders, AProgramExportsFolder, ::testing::ValuesIn(kSharedFolderCases), &SharedCaseName);

// A link of this user's at the program exports' folder is followed; another account's link,
// a link that leads nowhere, a FIFO or a file there fails the export with the reason, and
// the import with its message; nothing is read or written where it leads.
class AProgramExportsFolderPlanted : public ProgramTextFiles, public ::testing::WithParamInterface<PlantedFolder::Kind> {};

TEST_P(AProgramExportsFolderPlanted, IsFollowedOnlyWhereItIsThisUsersOwnLink) {
  Fill(kRows);
  const QList<Row> before = Stored();
  const PlantedFolder planted(dir.filePath(QStringLiteral("data")), QStringLiteral("Program Exports"), GetParam());
  if (planted.Followed()) {
    EXPECT_EQ(PrgExportTable(program), ExportPath(".txt"));
    Fill({});
    EXPECT_TRUE(PrgImportTable(program));
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(planted.Made(), QStringList({QStringLiteral("Shop1.tTextPrg.mem"), QStringLiteral("Shop1.tTextPrg.txt")}));
    return;
  }
  try {
    PrgExportTable(program);
    ADD_FAILURE() << "exported";
  } catch (const EFCreateError& e) {
    EXPECT_TRUE(e.Message().contains(planted.Path() + QLatin1Char(' '))) << e.Message().toStdString();
  }
  EXPECT_FALSE(PrgImportTable(program));
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(planted.Untouched());
}

INSTANTIATE_TEST_SUITE_P(Planted, AProgramExportsFolderPlanted, ::testing::ValuesIn(PlantedFolder::Kinds()),
                         [](const ::testing::TestParamInfo<PlantedFolder::Kind>& kind) {
                           return PlantedFolder::KindName(kind.param);
                         });

const char* const kExportExtensions[] = {".txt", ".mem"};

INSTANTIATE_TEST_SUITE_P(Planted, AProgramExportPlanted,
                         ::testing::Combine(::testing::ValuesIn(kExportExtensions), ::testing::ValuesIn(PlantedName::AllKinds())),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, PlantedName::Kind>>& param) {
                           return std::string(std::get<0>(param.param) + 1) + "_" + PlantedName::KindName(std::get<1>(param.param));
                         });
} // namespace
