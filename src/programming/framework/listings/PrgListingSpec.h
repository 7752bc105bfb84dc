#pragma once
// A program table's listing as data: the print form class that names it, the title, the
// paper, whether an empty table still prints, the band the header sits in, and the fields
// it prints, either as columns under a row of captions or as caption and value pairs that
// every row repeats. A field prints under its own name unless a caption is given; a run
// of numbered fields ("Table 01" to "Table 16") is one entry.
//
// Pairs stand in cells of equal width, pairsPerLine to a line (Pairs); one after the
// other along the line, each as wide as its caption and its value, a new line where the
// next one does not fit (PairsFlow); or down columns of linesPerRow lines, each column as
// wide as its widest caption and value (PairsDown). The caption's room is reckoned from
// its letters at the listing's type size (PrgListingTextWidthPx).
//
// A listing of lines prints each row as linesPerRow lines under one row of captions: on
// line n a field whose name holds "%1" prints the row's field of that number (zero filled
// to the column's digits), and the field "%1" itself prints n. So the one row of 96 times
// "Start Time 01" .. "End Time 48" prints as 48 lines of number, start and end.
#include "reports/engine/RptPageModel.h"

#include <QList>
#include <QString>

#include <span>

// Where the date, the title and the page number print: at the top of every page, or once,
// at the top of the first; or the date and the page number at the top of every page and the
// title over the captions, in their band.
enum class PrgListingHeader { PageHeader, Title, ColumnHeader };
enum class PrgListingShape { Columns, Pairs, PairsFlow, PairsDown, Lines };
inline bool IsPairs(PrgListingShape shape) {
  return shape == PrgListingShape::Pairs || shape == PrgListingShape::PairsFlow || shape == PrgListingShape::PairsDown;
}
// The type size of a listing's lines: Arial of 13 pixels.
inline constexpr double kPrgListingFontPt = 9.75;

struct PrgListingColumn {
  const char* field;          // "%1" stands for the number of a run's field
  const char* caption;        // nullptr: the field's name
  double widthPx;             // the value's width
  RptAlign align = RptAlign::Left;
  int count = 1;              // fields in the run, numbered from 1
  int digits = 0;             // the run's numbers zero filled to this width
  const char* trueText = nullptr;  // a logical field's texts, where they are not True/False
  const char* falseText = nullptr;
  const char* mask = nullptr;      // a number picture, where the default display drops digits
  const char* over = nullptr;      // columns only: a caption printed over the run's captions
  bool newLine = false;            // Pairs only: the (run's first) pair starts a line
  int captionDigits = -1;          // the run's captions zero filled to this width (-1: as its fields)
};

struct PrgListingSpec {
  const char* formClass;
  const char* title;
  std::span<const PrgListingColumn> columns;
  bool landscape = false;
  bool printIfEmpty = false;
  PrgListingHeader header = PrgListingHeader::PageHeader;
  PrgListingShape shape = PrgListingShape::Columns;
  double columnGapPx = 8;     // columns only: the space between two columns
  int pairsPerLine = 2;       // pairs only
  double captionWidthPx = 0;  // pairs only: the caption's part of a pair
  int linesPerRow = 1;        // lines, and the lines of a column of PairsDown
  double fontPt = kPrgListingFontPt; // the lines' type (captions and values)
  // Pairs only: a bold heading in a band of its own over the rows, standing over the pair
  // of the field named (at the left where it names none); and each row's block framed.
  const char* columnHeading = nullptr;
  const char* headingOver = nullptr;
  bool framed = false;
  double titlePt = 14; // the title's type size
  // Pairs only: the rows in groups by this field; the line of pairs the field stands on
  // (the first) heads each group, in a band of its own.
  const char* groupBy = nullptr;
};

// One printed field, runs spelt out, in reading order.
struct PrgListingField {
  QString field;
  QString caption;
  double widthPx = 0;
  RptAlign align = RptAlign::Left;
  QString trueText;  // empty: the value's own display
  QString falseText;
  QString mask;
  int digits = 0;  // a field of a listing of lines: the width of the number put in for "%1"
  QString over;    // the caption over the run the field belongs to
  bool newLine = false;
};

QList<PrgListingField> PrgListingFields(const PrgListingSpec& spec);
// The table's fields the listing reads: its printed fields, those of a listing of lines
// spelt out for every line.
QStringList PrgListingTableFields(const PrgListingSpec& spec);
// The field "%1" of a listing of lines, which prints the line's number.
inline bool IsLineNumber(const QString& field) { return field == QLatin1String("%1"); }
// The table's field that a field of a listing of lines reads on that line.
QString PrgListingLineField(const QString& field, int line, int digits);
// The room a text takes at a type size, in form pixels: reckoned from its letters, a little
// generously, so that it fits in the widest of the sans serif faces the listing may print in.
double PrgListingTextWidthPx(const QString& text, double pointSize);
