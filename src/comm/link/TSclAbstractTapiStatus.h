#pragma once
// What the telephony device tells of a call's progress: every status event goes to its
// status display's UpdateDisplay. The display's window (the call-progress window) belongs
// to a concrete display of the forms library, which makes it with itself and frees it with
// itself, and follows the properties as they change (DisplayChanged). The core knows only
// this interface.
#include "comm/link/TSclBaseComponent.h"

#include <QPointer>
#include <QString>

class TSclCustomTapiDevice;

class TSclAbstractTapiStatus : public TSclBaseComponent {
  Q_OBJECT
public:
  enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };

  explicit TSclAbstractTapiStatus(QObject* owner = nullptr);
  ~TSclAbstractTapiStatus() override;

  TPosition Position() const { return position_; }
  void SetPosition(TPosition position);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool on);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  TSclCustomTapiDevice* TapiDevice() const;
  void SetTapiDevice(TSclCustomTapiDevice* device);

  // A status event of the device (TapiStatusText.h for message and parameters): first is
  // the first status of a call (its dial tone), last the one that ends it (connected or
  // over for good).
  virtual void UpdateDisplay(bool first, bool last, int device, int message, int param1, int param2, int param3) = 0;

protected:
  // A property changed: the window follows it.
  virtual void DisplayChanged() {}

private:
  TPosition position_ = poScreenCenter;
  bool ctl3D_ = true;
  bool visible_ = false;
  QString caption_ = QStringLiteral("Call Progress");
  QPointer<TSclCustomTapiDevice> device_;
};
