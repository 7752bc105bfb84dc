#pragma once
// "Modem Properties": one modem's settings - its name (for a new modem only: machines know
// a modem by it), the device it is on, the init string, tone or pulse dialling and the dial
// prefix. OK refuses what cannot be stored, with the reason and the focus on the field; a
// device that is not there now is kept only when the user says so.
#include <QDialog>

class QLineEdit;
class QRadioButton;
struct ModemConfigRequest;
struct ModemConfig;

class TModemConfigDialog : public QDialog {
  Q_OBJECT
public:
  explicit TModemConfigDialog(ModemConfigRequest& request, QWidget* parent = nullptr);

private:
  void Ok();
  ModemConfig Entered() const;
  QWidget* FieldOf(const QString& problem) const;
  bool DeviceAcceptable(const QString& path);

  ModemConfigRequest& request_;
  QString oldName_;
  QLineEdit* name_;
  QLineEdit* device_;
  QLineEdit* init_;
  QRadioButton* tone_;
  QRadioButton* pulse_;
  QLineEdit* prefix_;
};
