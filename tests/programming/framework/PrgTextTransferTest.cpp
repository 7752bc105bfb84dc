// Export and Import of a whole program table as text: the file's place and name, quoting
// only where a text needs it, the older unquoted files, blob bytes, and an import that
// either replaces every row or leaves the table as it was.
#include "model/ModelFixture.h"
#include "TestSupport.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTextTransfer.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"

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
