#pragma once
// The telephony device's call-progress display with its window, "Call Progress": the first
// status of a call (its dial tone) clears and shows the window, the last (connected, or the
// call over for good) hides it, and every status between shows the call and adds its text
// to the status lines. The window is made with the component and goes with it.
#include "comm/link/TSclAbstractTapiStatus.h"
#include "comm/link/TapiStatusLines.h"
#include "comm/link/forms/TSclStandardTapiDisplay.h"

#include <QPointer>

class TSclTapiStatus : public TSclAbstractTapiStatus {
  Q_OBJECT
public:
  explicit TSclTapiStatus(QObject* owner = nullptr);
  ~TSclTapiStatus() override;

  void UpdateDisplay(bool first, bool last, int device, int message, int param1, int param2, int param3) override;

  TSclStandardTapiDisplay* Display() const { return display_; }
  const TapiStatusLines& Lines() const { return lines_; }

protected:
  void DisplayChanged() override;

private:
  void CreateDisplay();
  void DestroyDisplay();
  void Place();

  QPointer<TSclStandardTapiDisplay> display_;
  TapiStatusLines lines_;
};
