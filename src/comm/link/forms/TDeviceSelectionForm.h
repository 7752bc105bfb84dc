#pragma once
// "Device Selection": the user picks a configured modem or a direct port. The list is made
// when the window first shows (the ports are looked at one by one), with the preset entry
// selected, or the first when the preset is gone. OK writes the choice into the request.
#include <QDialog>

class QComboBox;
struct DeviceSelectionRequest;

class TDeviceSelectionForm : public QDialog {
  Q_OBJECT
public:
  explicit TDeviceSelectionForm(DeviceSelectionRequest& request, QWidget* parent = nullptr);

  // Fills the list now, if it is not filled yet (the first show does it otherwise).
  void FillList();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Ok();

  DeviceSelectionRequest& request_;
  QComboBox* dsfComboBox_;
  bool filled_ = false;
};
