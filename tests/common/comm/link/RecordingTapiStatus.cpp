/*
 * Records each display update together with its TapiStatusText, and returns those texts in arrival
 * order for the tests to compare.
 */
#include "RecordingTapiStatus.h"

#include "comm/link/TapiStatusText.h"

void RecordingTapiStatus::UpdateDisplay(bool first, bool last, int device, int message, int param1, int param2, int param3) {
  updates.append({first, last, device, message, param1, param2, param3, TapiStatusText(message, param1, param2)});
}

QStringList RecordingTapiStatus::Texts() const {
  QStringList texts;
  for (const Update& u : updates) texts << u.text;
  return texts;
}
