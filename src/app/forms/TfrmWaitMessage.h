#pragma once
// The small wait window shown during slow work: a tool window without title-bar buttons,
// "Database Message", holding the label OpenMessage with the caller's text.
//
// The work it stands over lets no events run for long stretches (reading every record of a
// file under its busy flag), and a window is painted only once the window system has
// exposed it, which it answers some time after the window is shown: a window merely shown
// stays an unpainted, black box until the work next lets events run. So ShowPainted waits
// for the exposure (a short while at most) and paints the window before the work begins.
#include <QDialog>

class QLabel;

class TfrmWaitMessage : public QDialog {
  Q_OBJECT
public:
  explicit TfrmWaitMessage(QWidget* parent = nullptr);
  void SetText(const QString& text);
  // Shows the window and paints it before returning (see above).
  void ShowPainted();

private:
  QLabel* openMessage_;
};
