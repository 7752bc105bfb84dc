/*
 * Builds a printable listing of one program table from a PrgListingSpec. The constructor sets up
 * the page and the header band, then lays the fields out either as one line of columns per row or
 * as a block of caption and value pairs per row. For a listing of lines, a PrgListingLines wraps
 * the table so that each row prints as several lines. SetTable must be given the rows before
 * printing. Each value prints either as the field's data under its mask or as the listing's own
 * yes and no texts.
 */
#include "programming/framework/listings/TFrmEcrPrgMntGrdQr.h"

#include "programming/framework/listings/PrgListingLines.h"
#include "programming/framework/listings/PrgListingPairs.h"
#include "reports/engine/RptLocaleFormatter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kMarginMm = 12.7;
constexpr double kHeaderHeightPx = 40;
constexpr double kCaptionHeightPx = 22;
constexpr double kHeaderTextHeightPx = 16;
constexpr double kDateWidthPx = 190;
constexpr double kPageWidthPx = 110;

const RptFont kText{QStringLiteral("Arial"), kPrgListingFontPt, false, false};  // 13 pixels

// A text's height and the pitch of the lines, from the lines' type size: 16 and 17 pixels
// for 13-pixel type.
double TextHeightPx(double pointSize) { return std::ceil(pointSize * kRptPxPerInch / 72.0 * 1.2); }
double LineHeightPx(double pointSize) { return TextHeightPx(pointSize) + 1; }

// Spaces and slashes are removed, so "Function/Menu#" names its elements "FunctionMenu#".
QString ElementName(const QString& field) { return QString(field).remove(u' ').remove(u'/'); }

// The elements of a listing of lines are named after their captions, as their fields
// hold the "%1" that each line fills in.
QString ElementName(const PrgListingSpec& spec, const PrgListingField& field) {
  // Only a listing of lines names its elements by caption; every other shape uses the field name.
  return ElementName(spec.shape == PrgListingShape::Lines ? field.caption : field.field);
}
} // namespace

TFrmEcrPrgMntGrdQr::TFrmEcrPrgMntGrdQr(const PrgListingSpec& spec)
    : RptReport(QString::fromLatin1(spec.formClass)), spec_(spec) {
  // The header is added before text_ is set because it uses kText and the title size, not the
  // listing's type. AddColumns, AddPairs and AddValue all read text_, so it must be set before
  // they run.
  SetTitle(QString::fromLatin1(spec.title));
  PageSetup() = (spec.landscape ? RptPageSetup::LetterLandscape() : RptPageSetup::LetterPortrait())
                    .WithMargins(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
  SetPrintIfEmpty(spec.printIfEmpty);
  SetFormatter(RptLocaleFormatter());
  AddHeader();
  text_ = RptFont{QStringLiteral("Arial"), spec.fontPt, false, false};
  const QList<PrgListingField> fields = PrgListingFields(spec);
  if (spec.shape == PrgListingShape::Lines) {
    QHash<QString, int> digits;
    for (const PrgListingField& field : fields) digits.insert(field.field, field.digits);
    // The wrapper takes each field's digit count by field name, together with the number of lines
    // per row.
    lines_ = std::make_unique<PrgListingLines>(spec.linesPerRow, std::move(digits));
  }
  if (IsPairs(spec.shape)) AddPairs(fields);
  else AddColumns(fields);
}

TFrmEcrPrgMntGrdQr::~TFrmEcrPrgMntGrdQr() = default;

// The form only points at the rows. A listing of lines feeds them through lines_ and makes that
// wrapper the master, so the rows must be set again whenever the table changes.
void TFrmEcrPrgMntGrdQr::SetTable(RptRowSource* tblToUse) {
  if (!lines_) return SetMaster(tblToUse);
  lines_->SetRows(tblToUse);
  SetMaster(lines_.get());
}

double TFrmEcrPrgMntGrdQr::PrintableWidthPx() const {
  return PageSetup().PrintableMm().width() * kRptPxPerInch / kRptMmPerInch;
}

double TFrmEcrPrgMntGrdQr::TitleHeightPx() const {
  // The title is given at least 26 pixels, however small its type.
  return std::max(26.0, std::ceil(spec_.titlePt * kRptPxPerInch / 72.0 * 1.25));
}

void TFrmEcrPrgMntGrdQr::AddTitle(RptBand& band, double left, double width) {
  band.AddSystemData(QStringLiteral("QRSysTitle"), {left, 0, width, TitleHeightPx()}, RptSystemData::Title)
      .SetFont({QStringLiteral("Arial"), spec_.titlePt, true, false})
      .SetAlign(RptAlign::Center);
}

void TFrmEcrPrgMntGrdQr::AddHeader() {
  const double width = PrintableWidthPx();
  const RptBandKind kind = spec_.header == PrgListingHeader::Title ? RptBandKind::Title : RptBandKind::PageHeader;
  RptBand& header = AddBand(kind, QStringLiteral("PageHeaderBand1"), kHeaderHeightPx);
  header.AddSystemData(QStringLiteral("QRSysDate"), {0, 6, kDateWidthPx, kHeaderTextHeightPx}, RptSystemData::DateTimePrinted)
      .SetFont(kText);
  // A ColumnHeader listing prints its title over the captions, so the header keeps only the date
  // and the page number. Otherwise the title fills the gap between them, which is the printable
  // width less 300 pixels.
  if (spec_.header != PrgListingHeader::ColumnHeader) AddTitle(header, kDateWidthPx, width - kDateWidthPx - kPageWidthPx);
  header.AddSystemData(QStringLiteral("QRSysPage"), {width - kPageWidthPx, 6, kPageWidthPx, kHeaderTextHeightPx},
                       RptSystemData::PageNumber, QStringLiteral("Page: "))
      .SetFont(kText)
      .SetAlign(RptAlign::Right);
}

void TFrmEcrPrgMntGrdQr::AddColumns(const QList<PrgListingField>& fields) {
  const double textHeight = TextHeightPx(spec_.fontPt);
  // If any field carries a caption over a run, the caption band gains one extra line above the
  // captions.
  const bool over = std::any_of(fields.begin(), fields.end(), [](const PrgListingField& f) { return !f.over.isEmpty(); });
  // The title over the captions where the listing has it there; a caption over a run too.
  const double titleHeight = spec_.header == PrgListingHeader::ColumnHeader ? TitleHeightPx() : 0;
  const double overHeight = titleHeight + (over ? LineHeightPx(spec_.fontPt) : 0);
  RptBand& captions =
      AddBand(RptBandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), kCaptionHeightPx + overHeight);
  if (titleHeight > 0) AddTitle(captions, 0, PrintableWidthPx());
  RptBand& line = AddBand(RptBandKind::Detail, QStringLiteral("DetailBand1"), LineHeightPx(spec_.fontPt));
  double left = 0;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    const PrgListingField& field = fields[i];
    const QRectF rect(left, 0, field.widthPx, textHeight);
    // Captions sit 2 pixels below the title and the over-line. Values use the same rect on the
    // detail band, so each caption lines up with its value.
    captions.AddLabel(QStringLiteral("lbl") + ElementName(spec_, field), rect.translated(0, 2 + overHeight), field.caption)
        .SetFont(text_)
        .SetAlign(field.align);
    AddValue(line, field, rect);
    // A caption over a run stands over the run's first to last caption.
    if (!field.over.isEmpty() && (i == 0 || fields[i - 1].over != field.over)) {
      double right = left + field.widthPx;
      for (qsizetype j = i + 1; j < fields.size() && fields[j].over == field.over; ++j)
        right += spec_.columnGapPx + fields[j].widthPx;
      captions.AddLabel(QStringLiteral("over") + ElementName(field.over), {left, titleHeight + 2, right - left, textHeight}, field.over)
          .SetFont(text_)
          .SetAlign(RptAlign::Center);
    }
    left += field.widthPx + spec_.columnGapPx;
  }
  // The rule stops at the last column, not at the trailing gap, and has zero width when there are
  // no fields.
  captions.AddShape(QStringLiteral("ColumnRule"),
                    {0, kCaptionHeightPx + overHeight - 2, std::max(0.0, left - spec_.columnGapPx), 0}, RptFrameTop);
}

void TFrmEcrPrgMntGrdQr::AddPairs(const QList<PrgListingField>& fields) {
  const double lineHeight = LineHeightPx(spec_.fontPt);
  const QList<PrgListingPlace> places =
      PrgListingPairPlaces(spec_, fields, {PrintableWidthPx(), lineHeight, TextHeightPx(spec_.fontPt)});
  if (spec_.columnHeading) AddHeading(fields, places);
  // Grouped, the first line heads each group in its band and the block starts a line lower.
  RptBand* group = spec_.groupBy ? &AddGroup(QStringLiteral("QRGroup1"), lineHeight, MasterField(QLatin1String(spec_.groupBy)))
                                 : nullptr;
  // Grouped fields at top 0 move into the group band, and every other place moves up one line.
  const double shift = group ? lineHeight : 0;
  double bottom = 0;
  for (const PrgListingPlace& place : places)
    if (!group || place.value.top() > 0) bottom = std::max(bottom, place.value.top() - shift + lineHeight);
  // A third of a line between one row's block and the next.
  RptBand& block = AddBand(RptBandKind::Detail, QStringLiteral("DetailBand1"), bottom + std::round(lineHeight / 3));
  if (spec_.framed) block.SetFrame(RptFrameAll);
  for (qsizetype i = 0; i < fields.size(); ++i) {
    const PrgListingField& field = fields[i];
    const bool heading = group && places[i].value.top() <= 0;
    RptBand& band = heading ? *group : block;
    const double up = heading ? 0 : shift;
    band.AddLabel(QStringLiteral("lbl") + ElementName(field.field), places[i].caption.translated(0, -up), field.caption)
        .SetFont(text_);
    AddValue(band, field, places[i].value.translated(0, -up));
  }
}

void TFrmEcrPrgMntGrdQr::AddHeading(const QList<PrgListingField>& fields, const QList<PrgListingPlace>& places) {
  const QString heading = QString::fromLatin1(spec_.columnHeading);
  double left = 0;
  for (qsizetype i = 0; i < fields.size(); ++i)
    if (spec_.headingOver && fields[i].field == QLatin1String(spec_.headingOver)) left = places[i].caption.left();
  RptFont bold = text_;
  bold.bold = true;
  RptBand& band = AddBand(RptBandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), kCaptionHeightPx);
  band.AddLabel(QStringLiteral("hdr") + ElementName(heading), {left, 2, PrgListingTextWidthPx(heading, spec_.fontPt) * 1.2,
                                                               TextHeightPx(spec_.fontPt)},
                heading)
      .SetFont(bold);
}

void TFrmEcrPrgMntGrdQr::AddValue(RptBand& band, const PrgListingField& field, const QRectF& rectPx) {
  const QString name = QStringLiteral("db") + ElementName(spec_, field);
  // A field with no yes text prints its raw value under the field's mask.
  if (field.trueText.isEmpty()) {
    band.AddDataText(name, rectPx, QString(), field.field).SetFont(text_).SetAlign(field.align).SetMask(field.mask);
    return;
  }
  band.AddComputed(name, rectPx,
                   [this, field] {
                     // A null field stays blank. Any other value prints trueText when it converts
                     // to true and falseText when it does not, for example "Allowed" or
                     // "Disallowed".
                     const RptValue value = Source(QString()).Field(field.field);
                     if (value.IsNull()) return RptValue();
                     return RptValue::Text(value.ToBool() ? field.trueText : field.falseText);
                   })
      .SetFont(text_)
      .SetAlign(field.align);
}
