#pragma once
// Where the caption and value pairs of a listing stand in the block that every row prints,
// in form pixels from the block's top-left corner, for the three arrangements of pairs
// (PrgListingShape::Pairs, PairsFlow, PairsDown).
#include "programming/framework/listings/PrgListingSpec.h"

#include <QList>
#include <QRectF>

struct PrgListingPlace {
  QRectF caption;
  QRectF value;
};

struct PrgListingLineMetrics {
  double widthPx;      // the block's width: the page's printable width
  double lineHeightPx; // from one line of pairs to the next
  double textHeightPx; // a text's height
};

// One place for each field, in the fields' order.
QList<PrgListingPlace> PrgListingPairPlaces(const PrgListingSpec& spec, const QList<PrgListingField>& fields,
                                            const PrgListingLineMetrics& metrics);
