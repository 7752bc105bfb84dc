#pragma once
// What the serial-port configuration window shows of the credit card control and the
// scale's details. The ROM version decides first: a ROM before 2.24 has no credit card
// control, one before 2.22Z1 none of the scale's weight settings, and only the ROMs from
// 3.02 on print the detail at batch, those from 2.25 on the settlement copies. Then the
// record decides: a control whose field the configuration's record does not carry is
// greyed (it would be dropped on sending and reset on every receive), and a box of such
// controls only is hidden.
#include <QString>
#include <QStringList>

struct Rs232FormVisibility {
  // The ROM's row, compared in plain character order as the ROM names are written.
  bool creditShown = false;     // the credit card control
  bool weightShown = false;     // weight, rounding, decimal point, report decimals
  bool settlementShown = false; // settlement copies
  bool detailShown = false;     // print detail at batch

  static Rs232FormVisibility ForRom(const QString& romName);
};

namespace Rs232FormFields {
// The credit card control's fields, in the window's order.
const QStringList& Credit();
} // namespace Rs232FormFields
