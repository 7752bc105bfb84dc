#pragma once
// How the simulated modem behaves: its timing (in milliseconds, so that tests run fast),
// what each number dialled meets, and the register joined to the line once a call
// connects.
#include "crs-sim/CrsSim.h"
#include "modem-sim/ModemOutcome.h"

#include <QHash>
#include <QString>

struct ModemSimConfig {
  int dialMs = 2000;    // from the dial command to its result
  int guardMs = 1000;   // the escape's guard time at the default S12 (50 fiftieths)
  int secondMs = 1000;  // how long one second of the carrier wait (S7) lasts
  int baud = 9600;      // the CONNECT rate; the line is paced at it both ways
  ModemOutcome defaultOutcome;           // for numbers without an outcome of their own
  QHash<QString, ModemOutcome> outcomes; // by NumberKey
  qint64 dropAfter = -1; // every connect without a drop of its own loses its carrier after
                         // that many bytes from the register; -1 never
  bool mute = false;     // answers nothing at all
  CrsSimConfig crs;      // the register; its pace is `baud`

  void SetOutcome(const QString& number, const ModemOutcome& outcome) { outcomes.insert(NumberKey(number), outcome); }
  // What a dial string is known by: its digits, '*' and '#' ("T9W,555-1234" -> "95551234").
  static QString NumberKey(const QString& dialString);
  // Throws ModemSimError for values no modem could use.
  void Check() const;
};
