// The line tables of the line-chain forms against their written definitions: each form's
// LineSpec table printed in the columns of a text table copied by hand beside this test
// (linetables/, notation in its README), row by row, so that a slip in a caption, a band, a
// field name or a descriptor number shows as the one row that differs. The cashier and
// day/shift forms' places likewise: where the header's titles and fields and every line's
// caption and figures stand, in form pixels, and the bands' heights.
#include "reports/RptCshrLines.h"
#include "reports/RptFnclSectionLines.h"
#include "reports/RptLineChain.h"
#include "reports/RptLineSpec.h"
#include "reports/engine/RptReport.h"
#include "reports/engine/RptReportRegistry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace {
struct TextTable {
  QStringList columns;
  QList<QStringList> rows;  // one a line, runs expanded
  QString error;
};

QString Cell(QString text) {
  text = text.trimmed();
  if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"')) return text.mid(1, text.size() - 2);
  return text;
}

// "X to Y" of a run of n lines: the one number where X and Y differ, counting up.
QStringList Expand(const QString& cell, int n, QString& error) {
  const qsizetype to = cell.indexOf(QLatin1String(" to "));
  if (to < 0) return QStringList(n, Cell(cell));
  const QString from = Cell(cell.left(to)), last = Cell(cell.mid(to + 4));
  qsizetype at = 0;
  while (at < from.size() && at < last.size() && from[at] == last[at]) ++at;
  while (at > 0 && from[at - 1].isDigit()) --at;
  qsizetype end = at;
  while (end < from.size() && from[end].isDigit()) ++end;
  const QString digits = from.mid(at, end - at);
  const QString tail = from.mid(end);
  const int first = digits.toInt(), width = digits.startsWith(u'0') ? int(digits.size()) : 0;
  QStringList cells;
  for (int i = 0; i < n; ++i) cells << from.left(at) + QStringLiteral("%1").arg(first + i, width, 10, QLatin1Char('0')) + tail;
  if (digits.isEmpty() || cells.last() != last) error += QStringLiteral("cannot run \"%1\" over %2 lines; ").arg(cell).arg(n);
  return cells;
}

// The rows of a file in linetables/, its cells split, the column names first; comments and
// empty lines left out.
QList<QStringList> FileRows(const QString& name, QString& error) {
  QFile file(QStringLiteral(TB_REPORTS_TEST_DIR "/linetables/") + name);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    error = QStringLiteral("no file ") + file.fileName();
    return {};
  }
  QList<QStringList> rows;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (!line.trimmed().isEmpty() && !line.startsWith(u'#')) rows << line.split(QLatin1String(" | "));
  }
  return rows;
}

TextTable Read(const QString& name) {
  TextTable table;
  QList<QStringList> rows = FileRows(name, table.error);
  if (rows.isEmpty()) return table;
  for (const QString& cell : rows.takeFirst()) table.columns << cell.trimmed();
  for (const QStringList& cells : rows) {
    const QStringList span = cells.value(0).split(u'-');
    const int from = span[0].toInt(), n = span.size() == 2 ? span[1].toInt() - from + 1 : 1;
    QList<QStringList> run(n);
    for (int c = 0; c < cells.size(); ++c) {
      const QStringList expanded = c == 0 ? Expand(QStringLiteral("%1 to %2").arg(from).arg(from + n - 1), n, table.error)
                                          : Expand(cells[c], n, table.error);
      for (int i = 0; i < n; ++i) run[i] << expanded[i];
    }
    table.rows << run;
  }
  return table;
}

QString SourceText(const RptLineSpec& line) {
  switch (line.source) {
  case RptCaptionSource::Descriptor: return QStringLiteral("D %1").arg(line.number);
  case RptCaptionSource::FunctionKey:
    return QStringLiteral("F %1").arg(line.number) + (line.suffix.isEmpty() ? QString() : u'+' + line.suffix);
  case RptCaptionSource::MajorGroup: return QStringLiteral("G %1").arg(line.number);
  case RptCaptionSource::Fixed: break;
  }
  return QStringLiteral("fixed");
}

// A test that reads a line's only field is the single test, whatever the table calls it.
QString TestText(const RptLineSpec& line) {
  const bool one = line.count.isEmpty() || line.total.isEmpty();
  switch (line.test) {
  case RptLineTest::Pair: return one ? QStringLiteral("single") : QStringLiteral("pair");
  case RptLineTest::Single: return QStringLiteral("single");
  case RptLineTest::Value: return QStringLiteral("value");
  case RptLineTest::CountOnly: return line.total.isEmpty() ? QStringLiteral("single") : QStringLiteral("count only");
  case RptLineTest::TotalOnly: return line.count.isEmpty() ? QStringLiteral("single") : QStringLiteral("total only");
  case RptLineTest::ValueCount: return QStringLiteral("value count");
  case RptLineTest::Gated: return QStringLiteral("gated");
  case RptLineTest::Custom: break;
  }
  return QStringLiteral("custom");
}

QString Dash(const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; }

QString Column(const RptLineSpec& line, int number, const QString& column) {
  if (column == QLatin1String("lines")) return QString::number(number);
  if (column == QLatin1String("band")) return line.band;
  if (column == QLatin1String("design caption")) return line.caption;
  if (column == QLatin1String("caption source")) return SourceText(line);
  if (column == QLatin1String("count field")) return Dash(line.count);
  if (column == QLatin1String("total field")) return Dash(line.total);
  if (column == QLatin1String("Avg")) return line.average ? QStringLiteral("yes") : QStringLiteral("no");
  if (column == QLatin1String("test")) return TestText(line);
  return QStringLiteral("(no column %1)").arg(column);
}

std::string Row(const QStringList& cells) { return cells.join(QLatin1String(" | ")).toStdString(); }

void ExpectTable(const QString& file, const QList<RptLineSpec>& lines) {
  SCOPED_TRACE(file.toStdString());
  const TextTable table = Read(file);
  ASSERT_TRUE(table.error.isEmpty()) << table.error.toStdString();
  EXPECT_EQ(lines.size(), table.rows.size());
  for (int i = 0; i < lines.size() && i < table.rows.size(); ++i) {
    QStringList printed;
    for (const QString& column : table.columns) printed << Column(lines[i], i + 1, column);
    EXPECT_EQ(Row(printed), Row(table.rows[i])) << "line " << i + 1;
  }
}

const char* const kSectionFiles[] = {"sales", "receipts", "memo", "sysbal", "tblsrvc"};

// One row of a places file: left, top, width and height; a number not given is nullopt.
struct Place {
  std::optional<double> left, top, width, height;
};

std::optional<double> Number(const QString& cell) {
  bool ok = false;
  const double value = cell.trimmed().toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

// The rows by their "what" (the first cell), each with its four numbers.
QMap<QString, Place> ReadPlaces(const QString& name) {
  QString error;
  const QList<QStringList> rows = FileRows(name, error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  QMap<QString, Place> places;
  for (const QStringList& cells : rows.mid(1)) {
    EXPECT_EQ(cells.size(), 5) << cells.join(QLatin1String(" | ")).toStdString();
    places.insert(Cell(cells.value(0)), {Number(cells.value(1)), Number(cells.value(2)), Number(cells.value(3)), Number(cells.value(4))});
  }
  return places;
}

// What differs between a place of the form and the written one, a line a number; `where`
// names the text or band.
QStringList Differs(const QString& where, const QRectF& rect, const Place& place) {
  QStringList faults;
  const std::pair<const std::optional<double>&, double> checks[] = {
      {place.left, rect.left()}, {place.top, rect.top()}, {place.width, rect.width()}, {place.height, rect.height()}};
  const char* names[] = {"left", "top", "width", "height"};
  for (int i = 0; i < 4; ++i)
    if (checks[i].first && *checks[i].first != checks[i].second)
      faults << QStringLiteral("%1: %2 %3, written %4").arg(where, QLatin1String(names[i])).arg(checks[i].second).arg(*checks[i].first);
  return faults;
}

// The row of a header element: its caption in quotes, or "field" and its field in quotes.
QString HeaderWhat(const RptElement& element) {
  if (element.Kind() == RptElementKind::DataText) return QStringLiteral("header field \"%1\"").arg(element.Field());
  return QStringLiteral("header \"%1\"").arg(element.Caption());
}

// Compares the form's places with the file's, row by row; every row must be used.
void ExpectPlaces(const char* formClass, const QList<RptLineSpec>& lines, const QString& file) {
  SCOPED_TRACE(formClass);
  const QMap<QString, Place> written = ReadPlaces(file);
  const std::unique_ptr<RptReport> form = RptReportRegistry::Create(QLatin1String(formClass));
  ASSERT_TRUE(form);
  QStringList used, faults;
  const auto check = [&](const QString& what, const QString& where, const QRectF& rect) {
    if (!written.contains(what)) {
      faults << where + QStringLiteral(": not written (") + what + u')';
      return;
    }
    faults << Differs(where + QStringLiteral(" (") + what + u')', rect, written.value(what));
    used << what;
  };
  const RptBand& header = *form->BandOf(RptBandKind::Detail);
  check(QStringLiteral("header band"), header.Name(), QRectF(0, 0, 0, header.HeightPx()));
  for (const auto& element : header.Elements()) check(HeaderWhat(*element), element->Name(), element->RectPx());
  for (const RptLineSpec& line : lines) {
    const RptBand* band = form->FindBand(line.band);
    if (!band) {
      faults << line.band + QStringLiteral(": no band");
      continue;
    }
    check(QStringLiteral("line band"), line.band, QRectF(0, 0, 0, band->HeightPx()));
    const std::pair<const char*, QString> columns[] = {{"caption", RptLineChain::CaptionName(line.band)},
                                                       {"count", line.band + QStringLiteral("Count")},
                                                       {"amount", line.band + QStringLiteral("Amount")},
                                                       {"average", line.band + QStringLiteral("Average")}};
    for (const auto& [column, name] : columns) {
      const RptElement* element = band->FindElement(name);
      if (!element) continue;
      const QString own = line.band + u' ' + QLatin1String(column);
      check(written.contains(own) ? own : QStringLiteral("line ") + QLatin1String(column), name, element->RectPx());
    }
  }
  for (const QString& what : written.keys())
    if (!used.contains(what)) faults << what + QStringLiteral(": written, but the form has no such text");
  EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}
} // namespace

TEST(RptLineTables, SectionFormsMatchTheirWrittenTables) {
  for (int section = 0; section < RptFnclSectionLines::kSectionCount; ++section)
    ExpectTable(QString::fromLatin1(kSectionFiles[section]) + QStringLiteral(".txt"), RptFnclSectionLines::SectionForm(section));
}

TEST(RptLineTables, FinancialFormMatchesItsWrittenTables) {
  for (int section = 0; section < RptFnclSectionLines::kSectionCount; ++section)
    ExpectTable(QStringLiteral("financial-%1.txt").arg(QString::fromLatin1(kSectionFiles[section])),
                RptFnclSectionLines::FinancialForm(section));
}

TEST(RptLineTables, CashierAndDayShiftFormsMatchTheirWrittenTables) {
  ExpectTable(QStringLiteral("cashier.txt"), RptCshrLines::Cashier());
  ExpectTable(QStringLiteral("dayshift.txt"), RptCshrLines::DayShift());
}

// The reader itself: a run expands by the one number that differs, zero filled.
TEST(RptLineTables, ARunExpandsByItsNumber) {
  QString error;
  EXPECT_EQ(Expand(QStringLiteral("F 98+(2) to F 102+(2)"), 5, error),
            (QStringList{"F 98+(2)", "F 99+(2)", "F 100+(2)", "F 101+(2)", "F 102+(2)"}));
  EXPECT_EQ(Expand(QStringLiteral("AItmDisc01 Count to AItmDisc10 Count"), 10, error).value(8), QStringLiteral("AItmDisc09 Count"));
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  Expand(QStringLiteral("Cash 1 to Cash 4"), 5, error);
  EXPECT_FALSE(error.isEmpty());
}

TEST(RptLinePlaces, CashierFormStandsWhereItsLayoutIsWritten) {
  ExpectPlaces("TQrEcrRptCrs3000Cshr", RptCshrLines::Cashier(), QStringLiteral("cashier-places.txt"));
}

TEST(RptLinePlaces, DayShiftFormStandsWhereItsLayoutIsWritten) {
  ExpectPlaces("TQrEcrRptCrs3000DayShift", RptCshrLines::DayShift(), QStringLiteral("dayshift-places.txt"));
}
