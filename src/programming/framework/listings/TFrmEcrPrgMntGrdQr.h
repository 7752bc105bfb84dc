#pragma once
// The listing of a program table: a report of one line (or one block of caption and value
// pairs) per row of the table, with the date and time printed at the left of its header,
// the title in large type in the middle (or over the captions) and the page number at the
// right. Letter paper
// with 12.7 mm margins, one column, Arial of 13 pixels (the lines may be set smaller where a
// listing says so); nothing prints for an empty table unless the listing says otherwise.
// Everything else comes from its PrgListingSpec.
//
// A printed field that the table does not have prints nothing; the rest prints as usual.
#include "programming/framework/listings/PrgListingSpec.h"
#include "reports/engine/RptReport.h"

#include <memory>

class PrgListingLines;
struct PrgListingPlace;

class TFrmEcrPrgMntGrdQr : public RptReport {
public:
  explicit TFrmEcrPrgMntGrdQr(const PrgListingSpec& spec);
  ~TFrmEcrPrgMntGrdQr() override;

  const PrgListingSpec& Spec() const { return spec_; }
  // The rows the listing runs over, one detail band each; the form does not own them.
  // A listing of lines reads each of them as its lines.
  void SetTable(RptRowSource* tblToUse);

private:
  double PrintableWidthPx() const;
  double TitleHeightPx() const;
  // The title, centred in its place at the top of the band.
  void AddTitle(RptBand& band, double left, double width);
  void AddHeader();
  void AddColumns(const QList<PrgListingField>& fields);
  void AddPairs(const QList<PrgListingField>& fields);
  // The listing's bold heading over the pair of the field it names.
  void AddHeading(const QList<PrgListingField>& fields, const QList<PrgListingPlace>& places);
  // The value of one field in its place on the detail band.
  void AddValue(RptBand& band, const PrgListingField& field, const QRectF& rectPx);

  const PrgListingSpec& spec_;
  RptFont text_;
  std::unique_ptr<PrgListingLines> lines_;
};
