/*
 * Runs pdftotext with -bbox over a PDF and picks the word boxes and the page width out of its
 * output with regular expressions. Each call runs the tool afresh. Output with no match yields no
 * words, and a width of 0.
 */
#include "PdfWordBoxes.h"

#include <QProcess>
#include <QRegularExpression>

namespace {
QString BoxesOf(const QString& pdf) {
  QProcess tool;
  tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  tool.waitForFinished();
  return QString::fromUtf8(tool.readAllStandardOutput());
}
} // namespace

QList<PdfWordBox> PdfWords(const QString& pdf) {
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  QList<PdfWordBox> words;
  for (const QRegularExpressionMatch& m : word.globalMatch(BoxesOf(pdf)))
    words.append({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
  return words;
}

double PdfPageWidth(const QString& pdf) {
  static const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\""));
  return page.match(BoxesOf(pdf)).captured(1).toDouble();
}
