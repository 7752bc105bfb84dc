#pragma once
// A program table's listing as data: the print form class that names it, the title, the
// paper, whether an empty table still prints, the band the header sits in, and the fields
// it prints, either as columns under a row of captions or as caption and value pairs that
// every row repeats. A field prints under its own name unless a caption is given; a run
// of numbered fields ("Table 01" to "Table 16") is one entry.
#include "reports/engine/RptPageModel.h"

#include <QList>
#include <QString>

#include <span>

// Where the date, the title and the page number print: at the top of every page, or once,
// at the top of the first.
enum class PrgListingHeader { PageHeader, Title };
enum class PrgListingShape { Columns, Pairs };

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
};

QList<PrgListingField> PrgListingFields(const PrgListingSpec& spec);
