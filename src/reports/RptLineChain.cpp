/*
 * Builds one band for each line spec and gives it a caption label. Unless the line is Custom, the
 * band also gets data texts for count and amount, an average computed at print time outside block
 * layout, and a before-print handler that asks RptLineTests whether the line prints. bands_ holds
 * each band at the same index as its spec in lines_, and SetCaptions relies on that to find each
 * caption label by name. SetCaptions restores each design caption first and then, where the line's
 * source has a program, takes the caption from that program's row.
 */
#include "reports/RptLineChain.h"

#include "model/ZeroSkip.h"
#include "reports/RptKeyedSource.h"
#include "reports/RptLineTests.h"
#include "reports/RptProgramRows.h"
#include "reports/engine/RptReport.h"

namespace {
const QString kDescriptor = QStringLiteral("Descriptor");
const RptFont kLineFont{QStringLiteral("Sans Serif"), 10, false, false};
const RptFont kHeadingFont{QStringLiteral("Sans Serif"), 10, true, false};
// A block's rows: headings, caption and count, "Amount", the amount.
constexpr double kBlockRow = 19;

RptKeyedSource* ProgramOf(const RptLinePrograms& programs, RptCaptionSource source) {
  switch (source) {
  case RptCaptionSource::Descriptor: return programs.descriptors;
  case RptCaptionSource::FunctionKey: return programs.functionKeys;
  case RptCaptionSource::MajorGroup: return programs.majorGroups;
  // Fixed captions have no program, so SetCaptions leaves them at their design text.
  case RptCaptionSource::Fixed: break;
  }
  return nullptr;
}
} // namespace

RptLineChain::RptLineChain(RptReport& report, RptBand& parent, QList<RptLineSpec> lines, const RptLineLayout& layout,
                           const QString& source, Gate gate)
    : report_(report), lines_(std::move(lines)), layout_(layout), source_(source), gate_(std::move(gate)) {
  for (const RptLineSpec& line : lines_) {
    const bool amountRows = !line.total.isEmpty() || layout_.amountHeadingAlso.contains(line.caption);
    // In block layout a line with amount rows takes four 19-pixel rows (76) and one without takes
    // two (38); otherwise every line has the layout's height.
    const double height = !layout_.blocks ? layout_.height : amountRows ? 4 * kBlockRow : 2 * kBlockRow;
    // A form whose first line is its detail band names that band in its table.
    RptBand& band = line.band.compare(parent.Name(), Qt::CaseInsensitive) == 0 ? parent.SetHeightPx(height)
                                                                               : report.AddChild(parent, line.band, height);
    // In block layout the caption sits in row 1, under the Description heading in row 0.
    band.AddLabel(CaptionName(line.band), {layout_.captionLeft, layout_.blocks ? kBlockRow : layout_.captionTop, layout_.captionWidth, 16},
                  line.caption)
        .SetFont(kLineFont);
    if (layout_.blocks) AddBlockHeadings(band, line);
    if (line.test != RptLineTest::Custom) AddTexts(band, line);
    // Pushed in line order, so bands_[i] is the band of lines_[i].
    bands_.push_back(&band);
  }
}

QString RptLineChain::CaptionName(const QString& band) { return QStringLiteral("lbl") + band; }

QRectF RptLineChain::ValueRect(double left, int row) const {
  // Outside block layout the row is ignored and every figure sits at valueTop. In blocks row n is
  // at n × 19 pixels, so rows 0 to 3 stand at 0, 19, 38 and 57.
  return {left, layout_.blocks ? row * kBlockRow : layout_.valueTop, layout_.valueWidth, 16};
}

void RptLineChain::AddBlockHeadings(RptBand& band, const RptLineSpec& line) {
  band.AddLabel(band.Name() + QStringLiteral("HeadDescription"), {layout_.captionLeft, 0, layout_.captionWidth, 16},
                QStringLiteral("Description"))
      .SetFont(kHeadingFont);
  // A heading is added when the line has the field, or when its caption is listed to carry the
  // heading without it.
  if (!line.count.isEmpty() || layout_.countHeadingAlso.contains(line.caption))
    band.AddLabel(band.Name() + QStringLiteral("HeadCount"), ValueRect(layout_.countLeft, 0), QStringLiteral("Count"))
        .SetFont(kHeadingFont).SetAlign(RptAlign::Right);
  if (!line.total.isEmpty() || layout_.amountHeadingAlso.contains(line.caption))
    band.AddLabel(band.Name() + QStringLiteral("HeadAmount"), ValueRect(layout_.amountLeft, 2), QStringLiteral("Amount"))
        .SetFont(kHeadingFont).SetAlign(RptAlign::Right);
}

void RptLineChain::AddTexts(RptBand& band, const RptLineSpec& line) {
  if (!line.count.isEmpty())
    band.AddDataText(line.band + QStringLiteral("Count"), ValueRect(layout_.countLeft, 1), source_, line.count)
        .SetAlign(RptAlign::Right).SetFont(kLineFont);
  if (!line.total.isEmpty())
    band.AddDataText(line.band + QStringLiteral("Amount"), ValueRect(layout_.amountLeft, 3), source_, line.total,
                     layout_.totalMask)
        .SetAlign(RptAlign::Right).SetFont(kLineFont);
  // No average is built in block layout.
  if (line.average && !layout_.blocks) {
    band.AddComputed(
            line.band + QStringLiteral("Average"), ValueRect(layout_.averageLeft, 0),
            [this, line] {
              const RptRowSource& row = report_.Source(source_);
              const qint64 count = row.Field(line.count).ToInteger();
              const RptValue total = row.Field(line.total);
              // The average is the total over the count, or 0 when the count is 0 or the total is
              // null: a total of 25.50 over 3 gives 8.50.
              return RptValue::Money(count != 0 && !total.IsNull() ? total.ToDouble() / double(count) : 0.0);
            },
            layout_.averageMask)
        .SetAlign(RptAlign::Right).SetFont(kLineFont);
  }
  // The handler holds its own copy of the line. The gate is asked only when one was given and the
  // line's test is Gated; otherwise Prints gets nullopt.
  band.OnBeforePrint([this, line](RptBand&, bool& print) {
    const std::optional<bool> gate = gate_ && line.test == RptLineTest::Gated ? gate_(line) : std::nullopt;
    print = RptLineTests::Prints(line, report_.Source(source_), ZeroSkip, gate);
  });
}

void RptLineChain::SetCaptions(const RptLinePrograms& programs) const {
  for (int i = 0; i < lines_.size(); ++i) {
    const RptLineSpec& line = lines_[i];
    // The label exists because the constructor added it under this same name.
    RptElement& label = *bands_[i]->FindElement(CaptionName(line.band));
    // Restoring the design caption first means each generation starts from the design text, not
    // from what an earlier one set.
    label.SetCaption(line.caption);
    RptKeyedSource* program = ProgramOf(programs, line.source);
    if (!program) continue;
    // Function-key rows are keyed by KeyNumber, the other programs' rows by Number.
    const QString key = line.source == RptCaptionSource::FunctionKey ? QStringLiteral("KeyNumber") : QStringLiteral("Number");
    // The suffix is added only when RptCaptionFrom reports that a program row gave the caption.
    if (RptCaptionFrom(label, *program, key, RptValue::Integer(line.number), kDescriptor))
      label.SetCaption(label.Caption() + line.suffix);
  }
}
