/*
 * Checks report forms end to end for tests. Store writes rows into the report's own table under a
 * new poll, and Generate builds the page model from that poll. The model is then checked three
 * ways: as squeezed text lines from the text renderer, as a PDF read back through the external
 * pdfinfo and pdftotext tools, or as word boxes matched against each item's rectangle. Every PDF
 * the checks write goes through KeepPdf before it is read. Callers should gate PDF checks on
 * HasPdfTools, since RunTool records a failure when a tool cannot run.
 */
#include "ReportFormFixture.h"
#include "RptOverflow.h"

#include "model/ZeroSkip.h"
#include "platform/engine/TTable.h"
#include "reports/RptPollRun.h"
#include "reports/engine/RptFontMap.h"
#include "reports/engine/RptPdfWriter.h"
#include "reports/engine/RptTextRenderer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace {
constexpr double kCellMm = 1.27;

// Waits at most 30 seconds. A tool that fails, crashes or times out adds a non-fatal test failure
// carrying its stderr, and whatever stdout it produced (possibly empty) is still returned.
QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  const bool ended = process.waitForFinished(30000);
  EXPECT_TRUE(ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
      << program.toStdString() << ": " << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList Squeezed(const QStringList& lines) {
  QStringList squeezed;
  for (const QString& line : lines)
    if (!line.trimmed().isEmpty()) squeezed << line.simplified();
  return squeezed;
}
} // namespace

qint32 ReportFormFixture::Store(tEcrRpt& rpt, const QList<QVariantMap>& rows, const PollHeader& header) {
  // The header is copied so the poll always carries the report's own class and name, whatever the
  // caller passed.
  PollHeader of = header;
  of.reportClass = rpt.ClassName();
  of.reportName = rpt.GetRptName();
  const qint32 poll = StorePoll(of, {});
  TTable table;
  rpt.OpenTable(table);
  for (const QVariantMap& row : rows) {
    table.Append();
    // Every row gets the poll's id before its own fields, which ties it to the poll returned
    // below.
    table.FieldByName(QStringLiteral("Poll Id")).SetAsInteger(poll);
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
      // An invalid QVariant marks a field the row leaves empty.
      if (!it.value().isValid()) continue;
      TField& field = table.FieldByName(it.key());
      if (field.DataType() == TFieldType::Money)
        field.SetAsFloat(it.value().toDouble());
      else
        field.SetValue(it.value());
    }
    table.Post();
  }
  return poll;
}

std::optional<RptPageModel> ReportFormFixture::Generate(tEcrRpt& rpt, qint32 poll, bool zeroSkip) {
  // Sets the global ZeroSkip only while the run generates and restores the previous value on
  // return, so one test's setting cannot leak into the next.
  const QScopedValueRollback skip(ZeroSkip, zeroSkip);
  RptPollRun run(rpt, poll);
  return run.Generate();
}

QList<QStringList> ReportFormFixture::PageLines(const RptPageModel& model) {
  QList<QStringList> pages;
  // 1.27 mm per character cell is 25.4 / 20, that is 20 characters an inch.
  for (const RptPage& page : model.pages) pages << Squeezed(RptTextRenderer::PageLines(page, model.setup, kCellMm));
  return pages;
}

QStringList ReportFormFixture::LinesBelow(const RptPageModel& model, const QString& caption) {
  QStringList lines;
  for (const QStringList& page : PageLines(model)) {
    bool below = false;
    for (const QString& line : page) {
      if (below) lines << line;
      // Set after the line is taken, so the caption line itself is excluded. The flag restarts on
      // each page: for ["Title", "Cash", "1 2"] and caption "Cash" the result is ["1 2"].
      below = below || line.contains(caption);
    }
  }
  return lines;
}

std::string ReportFormFixture::Overflowing(const RptPageModel& model) { return RptOverflowing(model); }

// TB_REPORTS_PDF_DIR=folder keeps a copy of every PDF the tests read back, named after the
// test, for looking at the pages themselves.
void ReportFormFixture::KeepPdf(const QString& file) {
  const QString folder = qEnvironmentVariable("TB_REPORTS_PDF_DIR");
  if (folder.isEmpty()) return;
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  QString name = test ? QStringLiteral("%1.%2.pdf").arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))
                            : QStringLiteral("report.pdf");
  // A slash would otherwise act as a directory separator in the file name.
  name.replace(u'/', u'_');  // a parameterised test's name
  QDir().mkpath(folder);
  // QFile::copy does not overwrite an existing file, so an earlier run's copy is removed first.
  QFile::remove(QDir(folder).filePath(name));
  QFile::copy(file, QDir(folder).filePath(name));
}

QStringList ReportFormFixture::GeneratedLinesBelow(tEcrRpt& rpt, qint32 poll, bool zeroSkip, const QString& caption) {
  const std::optional<RptPageModel> model = Generate(rpt, poll, zeroSkip);
  EXPECT_TRUE(model) << "nothing was printed";
  return model ? LinesBelow(*model, caption) : QStringList();
}

bool ReportFormFixture::HasPdfTools() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

ReportFormFixture::Pdf ReportFormFixture::ReadBackPdf(const RptPageModel& model) {
  // The temporary directory and the PDF are deleted on return, so both tools must read the file
  // before then.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("report.pdf"));
  RptPdfWriter::Write(model, file);
  KeepPdf(file);
  Pdf pdf;
  // MultilineOption lets ^ and $ match each line of pdfinfo's output, not just the whole text.
  const QRegularExpression size(QStringLiteral("^Page size:\\s+(.*)$"), QRegularExpression::MultilineOption);
  pdf.pageSize = size.match(RunTool(QStringLiteral("pdfinfo"), {file})).captured(1).trimmed();
  // pdftotext ends each page with a form feed, which leaves an empty piece after the last one; the
  // next line drops it.
  QStringList pages = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")}).split(u'\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  for (const QString& page : pages) pdf.pages << Squeezed(page.split(u'\n'));
  return pdf;
}

namespace {
struct PdfWord {
  QString text;
  QRectF box;  // points
};

// The words of each page, as pdftotext -bbox finds them.
QList<QList<PdfWord>> PdfWords(const QString& file) {
  const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
  static const QRegularExpression tag(QStringLiteral(
      "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  QList<QList<PdfWord>> pages;
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(5).isNull() && m.captured(1).isNull()) {
      pages.append(QList<PdfWord>());
      continue;
    }
    // Words seen before any page tag go to a first page made here.
    if (pages.isEmpty()) pages.append(QList<PdfWord>());
    QString text = m.captured(5);
    text.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
    // &amp; is decoded last so an escaped "&amp;lt;" ends as "&lt;" and not "<".
    text.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
    const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble()), to(m.captured(3).toDouble(), m.captured(4).toDouble());
    pages.last().append({text, QRectF(from, to)});
  }
  return pages;
}

// Finds the item's words among the page's unused words, each on the item's line and
// within its rectangle, left to right; marks them used.
bool FoundWhole(const RptItem& item, const QList<PdfWord>& words, QList<bool>& used) {
  // kPt turns millimetres into points, at 72 points an inch. kTolerance, in points, absorbs
  // rounding between the layout and pdftotext's boxes.
  constexpr double kPt = 72 / kRptMmPerInch, kTolerance = 0.6;
  const QRectF place(item.rectMm.left() * kPt, item.rectMm.top() * kPt, item.rectMm.width() * kPt,
                     std::max(item.rectMm.height() * kPt, item.font.pointSize * 1.5));
  // Each word must start no further left than the previous word's right edge, less the tolerance,
  // which enforces left-to-right order.
  double after = place.left() - kTolerance;
  for (const QString& word : item.text.simplified().split(u' ')) {
    qsizetype found = -1;
    for (qsizetype i = 0; i < words.size() && found < 0; ++i) {
      const QRectF& box = words[i].box;
      if (!used[i] && words[i].text == word && box.center().y() > place.top() - 1 && box.center().y() < place.bottom() + 1 &&
          box.left() >= after && box.right() <= place.right() + kTolerance)
        found = i;
    }
    if (found < 0) return false;
    // Marking the word keeps two items with the same text from both claiming one printed word.
    used[found] = true;
    after = words[found].box.right() - kTolerance;
  }
  return true;
}
} // namespace

std::optional<double> ReportFormFixture::PrintedPointSize(const RptPageModel& model, const QString& text) {
  // Only the first page, and only its first item with exactly this text, is measured.
  if (model.pages.isEmpty()) return std::nullopt;
  const auto& items = model.pages.first().items;
  const auto item = std::find_if(items.cbegin(), items.cend(), [&](const RptItem& i) { return i.text == text; });
  if (item == items.cend()) return std::nullopt;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("report.pdf"));
  RptPdfWriter::Write(model, file);
  KeepPdf(file);
  const QList<QList<PdfWord>> pages = PdfWords(file);
  const QString first = text.simplified().section(u' ', 0, 0);
  for (const PdfWord& word : pages.value(0))
    if (word.text == first) {
      // The glyph box of a PDF's word spans the font's ascent and descent.
      constexpr double kSize = 100, kDpi = 1200;
      // Measuring at 100 points on a 1200 dpi PDF device gives fine metrics. For example, a
      // 1920-pixel ascent plus descent is 115.2 points, or 1.152 points of box per point of type,
      // so a 20.736-point word box gives 18.
      QBuffer buffer;
      buffer.open(QIODevice::WriteOnly);
      QPdfWriter device(&buffer);
      device.setResolution(int(kDpi));
      RptFont font = item->font;
      font.pointSize = kSize;
      const QFontMetricsF metrics(RptQFont(font), &device);
      const double boxAtOnePoint = (metrics.ascent() + metrics.descent()) * 72 / kDpi / kSize;
      return word.box.height() / boxAtOnePoint;
    }
  return std::nullopt;
}

std::string ReportFormFixture::NotWholeInPdf(const RptPageModel& model) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("report.pdf"));
  RptPdfWriter::Write(model, file);
  KeepPdf(file);
  const QList<QList<PdfWord>> pages = PdfWords(file);
  QStringList faults;
  // A page-count mismatch is reported, and only the pages present in both are compared.
  if (pages.size() != model.PageCount()) faults << QStringLiteral("the PDF has %1 pages").arg(pages.size());
  for (int p = 0; p < model.PageCount() && p < pages.size(); ++p) {
    // Word use is tracked per page, since items are only matched on their own page.
    QList<bool> used(pages[p].size(), false);
    for (const RptItem& item : model.pages[p].items)
      if (!item.text.simplified().isEmpty() && !FoundWhole(item, pages[p], used))
        faults << QStringLiteral("page %1: %2").arg(p + 1).arg(item.text.simplified());
  }
  // Items that share a text and both fail are reported once.
  faults.removeDuplicates();
  return faults.join(u'\n').toStdString();
}

void ReportFormFixture::ExpectOneLetterPage(const RptPageModel& model, const QString& title, const QStringList& lines) {
  EXPECT_EQ(Overflowing(model), "");
  const Pdf pdf = ReadBackPdf(model);
  EXPECT_EQ(pdf.pageSize, QStringLiteral("612 x 792 pts (letter)"));
  // ASSERT stops the test here, because indexing pages[0] needs exactly one page.
  ASSERT_EQ(pdf.pages.size(), 1);
  const QStringList& page = pdf.pages[0];
  ASSERT_FALSE(page.isEmpty());
  EXPECT_TRUE(page[0].contains(title)) << page[0].toStdString();
  // Each expected line must equal a whole squeezed line of the page, not just appear within one.
  for (const QString& line : lines) EXPECT_TRUE(page.contains(line)) << line.toStdString() << "\n" << page.join(u'\n').toStdString();
}
