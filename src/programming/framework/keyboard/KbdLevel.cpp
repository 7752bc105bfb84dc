/*
 * Carries a keyboard level between the form's cell list and the pad. Cell n maps to column n %
 * Columns() and row n / Columns(). Load places buttons at the pad's current zoom. Rewrite first
 * zooms back to level 1, so the rect-based cell lookup and BaseProps match the stored level-1
 * values.
 */
#include "programming/framework/keyboard/KbdLevel.h"

#include <QSet>

namespace KbdLevel {
QList<int> Load(KbdPad& pad, const QList<TKbdCell>& cells) {
  QList<int> refused;
  // Entries past the grid are ignored. With 10 columns, entry 23 goes to column 3, row 2.
  const int count = std::min<int>(int(cells.size()), pad.Columns() * pad.Rows());
  for (int n = 0; n < count; ++n) {
    TButtonProps props = cells[n].props;
    // -1 marks a "second key" or "Unused" entry, which gets no button of its own.
    if (props.buttonType == -1) continue;
    // Stored sizes are level-1 sizes and are shown scaled to the pad's zoom.
    props.font.size = pad.ShownFontSize(props.font.size);
    if (!pad.Create(n % pad.Columns(), n / pad.Columns(), props)) refused << n;
  }
  return refused;
}

void Rewrite(KbdPad& pad, QList<TKbdCell>& cells) {
  // The empty body is deliberate: the loop repeats until ZoomOut reports level 1.
  while (pad.ZoomOut()) {
  }
  const int count = pad.Columns() * pad.Rows();
  while (cells.size() < count) cells.append(TKbdCell{});
  QSet<int> met;
  for (int n = 0; n < count; ++n) {
    TButtonProps& entry = cells[n].props;
    const KbdButton* button = pad.Covering(n % pad.Columns(), n / pad.Columns());
    // Only the first cell in row order takes the button. A Quad at (0,0) fills entry 0, and
    // entries 1, Columns() and Columns()+1 become second keys.
    if (button && !met.contains(button->id)) {
      met.insert(button->id);
      entry = pad.BaseProps(*button);
      // A key whose stored picture could not be read has one all the same: the layout
      // form keeps the stored bytes.
      entry.hasPicture = entry.hasPicture || !entry.picture.isNull();
      continue;
    }
    entry.title = QLatin1String(button ? kSecondKey : kUnused);
    entry.buttonType = -1;
    entry.keyIndex = button ? button->props.keyIndex : -1;
    entry.colour = kCoveredColour;
    entry.hasPicture = false;
  }
}
} // namespace KbdLevel
