#include "programming/framework/listings/TFrmEcrPrgMntGrdQr.h"

#include "programming/framework/listings/PrgListingLines.h"
#include "reports/engine/RptLocaleFormatter.h"

#include <algorithm>

namespace {
constexpr double kMarginMm = 12.7;
constexpr double kHeaderHeightPx = 40;
constexpr double kCaptionHeightPx = 22;
constexpr double kLineHeightPx = 17;
constexpr double kTextHeightPx = 16;
constexpr double kPairGapPx = 6;  // below a row's block of pairs
constexpr double kDateWidthPx = 190;
constexpr double kPageWidthPx = 110;

const RptFont kText{QStringLiteral("Arial"), 9.75, false, false};  // 13 pixels
const RptFont kTitle{QStringLiteral("Arial"), 14, true, false};

QString ElementName(const QString& field) { return QString(field).remove(u' ').remove(u'/'); }

// The elements of a listing of lines are named after their captions, as their fields
// hold the "%1" that each line fills in.
QString ElementName(const PrgListingSpec& spec, const PrgListingField& field) {
  return ElementName(spec.shape == PrgListingShape::Lines ? field.caption : field.field);
}
} // namespace

TFrmEcrPrgMntGrdQr::TFrmEcrPrgMntGrdQr(const PrgListingSpec& spec)
    : RptReport(QString::fromLatin1(spec.formClass)), spec_(spec) {
  SetTitle(QString::fromLatin1(spec.title));
  PageSetup() = (spec.landscape ? RptPageSetup::LetterLandscape() : RptPageSetup::LetterPortrait())
                    .WithMargins(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
  SetPrintIfEmpty(spec.printIfEmpty);
  SetFormatter(RptLocaleFormatter());
  AddHeader();
  const QList<PrgListingField> fields = PrgListingFields(spec);
  if (spec.shape == PrgListingShape::Lines) {
    QHash<QString, int> digits;
    for (const PrgListingField& field : fields) digits.insert(field.field, field.digits);
    lines_ = std::make_unique<PrgListingLines>(spec.linesPerRow, std::move(digits));
  }
  if (spec.shape == PrgListingShape::Pairs) AddPairs(fields);
  else AddColumns(fields);
}

TFrmEcrPrgMntGrdQr::~TFrmEcrPrgMntGrdQr() = default;

void TFrmEcrPrgMntGrdQr::SetTable(RptRowSource* tblToUse) {
  if (!lines_) return SetMaster(tblToUse);
  lines_->SetRows(tblToUse);
  SetMaster(lines_.get());
}

double TFrmEcrPrgMntGrdQr::PrintableWidthPx() const {
  return PageSetup().PrintableMm().width() * kRptPxPerInch / kRptMmPerInch;
}

void TFrmEcrPrgMntGrdQr::AddHeader() {
  const double width = PrintableWidthPx();
  const RptBandKind kind = spec_.header == PrgListingHeader::Title ? RptBandKind::Title : RptBandKind::PageHeader;
  RptBand& header = AddBand(kind, QStringLiteral("PageHeaderBand1"), kHeaderHeightPx);
  header.AddSystemData(QStringLiteral("QRSysDate"), {0, 6, kDateWidthPx, kTextHeightPx}, RptSystemData::DateTimePrinted)
      .SetFont(kText);
  header.AddSystemData(QStringLiteral("QRSysTitle"), {kDateWidthPx, 0, width - kDateWidthPx - kPageWidthPx, 26},
                       RptSystemData::Title)
      .SetFont(kTitle)
      .SetAlign(RptAlign::Center);
  header.AddSystemData(QStringLiteral("QRSysPage"), {width - kPageWidthPx, 6, kPageWidthPx, kTextHeightPx},
                       RptSystemData::PageNumber, QStringLiteral("Page: "))
      .SetFont(kText)
      .SetAlign(RptAlign::Right);
}

void TFrmEcrPrgMntGrdQr::AddColumns(const QList<PrgListingField>& fields) {
  RptBand& captions = AddBand(RptBandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), kCaptionHeightPx);
  RptBand& line = AddBand(RptBandKind::Detail, QStringLiteral("DetailBand1"), kLineHeightPx);
  double left = 0;
  for (const PrgListingField& field : fields) {
    const QRectF rect(left, 0, field.widthPx, kTextHeightPx);
    captions.AddLabel(QStringLiteral("lbl") + ElementName(spec_, field), rect.translated(0, 2), field.caption)
        .SetFont(kText)
        .SetAlign(field.align);
    AddValue(line, field, rect);
    left += field.widthPx + spec_.columnGapPx;
  }
  captions.AddShape(QStringLiteral("ColumnRule"), {0, kCaptionHeightPx - 2, std::max(0.0, left - spec_.columnGapPx), 0},
                    RptFrameTop);
}

void TFrmEcrPrgMntGrdQr::AddPairs(const QList<PrgListingField>& fields) {
  const int perLine = std::max(1, spec_.pairsPerLine);
  const int lines = int((fields.size() + perLine - 1) / perLine);
  const double pairWidth = PrintableWidthPx() / perLine;
  RptBand& block = AddBand(RptBandKind::Detail, QStringLiteral("DetailBand1"), lines * kLineHeightPx + kPairGapPx);
  for (qsizetype i = 0; i < fields.size(); ++i) {
    const PrgListingField& field = fields[i];
    const double left = double(i % perLine) * pairWidth, top = double(i / perLine) * kLineHeightPx;
    block.AddLabel(QStringLiteral("lbl") + ElementName(field.field), {left, top, spec_.captionWidthPx, kTextHeightPx},
                   field.caption)
        .SetFont(kText);
    AddValue(block, field, {left + spec_.captionWidthPx, top, field.widthPx, kTextHeightPx});
  }
}

void TFrmEcrPrgMntGrdQr::AddValue(RptBand& band, const PrgListingField& field, const QRectF& rectPx) {
  const QString name = QStringLiteral("db") + ElementName(spec_, field);
  if (field.trueText.isEmpty()) {
    band.AddDataText(name, rectPx, QString(), field.field).SetFont(kText).SetAlign(field.align).SetMask(field.mask);
    return;
  }
  band.AddComputed(name, rectPx,
                   [this, field] {
                     const RptValue value = Source(QString()).Field(field.field);
                     if (value.IsNull()) return RptValue();
                     return RptValue::Text(value.ToBool() ? field.trueText : field.falseText);
                   })
      .SetFont(kText)
      .SetAlign(field.align);
}
