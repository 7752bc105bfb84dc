#pragma once
// A call-progress display that records what the telephony device tells it, in place of
// the call-progress window.
#include "comm/link/TSclAbstractTapiStatus.h"

#include <QList>
#include <QString>

class RecordingTapiStatus : public TSclAbstractTapiStatus {
public:
  struct Update {
    bool first, last;
    int device, message, param1, param2, param3;
    QString text; // TapiStatusText of the update
  };
  using TSclAbstractTapiStatus::TSclAbstractTapiStatus;
  void UpdateDisplay(bool first, bool last, int device, int message, int param1, int param2, int param3) override;
  QList<Update> updates;
  // The texts, in order.
  QStringList Texts() const;
};
