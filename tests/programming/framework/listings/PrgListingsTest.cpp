// The listings of the program tables: each against its definition copied by hand beside
// this test (listings.txt), each printed from a small table with the fields of its program
// table, empty tables, fields a table lacks, caption and value pairs, and the way a
// program's print form class leads to its listing in the preview.
#include "model/ModelFixture.h"
#include "RptOverflow.h"
#include "RptPageLines.h"
#include "model/EcrForms.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"
#include "platform/sys/FormRegistry.h"
#include "programming/framework/listings/PrgListing.h"
#include "programming/framework/listings/PrgListings.h"
#include "reports/engine/RptPdfWriter.h"
#include "reports/engine/RptPreviewRequest.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTextStream>

#include <algorithm>

namespace {
// The alias every test table lives under; the constructor makes its folder, and Create, each run
// and the program's own table all use it.
const QString kDatabase = QStringLiteral("ProgDatabase");

// One row of listings.txt.
struct Written {
  // Cells in file order: form class, title, page ("landscape" or "portrait"), what an empty table
  // gives ("header page" or "no page"), header kind, layout, then the field list.
  QString formClass, title, page, empty, header, layout;
  QStringList fields;  // "Field", "Field [Caption]" or "Field=True/False"
};

// A field a listing prints otherwise than written, on purpose, and what prints instead.
struct Departure {
  // written names one entry of that listing's written fields; printed takes its place at the same
  // position, with as many entries as the cell holds.
  QString formClass, written;
  QStringList printed;
};

// Splits a fields cell on comma and space and trims each piece; an empty cell gives a list of one
// empty string, not an empty list.
QStringList Fields(const QString& cell) {
  QStringList fields;
  for (const QString& field : cell.split(QLatin1String(", "))) fields << field.trimmed();
  return fields;
}

// The rows of the definitions (seven cells) and of the departures (three), each table after
// its line of column names.
void ReadWritten(QList<Written>* rows, QList<Departure>* departures) {
  // TB_LISTINGS_TEST_DIR is pasted before the file name as a string literal; if the file won't
  // open, both lists stay empty, and the first test stops on its check that definitions were read.
  QFile file(QStringLiteral(TB_LISTINGS_TEST_DIR "/listings.txt"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    // Skips blank lines, lines starting with '#', and lines starting with "form class |", which
    // are taken as column-name lines.
    if (line.trimmed().isEmpty() || line.startsWith(u'#') || line.startsWith(QLatin1String("form class |"))) continue;
    // The cell count tells the two tables apart: seven cells make a definition, three a departure,
    // and any other count is dropped without notice. The fields inside a cell are joined by ", ",
    // so they stay in one cell.
    const QStringList cells = line.split(QLatin1String(" | "));
    if (cells.size() == 7 && rows)
      *rows << Written{cells[0].trimmed(), cells[1].trimmed(), cells[2].trimmed(), cells[3].trimmed(), cells[4].trimmed(),
                       cells[5].trimmed(), Fields(cells[6])};
    else if (cells.size() == 3 && departures)
      *departures << Departure{cells[0].trimmed(), cells[1].trimmed(), Fields(cells[2])};
  }
}

// For tests that need only the definitions.
QList<Written> ReadWritten() {
  QList<Written> rows;
  ReadWritten(&rows, nullptr);
  return rows;
}

// A field in the notation with its name in capitals: names match without regard to case.
QString NameCaseFree(const QString& notation) {
  // Cuts the name at the earliest of the marks Notation appends, so only the name is upper-cased;
  // e.g. "Descriptor [Name]" gives "DESCRIPTOR [Name]", and captions, flag texts and the "under"
  // part still compare with case.
  qsizetype end = notation.size();
  for (const char* mark : {" [", "=", " under "})
    if (const qsizetype at = notation.indexOf(QLatin1String(mark)); at >= 0) end = std::min(end, at);
  return notation.left(end).toUpper() + notation.mid(end);
}

// A listing's field in the notation of listings.txt.
QString Notation(const PrgListingField& field) {
  // Appends " [caption]" only when the caption differs from the name, then "=true/false" when a
  // true text is set, then " under X"; e.g. field FCTR captioned FTCR gives "FCTR [FTCR]".
  QString text = field.field;
  if (field.caption != field.field) text += QStringLiteral(" [%1]").arg(field.caption);
  if (!field.trueText.isEmpty()) text += QStringLiteral("=%1/%2").arg(field.trueText, field.falseText);
  if (!field.over.isEmpty()) text += QStringLiteral(" under %1").arg(field.over);
  return text;
}

// Shorthands for field definitions; only Alpha carries a size.
TFieldDef Short(const char* name) { return {QString::fromLatin1(name), TFieldType::Short}; }
TFieldDef Long(const char* name) { return {QString::fromLatin1(name), TFieldType::Long}; }
TFieldDef Alpha(const char* name, int size) { return {QString::fromLatin1(name), TFieldType::Alpha, size}; }
TFieldDef Logical(const char* name) { return {QString::fromLatin1(name), TFieldType::Logical}; }

// A program table's fields as its table's definition gives them, one row of values, and the
// texts that row prints, left to right.
struct Fixture {
  // The class PrgListingSpecOf looks up, and the table Create builds for it; the fixtures' table
  // names all differ, so each gets a fresh table under the same alias.
  const char* formClass;
  const char* table;
  QList<TFieldDef> fields;
  // One value per field, in the order of fields; printed holds the data texts the single row
  // should show, left to right.
  QVariantList values;
  QStringList printed;
};

QList<TFieldDef> CondChainFields() {
  QList<TFieldDef> fields{Short("Chain")};
  // Adds "Table 01" to "Table 16", the arg padding to two digits with zeros, so with Chain there
  // are 17 fields, matching the 17 values of its fixture.
  for (int k = 1; k <= 16; ++k) fields << TFieldDef{QStringLiteral("Table %1").arg(k, 2, 10, QLatin1Char('0')), TFieldType::Short};
  return fields;
}

QList<TFieldDef> LookupFields() {
  QList<TFieldDef> fields{Long("PluCode"), Alpha("Descriptor", 12), Logical("Manager Control"), Short("Lookup Type")};
  // Adds "Function/Menu Code1" to "Code7" without padding, giving eleven fields with the first
  // four, as many as the lookup fixture's values.
  for (int k = 1; k <= 7; ++k) fields << Long(QStringLiteral("Function/Menu Code%1").arg(k).toLatin1().constData());
  return fields;
}

// The printed texts show how each type is formatted: a time of 11.5/24 of a day prints "11:30:00
// AM", money 1.234 prints "$1.234", and the inventory logicals print "Scale" and "Calculated" for
// true and false rather than "True" and "False".
QList<Fixture> Fixtures() {
  return {
      {"TFrmEcrPrgCrs3000LkupQr",
       "EcrPrgCrs3000Lkup",
       LookupFields(),
       {5, "DRINKS", true, 1, 101, 123456, 0, 0, 0, 0, 7},
       {"5", "DRINKS", "True", "1", "101", "123456", "0", "0", "0", "0", "7"}},
      {"TFrmEcrPrgCrs3000DrwAsnQr", "tEcrPrgCrs3000DrwrAssign", {Short("Number"), Short("Drawer")}, {7, 2}, {"7", "2"}},
      {"TFrmEcrPrgCrs3000ErrMsgQr", "tEcrPrgCrs3000ErrMsg", {Short("Number"), Alpha("Descriptor", 25)}, {51, "ERROR 7"},
       {"51", "ERROR 7"}},
      {"TFrmEcrPrgCrs3000AprMsgQr", "tEcrPrgCrs3000AprvlMsg", {Short("Number"), Alpha("Descriptor", 35)},
       {12, "CALL FOR AUTH"}, {"12", "CALL FOR AUTH"}},
      {"TFrmEcrPrgCrs3000TareTblQr",
       "EcrPrgCrs3000TareTable",
       {Short("Number"), Alpha("Descriptor", 8), {QStringLiteral("Weight"), TFieldType::Number}},
       {3, "BOWL", 125},
       {"3", "BOWL", "125"}},
      {"TFrmEcrPrgCrs3000TimeActivateQr",
       "EcrPrgCrs3000TimeActivate",
       {Short("Number"), Short("Function Code"), {QStringLiteral("Start Time"), TFieldType::Time},
        {QStringLiteral("Stop Time"), TFieldType::Time}, Short("Every"), Logical("Sunday"), Logical("Monday"),
        Logical("Tuesday"), Logical("Wednesday"), Logical("Thursday"), Logical("Friday"), Logical("Saturday")},
       {1, 120, 11.5 / 24, 14.0 / 24, 0, false, true, true, true, true, true, false},
       {"1", "120", "11:30:00 AM", "2:00:00 PM", "0", "False", "True", "True", "True", "True", "True", "False"}},
      {"TFrmEcrPrgCrs3000SpItmStkQr",
       "tEcrPrgCrs3000SpItmStk",
       {Short("Number"), Long("PLU Code"), Long("Stock"), Logical("Out")},
       {4, 123456, 40, true},
       {"4", "123456", "40", "True"}},
      {"TFrmEcrPrgCrs3000ProductMixQr",
       "EcrPrgCrs3000ProductMix",
       {Short("Number"), Alpha("Descriptor", 12), Short("Piece Count/Unit"), Alpha("Unit Descriptor", 4)},
       {2, "CHICKEN", 8, "PCS"},
       {"2", "CHICKEN", "8", "PCS"}},
      {"TFrmEcrPrgCrs3000CondChainsQr",
       "tEcrPrgCrs3000CondChains",
       CondChainFields(),
       {5, 12, 305, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9999},
       {"5", "12", "305", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "9999"}},
      {"TFrmEcrPrgCrs3000DiscCatQr",
       "tEcrPrgCrs3000DiscCat",
       {Short("Number"), Alpha("Description", 12)},
       {1, "SENIOR"},
       {"1", "SENIOR"}},
      {"TFrmEcrPrgCrs3000KPGDescQr",
       "tEcrPrgCrs3000KpgDesc",
       {Short("Number"), Alpha("Description", 12)},
       {6, "GRILL"},
       {"6", "GRILL"}},
      {"TFrmEcrPrgCrs3000InvtItmQr",
       "tEcrPrgCrs3000InvtItm",
       {Short("Number"), Alpha("Descriptor", 12), Long("FCTR"), Alpha("Unit Desc", 4), {QStringLiteral("Cost"), TFieldType::Money},
        Alpha("Recipe Unit", 4), Logical("Scale"), Logical("Actual Invt")},
       {1, "FLOUR", 25, "LB", 1.234, "OZ", true, false},
       {"1", "FLOUR", "25", "LB", "$1.234", "OZ", "Scale", "Calculated"}},
  };
}

// The texts of a page's items whose element names start so, line by line, left to right.
QList<QStringList> Lines(const RptPage& page, const QStringList& prefixes) { return RptPageLines(page, prefixes); }

// Returns the first matching item's text, or "(no name)" when no item has that element, so a
// missing element compares as a readable value; the pairs test uses that to show page two has no
// title.
QString ElementText(const RptPage& page, const QString& element) {
  for (const RptItem& item : page.items)
    if (item.element == element) return item.text;
  return QStringLiteral("(no %1)").arg(element);
}

class PrgListings : public ModelFixture {
protected:
  PrgListings() { QDir().mkpath(TSession::Default().AliasPath(kDatabase)); }

  static TDatabase& Db() { return TSession::Default().Database(kDatabase); }

  static void Create(const QString& table, const QList<TFieldDef>& fields, const QList<QVariantList>& rows) {
    // The only index is on the first field, so fixtures put their key first and must have at least
    // one field; rows are appended in list order and the key alone decides the order they are read
    // in.
    TTableDef def{table, fields, {{QString(), {fields[0].name}, true, true}}};
    Db().CreateTable(def);
    TTable cursor(kDatabase, table);
    cursor.Open();
    for (const QVariantList& row : rows) {
      cursor.Append();
      // Values are set by position, so each row must follow the order of fields.
      for (int i = 0; i < row.size(); ++i) cursor.Fields(i).SetValue(row[i]);
      cursor.Post();
    }
  }

  // TB_LISTINGS_PDF_DIR=folder keeps each listing's PDF there, to look at.
  static void KeepPdf(const RptPageModel& model, const char* formClass) {
    // Unset or empty, nothing is written, so ordinary runs leave no files behind.
    const QString folder = qEnvironmentVariable("TB_LISTINGS_PDF_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    RptPdfWriter::Write(model, QDir(folder).filePath(QLatin1String(formClass) + QStringLiteral(".pdf")));
  }
};

// A program whose print form class the test chooses, over a table of the tare table's fields.
class tListedPrg : public tEcrPrg {
  TB_OBJECT(tListedPrg)

public:
  // The program is built blank, without an ECR driver around it; the tests set printForm
  // themselves.
  explicit tListedPrg(TBlank blank) : tEcrPrg(blank) {}
  // Empty unless a test sets it, which is how the last test makes a program with no print form.
  QString printForm;
  QString GetPrintFormClass() const override { return printForm; }
  // No initial records are asked for; the tests append their own rows.
  int GetInitRecs() const override { return 0; }
  // The tare table fixture's three fields, keyed on Number, under the program's local table name.
  std::optional<TTableDef> DescribeTable() const override {
    return TTableDef{LocalTableName(),
                     {Short("Number"), Alpha("Descriptor", 8), {QStringLiteral("Weight"), TFieldType::Number}},
                     {{QString(), {QStringLiteral("Number")}, true, true}}};
  }
  // Fields and indexes both come from DescribeTable, so the table the program opens is the one it
  // describes.
  void DefineTable(TTable& table) override {
    table.FieldDefs() = DescribeTable()->fields;
    table.IndexDefs() = DescribeTable()->indexes;
  }
};

// The third column expands into numbered fields: the pairs test expects the spec's third field to
// read "Link 01 [Linked 01]" and builds its table with Link 01 to Link 03.
const PrgListingColumn kPairColumns[] = {
    {"Number", nullptr, 60, RptAlign::Right},
    {"Descriptor", nullptr, 120},
    {"Link %1", "Linked %1", 60, RptAlign::Right, 3, 2},
};
// The pairs test counts on this spec printing a page even for an empty table, with a title band
// that shows on the first page only and pairs as its shape.
const PrgListingSpec kPairs{"TestPairsQr", "Pairs", kPairColumns, false, true, PrgListingHeader::Title,
                            PrgListingShape::Pairs, 0, 2, 90};
} // namespace

TB_DEFINE_CLASS(tListedPrg, tEcrPrg)

TEST(PrgListingsWritten, EveryListingIsAsWritten) {
  QList<Written> written;
  QList<Departure> departures;
  // Definitions and departures come from one pass over the file.
  ReadWritten(&written, &departures);
  ASSERT_FALSE(written.isEmpty()) << "listings.txt was not read";
  QStringList seen;
  for (const Written& row : written) {
    SCOPED_TRACE(row.formClass.toStdString());
    // Every written class must have a spec; a missing one ends the test.
    const PrgListingSpec* spec = PrgListingSpecOf(row.formClass);
    ASSERT_NE(spec, nullptr);
    seen << row.formClass;
    EXPECT_EQ(QString::fromLatin1(spec->title), row.title);
    EXPECT_EQ(spec->landscape ? "landscape" : "portrait", row.page);
    EXPECT_EQ(spec->printIfEmpty ? "header page" : "no page", row.empty);
    const char* const headers[] = {"page header", "title", "column header"};
    // The header kind indexes the array, so its order must follow PrgListingHeader's; Title at
    // index 1 reads "title".
    EXPECT_EQ(headers[int(spec->header)], row.header);
    QString layout = IsPairs(spec->shape)                    ? QStringLiteral("pairs")
                     : spec->shape == PrgListingShape::Lines ? QStringLiteral("lines %1").arg(spec->linesPerRow)
                                                             : QStringLiteral("columns");
    if (spec->groupBy) layout += QStringLiteral(" grouped by ") + QLatin1String(spec->groupBy);
    EXPECT_EQ(layout, row.layout);
    QStringList expected = row.fields;
    // Each departure replaces the first matching written field in place: written A, B, C with B
    // printed as B1, B2 gives A, B1, B2, C. They apply in file order, so a later departure may
    // name a field an earlier one inserted.
    for (const Departure& departure : departures) {
      if (departure.formClass != row.formClass) continue;
      const qsizetype at = expected.indexOf(departure.written);
      ASSERT_GE(at, 0) << "no written field " << departure.written.toStdString();
      expected.remove(at);
      for (qsizetype i = 0; i < departure.printed.size(); ++i) expected.insert(at + i, departure.printed[i]);
    }
    QStringList fields;
    // Both sides go through NameCaseFree, so field names that differ only in case still match
    // while captions and flag texts must match exactly.
    for (const PrgListingField& field : PrgListingFields(*spec)) fields << NameCaseFree(Notation(field));
    for (QString& field : expected) field = NameCaseFree(field);
    EXPECT_EQ(fields, expected);
  }
  // A departure whose class has no definition row would otherwise never be applied or checked.
  for (const Departure& departure : departures)
    EXPECT_TRUE(seen.contains(departure.formClass)) << "a departure of no listing: " << departure.formClass.toStdString();
  // Sorted, the two lists match only if every registered listing has exactly one row; a duplicate
  // row makes seen longer and fails.
  seen.sort();
  QStringList all = PrgListingClassNames();
  all.sort();
  EXPECT_EQ(seen, all) << "every listing has its written definition";
}

// Each listing on a table with its program table's fields: one page with the date, the
// title and the page number, the captions in reading order, the row's values under them,
// every text inside its place and on the paper.
TEST_F(PrgListings, EachListingPrintsARowOfItsTable) {
  const QList<Written> written = ReadWritten();
  for (const Fixture& fixture : Fixtures()) {
    SCOPED_TRACE(fixture.formClass);
    const PrgListingSpec* spec = PrgListingSpecOf(QLatin1String(fixture.formClass));
    ASSERT_NE(spec, nullptr);
    // Each fixture's table gets its single row of values.
    Create(QLatin1String(fixture.table), fixture.fields, {fixture.values});
    PrgListingRun run(*spec, kDatabase, QLatin1String(fixture.table));
    const std::optional<RptPageModel> model = run.Generate();
    ASSERT_TRUE(model);
    KeepPdf(*model, fixture.formClass);
    // One row has to fit on one page.
    ASSERT_EQ(model->PageCount(), 1);
    const RptPage& page = model->pages[0];
    EXPECT_EQ(ElementText(page, QStringLiteral("QRSysTitle")), QString::fromLatin1(spec->title));
    EXPECT_EQ(ElementText(page, QStringLiteral("QRSysPage")), QStringLiteral("Page: 1"));
    EXPECT_TRUE(ElementText(page, QStringLiteral("QRSysDate")).contains(QStringLiteral("2026")));
    QStringList captions;
    for (const PrgListingField& field : PrgListingFields(*spec)) captions << field.caption;
    // Label items ("lbl") must form one line holding every caption in the spec's field order.
    EXPECT_EQ(Lines(page, {QStringLiteral("lbl")}), QList<QStringList>{captions});
    EXPECT_EQ(Lines(page, {QStringLiteral("db")}), QList<QStringList>{fixture.printed});
    // An empty answer means no text overflowed its place.
    EXPECT_EQ(RptOverflowing(*model), "");
    const QRectF paper = model->setup.PrintableMm();
    // The 0.01 mm allows for rounding at the printable edge.
    for (const RptItem& item : page.items) EXPECT_LE(item.rectMm.right(), paper.right() + 0.01) << item.element.toStdString();
    EXPECT_EQ(model->setup.Landscape(), spec->landscape);
  }
}

TEST_F(PrgListings, TheInventoryItemListingPrintsFctrUnderTheCaptionFtcr) {
  const PrgListingSpec& spec = *PrgListingSpecOf(QStringLiteral("TFrmEcrPrgCrs3000InvtItmQr"));
  // Only Number and FCTR exist; the checks look at FCTR's label and value items alone.
  Create(QStringLiteral("Items"), {Short("Number"), Long("FCTR")}, {{1, 48}});
  PrgListingRun run(spec, kDatabase, QStringLiteral("Items"));
  const RptPage page = run.Generate()->pages[0];
  EXPECT_EQ(ElementText(page, QStringLiteral("lblFCTR")), QStringLiteral("FTCR"));
  EXPECT_EQ(ElementText(page, QStringLiteral("dbFCTR")), QStringLiteral("48"));
}

TEST_F(PrgListings, AnEmptyTablePrintsNoPage) {
  for (const Fixture& fixture : Fixtures()) {
    SCOPED_TRACE(fixture.formClass);
    // No rows; Generate gives no model unless the spec prints when empty.
    Create(QLatin1String(fixture.table), fixture.fields, {});
    const PrgListingSpec& spec = *PrgListingSpecOf(QLatin1String(fixture.formClass));
    PrgListingRun run(spec, kDatabase, QLatin1String(fixture.table));
    // Only a listing that prints also when empty (the approval messages') makes its page.
    EXPECT_EQ(run.Generate().has_value(), spec.printIfEmpty);
  }
}

// A field the table does not have prints nothing (no text at all); the others print as usual.
TEST_F(PrgListings, AFieldTheTableLacksPrintsNothing) {
  const PrgListingSpec& spec = *PrgListingSpecOf(QStringLiteral("TFrmEcrPrgCrs3000InvtItmQr"));
  Create(QStringLiteral("Items"), {Short("Number"), Alpha("Descriptor", 12), Logical("Scale")}, {{1, "SUGAR", false}});
  PrgListingRun run(spec, kDatabase, QStringLiteral("Items"));
  const std::optional<RptPageModel> model = run.Generate();
  ASSERT_TRUE(model);
  const RptPage& page = model->pages[0];
  // Only three of the inventory's fields exist, so the line holds three texts and the absent ones
  // add none; Scale false prints "Manual Entry".
  EXPECT_EQ(Lines(page, {QStringLiteral("db")}),
            (QList<QStringList>{{"1", "SUGAR", "Manual Entry"}}));
}

// Rows in key order, over as many pages as they need, the page header and the captions on
// every page.
TEST_F(PrgListings, ALongTableRunsOverPagesInKeyOrder) {
  QList<QVariantList> rows;
  // Appended from 120 down to 1, so only key order can bring them out ascending.
  for (int n = 120; n >= 1; --n) rows << QVariantList{n, QStringLiteral("NAME %1").arg(n)};
  Create(QStringLiteral("Names"), {Short("Number"), Alpha("Description", 12)}, rows);
  PrgListingRun run(*PrgListingSpecOf(QStringLiteral("TFrmEcrPrgCrs3000KPGDescQr")), kDatabase, QStringLiteral("Names"));
  const std::optional<RptPageModel> model = run.Generate();
  ASSERT_TRUE(model);
  // 120 rows must overflow one page, or the per-page checks prove little.
  ASSERT_GT(model->PageCount(), 1);
  QStringList numbers;
  for (int p = 0; p < model->PageCount(); ++p) {
    const RptPage& page = model->pages[p];
    // The page number counts from 1 and rises on each page.
    EXPECT_EQ(ElementText(page, QStringLiteral("QRSysPage")), QStringLiteral("Page: %1").arg(p + 1));
    EXPECT_EQ(Lines(page, {QStringLiteral("lbl")}), (QList<QStringList>{{"Number", "Description"}}));
    // A data line's first text is its row number; collected across pages it must run 1 to 120 with
    // no gap or repeat.
    for (const QStringList& line : Lines(page, {QStringLiteral("db")})) numbers << line[0];
  }
  QStringList expected;
  for (int n = 1; n <= 120; ++n) expected << QString::number(n);
  EXPECT_EQ(numbers, expected);
}

// Caption and value pairs repeat their captions for every row; a title band prints on the
// first page alone; a listing that prints when empty gives its header on one page.
TEST_F(PrgListings, PairsRepeatTheirCaptionsAndATitlePrintsOnceOnly) {
  // Field 2 is the first expansion of the "Link %1" column, its name and caption padded to two
  // digits.
  EXPECT_EQ(Notation(PrgListingFields(kPairs)[2]), QStringLiteral("Link 01 [Linked 01]"));
  QList<QVariantList> rows;
  // Link 01 holds n, Link 02 zero and Link 03 seven; 40 rows of three lines each need more than
  // one page.
  for (int n = 1; n <= 40; ++n) rows << QVariantList{n, QStringLiteral("RECIPE %1").arg(n), n, 0, 7};
  Create(QStringLiteral("Recipes"), {Short("Number"), Alpha("Descriptor", 12), Short("Link 01"), Short("Link 02"), Short("Link 03")},
         rows);
  PrgListingRun run(kPairs, kDatabase, QStringLiteral("Recipes"));
  const std::optional<RptPageModel> model = run.Generate();
  ASSERT_TRUE(model);
  ASSERT_GT(model->PageCount(), 1);
  EXPECT_EQ(ElementText(model->pages[0], QStringLiteral("QRSysTitle")), QStringLiteral("Pairs"));
  // The title band prints on the first page only.
  EXPECT_EQ(ElementText(model->pages[1], QStringLiteral("QRSysTitle")), QStringLiteral("(no QRSysTitle)"));
  // Labels and values are read together, so each line alternates caption and value, left to right.
  const QList<QStringList> first = Lines(model->pages[0], {QStringLiteral("lbl"), QStringLiteral("db")});
  // Per row, two lines of two pairs and one of one pair.
  ASSERT_GE(first.size(), 4);
  EXPECT_EQ(first[0], (QStringList{"Number", "1", "Descriptor", "RECIPE 1"}));
  EXPECT_EQ(first[1], (QStringList{"Linked 01", "1", "Linked 02", "0"}));
  EXPECT_EQ(first[2], (QStringList{"Linked 03", "7"}));
  // The fourth line starts the second row, its captions printed again.
  EXPECT_EQ(first[3], (QStringList{"Number", "2", "Descriptor", "RECIPE 2"}));
  EXPECT_EQ(RptOverflowing(*model), "");

  // An empty table for the same spec.
  Create(QStringLiteral("NoRecipes"), {Short("Number")}, {});
  PrgListingRun empty(kPairs, kDatabase, QStringLiteral("NoRecipes"));
  const std::optional<RptPageModel> header = empty.Generate();
  ASSERT_TRUE(header);
  // The empty listing still gives one page, carrying its title.
  EXPECT_EQ(header->PageCount(), 1);
  EXPECT_EQ(ElementText(header->pages[0], QStringLiteral("QRSysTitle")), QStringLiteral("Pairs"));
}

// The grid asks for a listing under the program's print form class; the listing runs over
// the program's table on a cursor of its own and shows in the preview.
TEST_F(PrgListings, AProgramsPrintFormClassOpensItsListingInThePreview) {
  // Registers the listing forms so FormRegistry::Show can find one under a print form class.
  RegisterPrgListings();
  std::optional<RptPageModel> shown;
  // Stands in for the preview form: it generates the report it is handed, keeps the model and
  // answers FormOk.
  ScopedForm<RptPreviewRequest> preview([&](RptPreviewRequest& request) {
    shown = request.report.Generate();
    return EcrForms::FormOk;
  });
  tListedPrg program{TBlank{}};
  program.printForm = QStringLiteral("TFrmEcrPrgCrs3000TareTblQr");
  TTable& table = program.OpenTable();
  for (int n = 1; n <= 3; ++n) {
    table.Append();
    table.FieldByName(QStringLiteral("Number")).SetAsInteger(n);
    table.FieldByName(QStringLiteral("Descriptor")).SetAsString(QStringLiteral("TARE %1").arg(n));
    table.Post();
  }
  // Leaves the program's cursor on the second row before the listing runs.
  table.First();
  table.Next();
  PrgListingRequest request{program};
  EXPECT_EQ(FormRegistry::Show(request, program.GetPrintFormClass()), EcrForms::FormOk);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title, QStringLiteral("Tare Table"));
  // All three rows print from the first, wherever the program's cursor stands.
  EXPECT_EQ(Lines(shown->pages[0], {QStringLiteral("db")}),
            (QList<QStringList>{{"1", "TARE 1"}, {"2", "TARE 2"}, {"3", "TARE 3"}}));
  EXPECT_EQ(table.FieldByName(QStringLiteral("Number")).AsInteger(), 2);  // the window's row stays

  const QString pdf = dir.filePath(QStringLiteral("tare.pdf"));
  // Writes the same listing straight to a PDF, without the preview; the file must come out
  // non-empty.
  EXPECT_TRUE(WritePrgListingPdf(program, pdf));
  EXPECT_GT(QFileInfo(pdf).size(), 0);
  program.CloseTable();
}

TEST_F(PrgListings, AProgramWithoutAPrintFormHasNoListing) {
  tListedPrg program{TBlank{}};
  program.OpenTable();
  // No print form class, so no listing is found.
  EXPECT_EQ(PrgListingOf(program), nullptr);
  // The PDF call reports failure and no file appears.
  EXPECT_FALSE(WritePrgListingPdf(program, dir.filePath(QStringLiteral("none.pdf"))));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none.pdf"))));
  // A class name with no registered listing also finds none.
  program.printForm = QStringLiteral("TFrmNoSuchListingQr");
  EXPECT_EQ(PrgListingOf(program), nullptr);
  program.CloseTable();
}
