#pragma once
// "Call Progress": follows a call while it is dialled - what is dialled ("Dialing:") or who
// calls ("Answering -"), the modem used, the attempt, the last nine statuses - and offers
// "Cancel", which hangs the call up. TSclTapiStatus shows, fills and hides it.
#include <QDialog>
#include <functional>

class QLabel;
class TapiStatusLines;

class TSclStandardTapiDisplay : public QDialog {
  Q_OBJECT
public:
  explicit TSclStandardTapiDisplay(QWidget* parent = nullptr);

  // Everything empty, the first label for a call dialled or answered.
  void Clear(bool dialing);
  void ShowCall(const QString& number, const QString& device, int attempt, int maxAttempts);
  void ShowLines(const TapiStatusLines& lines);

  // What "Cancel" does.
  std::function<void()> OnCancel;

protected:
  // Closing the window is no cancel of the call: it only goes out of sight.
  void reject() override { hide(); }

private:
  QLabel* mode_;
  QLabel* number_;
  QLabel* device_;
  QLabel* attempt_;
  QList<QLabel*> lines_;
};
