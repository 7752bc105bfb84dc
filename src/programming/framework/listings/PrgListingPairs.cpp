/*
 * Places each field's caption and value rectangles for the pair shapes; PrgListingPairPlaces picks
 * the arrangement by shape, and Pairs and any other shape get the grid. All places are measured
 * from the block's top-left corner, one line of pairs every lineHeightPx, each text textHeightPx
 * tall, with the value starting where the caption's room ends.
 */
#include "programming/framework/listings/PrgListingPairs.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kCaptionToValuePx = 4; // flow and down: between a caption and its value
constexpr double kPairToPairPx = 12;     // flow: between one pair and the next on a line
constexpr double kColumnToColumnPx = 16; // down: between two columns of pairs

PrgListingPlace PairAt(double left, double top, double captionPx, double valuePx, const PrgListingLineMetrics& m) {
  // The caption takes captionPx from left, and the value follows at once on the same top.
  return {{left, top, captionPx, m.textHeightPx}, {left + captionPx, top, valuePx, m.textHeightPx}};
}

double CaptionPx(const PrgListingSpec& spec, const PrgListingField& field) {
  return std::ceil(PrgListingTextWidthPx(field.caption, spec.fontPt)) + kCaptionToValuePx;
}

// Cells of equal width, pairsPerLine to a line; a pair that starts a line leaves the rest of
// the line before it empty.
QList<PrgListingPlace> GridPlaces(const PrgListingSpec& spec, const QList<PrgListingField>& fields,
                                  const PrgListingLineMetrics& m) {
  const int perLine = std::max(1, spec.pairsPerLine);
  // With 2 pairs a line on a 700 px block, cells are 350 px wide, so the second pair starts at
  // 350.
  const double cell = m.widthPx / perLine;
  QList<PrgListingPlace> places;
  int line = 0, slot = 0;
  for (const PrgListingField& field : fields) {
    // A line breaks when it is full or on newLine; newLine on a line's first pair does nothing,
    // since slot is still 0.
    if (slot == perLine || (field.newLine && slot > 0)) {
      ++line;
      slot = 0;
    }
    // In the grid every caption gets the spec's fixed captionWidthPx, whatever its text's width.
    places << PairAt(slot * cell, line * m.lineHeightPx, spec.captionWidthPx, field.widthPx, m);
    ++slot;
  }
  return places;
}

QList<PrgListingPlace> FlowPlaces(const PrgListingSpec& spec, const QList<PrgListingField>& fields,
                                  const PrgListingLineMetrics& m) {
  QList<PrgListingPlace> places;
  double left = 0;
  int line = 0;
  for (const PrgListingField& field : fields) {
    const double caption = CaptionPx(spec, field);
    // The first pair on a line stays there even when wider than the block, so an oversized pair
    // never leaves an empty line.
    if (left > 0 && (field.newLine || left + caption + field.widthPx > m.widthPx)) {
      ++line;
      left = 0;
    }
    places << PairAt(left, line * m.lineHeightPx, caption, field.widthPx, m);
    // With a caption of 60 px and a value of 100 px, the next pair starts 172 px further on.
    left += caption + field.widthPx + kPairToPairPx;
  }
  return places;
}

QList<PrgListingPlace> DownPlaces(const PrgListingSpec& spec, const QList<PrgListingField>& fields,
                                  const PrgListingLineMetrics& m) {
  const int lines = std::max(1, spec.linesPerRow);
  QList<PrgListingPlace> places;
  double left = 0;
  // Fields fill a column of linesPerRow lines from top to bottom before the next column starts to
  // its right.
  for (qsizetype first = 0; first < fields.size(); first += lines) {
    const qsizetype last = std::min(fields.size(), first + lines);
    double caption = 0, value = 0;
    for (qsizetype i = first; i < last; ++i) {
      caption = std::max(caption, CaptionPx(spec, fields[i]));
      value = std::max(value, fields[i].widthPx);
    }
    for (qsizetype i = first; i < last; ++i)
      places << PairAt(left, double(i - first) * m.lineHeightPx, caption, fields[i].widthPx, m);
    // With a widest caption of 80 px and a widest value of 120 px, the next column starts 216 px
    // further right.
    left += caption + value + kColumnToColumnPx;
  }
  return places;
}
} // namespace

QList<PrgListingPlace> PrgListingPairPlaces(const PrgListingSpec& spec, const QList<PrgListingField>& fields,
                                            const PrgListingLineMetrics& metrics) {
  switch (spec.shape) {
  case PrgListingShape::PairsFlow: return FlowPlaces(spec, fields, metrics);
  case PrgListingShape::PairsDown: return DownPlaces(spec, fields, metrics);
  default: return GridPlaces(spec, fields, metrics);
  }
}
