#pragma once
// The words of a PDF's pages as pdftotext -bbox places them, in points from the top left
// of their page, and the width of the first page: where a printout put its text.
#include <QList>
#include <QString>

struct PdfWordBox {
  QString text;
  double xMin = 0;
  double yMin = 0;
  double xMax = 0;
};

QList<PdfWordBox> PdfWords(const QString& pdf);
double PdfPageWidth(const QString& pdf);
