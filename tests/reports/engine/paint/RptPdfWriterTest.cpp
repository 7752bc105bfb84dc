/*
 * Writes report models to PDF files with RptPdfWriter and checks the files with the command-line
 * tools pdfinfo and pdftotext, run through PaintTest::Run. Tests that need a tool are skipped by
 * SKIP_WITHOUT_TOOL where it is absent. A parameterised suite runs every paper in kPapers through
 * page count, page size and text order checks. Other tests read word bounding boxes from pdftotext
 * to check alignment and shrinking. The rest cover text extraction, the title, refused or
 * unwritable targets and an empty model.
 */
#include "PaintTestSupport.h"

#include "platform/sys/LockedFiles.h"
#include "reports/engine/RptOutputErrors.h"
#include "reports/engine/RptPdfWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>



namespace {
// The name labels the test instance. The sizes are the ones pdfinfo should report, in points of
// 1/72 inch.
struct PaperCase {
  const char* name;
  RptPageSetup setup;
  double widthPt;
  double heightPt;
};

// The papers reports are printed on; PDF sizes are whole points.
const PaperCase kPapers[] = {
    {"LetterPortrait", RptPageSetup::LetterPortrait(), 612, 792},
    {"LetterLandscape", RptPageSetup::LetterLandscape(), 792, 612},
    {"Roll979", RptPageSetup::Custom(97.9, 6350).WithMargins(3.81, 10, 10, 10), 277.5, 18000},
    {"Roll1016", RptPageSetup::Custom(101.6, 1549.4).WithMargins(3.81, 10, 10, 10), 288, 4392.3},
};

// Lets googletest print a case by its name instead of dumping its bytes.
void PrintTo(const PaperCase& paper, std::ostream* os) { *os << paper.name; }

// Each test gets its own temporary folder, removed with the fixture.
class PdfPaper : public ::testing::TestWithParam<PaperCase> {
protected:
  QTemporaryDir dir_;
};

// The -f 1 -l 99 range makes pdfinfo print a size line for each page up to the 99th.
QString PdfInfo(const QString& file) {
  return PaintTest::Run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("99"), file});
}

// "Page    n size: w x h pts ..." for each page.
QStringList PageSizes(const QString& file) {
  QStringList sizes;
  for (const QString& line : PdfInfo(file).split(u'\n'))
    if (line.startsWith(QStringLiteral("Page ")) && line.contains(QStringLiteral(" size:"))) sizes << line;
  return sizes;
}

// Takes the text after the first colon, trimmed, from every line starting with key, and joins them
// with '|'. A key printed twice therefore gives "a|b", and a key never printed gives an empty
// string.
QString Info(const QString& file, const QString& key) {
  const QString info = PdfInfo(file);
  QStringList values;
  for (const QString& line : info.split(u'\n'))
    if (line.startsWith(key)) values << line.mid(line.indexOf(u':') + 1).trimmed();
  return values.join(u'|');
}
} // namespace

TEST_P(PdfPaper, EveryPageHasThePaperSizeAndTheCountIsRight) {
  SKIP_WITHOUT_TOOL("pdfinfo");
  const QString file = dir_.filePath(QStringLiteral("paper.pdf"));
  RptPdfWriter::Write(PaintTest::Pages(GetParam().setup, 3), file);

  EXPECT_EQ(Info(file, QStringLiteral("Pages:")), QStringLiteral("3"));
  const QStringList sizes = PageSizes(file);
  ASSERT_EQ(sizes.size(), 3) << sizes.join(u'|').toStdString();
  static const QRegularExpression pts(QStringLiteral("([0-9.]+) x ([0-9.]+) pts"));
  for (const QString& size : sizes) {
    const QRegularExpressionMatch match = pts.match(size);
    ASSERT_TRUE(match.hasMatch()) << size.toStdString();
    // The 0.51-point tolerance accepts a size rounded to whole points either way: 277.5 expected
    // passes with 277 or 278.
    EXPECT_NEAR(match.captured(1).toDouble(), GetParam().widthPt, 0.51) << size.toStdString();
    EXPECT_NEAR(match.captured(2).toDouble(), GetParam().heightPt, 0.51) << size.toStdString();
  }
}

TEST_P(PdfPaper, TextsAreOnTheirPagesInOrder) {
  SKIP_WITHOUT_TOOL("pdftotext");
  const QString file = dir_.filePath(QStringLiteral("paper.pdf"));
  RptPdfWriter::Write(PaintTest::Pages(GetParam().setup, 3), file);

  const QString text = PaintTest::Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  // pdftotext separates pages with form feeds, which can leave a piece after the last page, so
  // only a lower bound is asserted.
  const QStringList pages = text.split(u'\f');
  ASSERT_GE(pages.size(), 3);
  for (int i = 1; i <= 3; ++i) {
    // Only the first non-empty line of each page is checked.
    const QString line = pages.at(i - 1).split(u'\n', Qt::SkipEmptyParts).value(0);
    // The caption at the left margin and the amount at the right one, on one line.
    static const QRegularExpression layout(QStringLiteral("^\\s*Page (\\d) of 3\\s+\\$(\\d+)\\.00$"));
    const QRegularExpressionMatch match = layout.match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    EXPECT_EQ(match.captured(1).toInt(), i);
    // Page i must show i * 11 dollars, for example $22.00 on page 2.
    EXPECT_EQ(match.captured(2).toInt(), i * 11);
  }
}

// Instances are named after the paper, for example
// Papers/PdfPaper.TextsAreOnTheirPagesInOrder/Roll979.
INSTANTIATE_TEST_SUITE_P(Papers, PdfPaper, ::testing::ValuesIn(kPapers),
                         [](const auto& paper) { return std::string(paper.param.name); });

namespace {
// One word from pdftotext -bbox, in points measured from the page's top left corner.
struct Box {
  QString word;
  double xMin, yMin, xMax, yMax;
};

// The -bbox output is HTML with one word element per word. Boxes come back in the order pdftotext
// writes them, so tests index them by item order.
QList<Box> WordBoxes(const QString& file) {
  const QString html = PaintTest::Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  QList<Box> boxes;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    boxes << Box{m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                 m.captured(4).toDouble()};
  }
  return boxes;
}

// 25.4 mm is 72 points, so 40 mm is about 113.4 pt.
constexpr double PtOf(double mm) { return mm * 72.0 / 25.4; }
} // namespace

TEST(PdfWriter, TextsAreAlignedInsideTheirRectangles) {
  SKIP_WITHOUT_TOOL("pdftotext");
  // Three 60 mm rectangles, one under the other, from 40 mm to 100 mm across.
  RptPageModel model = PaintTest::Pages(RptPageSetup::LetterPortrait(), 0);
  RptPage page;
  page.items << PaintTest::Text(QRectF(40, 50, 60, 5), QStringLiteral("Leftward"), RptAlign::Left)
             << PaintTest::Text(QRectF(40, 60, 60, 5), QStringLiteral("Centred"), RptAlign::Center)
             << PaintTest::Text(QRectF(40, 70, 60, 5), QStringLiteral("Rightward"), RptAlign::Right);
  model.pages << page;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("align.pdf"));
  RptPdfWriter::Write(model, file);

  const QList<Box> boxes = WordBoxes(file);
  ASSERT_EQ(boxes.size(), 3);
  // 1.5 points is about 0.5 mm.
  const double left = PtOf(40), right = PtOf(100), tolerance = 1.5;
  EXPECT_NEAR(boxes[0].xMin, left, tolerance);
  // The centred word's midpoint must sit near 70 mm, about 198.4 pt.
  EXPECT_NEAR((boxes[1].xMin + boxes[1].xMax) / 2, (left + right) / 2, tolerance);
  EXPECT_NEAR(boxes[2].xMax, right, tolerance);
  // Texts hang from the top of their rectangles.
  for (int i = 0; i < 3; ++i) {
    // A glyph box may start at most half a point above the rectangle's top and less than 3 points
    // below it; for 50 mm, 141.7 pt, that is from 141.2 up to 144.7.
    EXPECT_GE(boxes[i].yMin, PtOf(50 + 10 * i) - 0.5) << boxes[i].word.toStdString();
    EXPECT_LT(boxes[i].yMin, PtOf(50 + 10 * i) + 3) << boxes[i].word.toStdString();
  }
}

TEST(PdfWriter, TextReadsBackLetterForLetterWithoutLigatures) {
  SKIP_WITHOUT_TOOL("pdftotext");
  RptPageModel model = PaintTest::Pages(RptPageSetup::LetterPortrait(), 0);
  RptPage page;
  // The letter pairs ff, ffi, fl and fi come back from extraction as single ligature characters
  // when a font joins them, so the count of whole matches would drop.
  const QString words = QStringLiteral("Coffee Muffin Waffle fl fi");
  RptFont serif;
  serif.family = QStringLiteral("Times New Roman");
  page.items << PaintTest::Text(QRectF(20, 20, 150, 6), words)
             << PaintTest::Text(QRectF(20, 30, 150, 6), words, RptAlign::Left, serif);
  model.pages << page;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("words.pdf"));
  RptPdfWriter::Write(model, file);
  const QString text = PaintTest::Run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
  // Both the default font line and the Times New Roman line must come back letter for letter.
  EXPECT_EQ(text.count(words), 2) << text.toStdString();
}

TEST(PdfWriter, TheTitleIsTheDocumentTitle) {
  SKIP_WITHOUT_TOOL("pdfinfo");
  RptPageModel model = PaintTest::Pages(RptPageSetup::LetterPortrait(), 1);
  model.title = QStringLiteral("PLU Report");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("title.pdf"));
  RptPdfWriter::Write(model, file);
  EXPECT_EQ(Info(file, QStringLiteral("Title:")), QStringLiteral("PLU Report"));
}

TEST(PdfWriter, AFileThatCannotBeWrittenIsAnErrorAndLeavesNothing) {
  QTemporaryDir dir;
  // The "no folder" subfolder does not exist, so the file cannot be created.
  const QString file = dir.filePath(QStringLiteral("no folder/out.pdf"));
  EXPECT_THROW(RptPdfWriter::Write(PaintTest::Pages(RptPageSetup::LetterPortrait(), 1), file), ERptOutput);
  EXPECT_FALSE(QFile::exists(file));
}

// A PDF named after a file of a database the program has open (a slip in the dialog) is
// refused: it would take the database's place.
TEST(PdfWriter, AFileOfAnOpenDatabaseIsRefusedAndKept) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("tillbridge.db"));
  QFile database(file);
  ASSERT_TRUE(database.open(QIODevice::WriteOnly));
  // Twelve bytes the test reads back later to show the file was left as it was.
  ASSERT_EQ(database.write("the engine's"), 12);
  database.close();
  // Built from the folder's canonical path, while Write is given the path as dir.filePath spells
  // it.
  const QString held = QDir(dir.path()).canonicalPath() + QStringLiteral("/tillbridge.db");
  LockedFiles::Hold(held);
  EXPECT_THROW(RptPdfWriter::Write(PaintTest::Pages(RptPageSetup::LetterPortrait(), 1), file), ERptOutput);
  // The "-wal" name next to the held file is refused as well, though only the database itself was
  // held.
  EXPECT_THROW(RptPdfWriter::Write(PaintTest::Pages(RptPageSetup::LetterPortrait(), 1), file + QStringLiteral("-wal")), ERptOutput);
  LockedFiles::Forget(held);
  ASSERT_TRUE(database.open(QIODevice::ReadOnly));
  EXPECT_EQ(database.readAll(), QByteArray("the engine's"));
  EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
}

TEST(PdfWriter, AnEmptyModelStillGivesAValidFileOfOnePage) {
  SKIP_WITHOUT_TOOL("pdfinfo");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("empty.pdf"));
  RptPdfWriter::Write(PaintTest::Pages(RptPageSetup::LetterPortrait(), 0), file);
  // Even with no pages in the model, the file has one page.
  EXPECT_EQ(Info(file, QStringLiteral("Pages:")), QStringLiteral("1"));
}

// A text wider than its rectangle is drawn smaller, whole and inside it: a number that lost
// its sign or its leading digits to the rectangle's edge would print a wrong figure.
TEST(PdfWriter, ATextWiderThanItsRectangleIsDrawnWholeInsideIt) {
  SKIP_WITHOUT_TOOL("pdftotext");
  RptPageModel model = PaintTest::Pages(RptPageSetup::LetterPortrait(), 0);
  RptPage page;
  // Three texts, one per alignment, each too wide for a 15 mm rectangle.
  const struct {
    const char* text;
    RptAlign align;
  } texts[] = {{"-$12,323,451,068.53", RptAlign::Right}, {"-999999999", RptAlign::Left}, {"-$1,999,999,999.98", RptAlign::Center}};
  for (int i = 0; i < 3; ++i)
    page.items << PaintTest::Text(QRectF(40, 50 + 10 * i, 15, 5), QString::fromLatin1(texts[i].text), texts[i].align);
  // One that fits keeps its size.
  page.items << PaintTest::Text(QRectF(40, 80, 60, 5), QStringLiteral("-$12,323,451,068.53"), RptAlign::Right);
  model.pages << page;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("narrow.pdf"));
  RptPdfWriter::Write(model, file);

  const QList<Box> boxes = WordBoxes(file);
  ASSERT_EQ(boxes.size(), 4);
  // The rectangles run from 40 to 55 mm, about 113.4 to 155.9 pt.
  const double left = PtOf(40), right = PtOf(55), tolerance = 0.5;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(texts[i].text);
    // The whole word coming back shows that no sign or digit was cut off.
    EXPECT_EQ(boxes[i].word, QString::fromLatin1(texts[i].text));
    EXPECT_GE(boxes[i].xMin, left - tolerance);
    EXPECT_LE(boxes[i].xMax, right + tolerance);
  }
  EXPECT_EQ(boxes[3].word, QStringLiteral("-$12,323,451,068.53"));
  // The fitting text is right-aligned to 100 mm, about 283.5 pt.
  EXPECT_NEAR(boxes[3].xMax, PtOf(100), 1.5);
  // Kept at full size, the fitting text must be more than twice as wide as the shrunken copy of
  // the same figure.
  EXPECT_GT(boxes[3].xMax - boxes[3].xMin, 2 * (boxes[0].xMax - boxes[0].xMin));
}
