#pragma once
// "Consolidation Status": the text of the step a consolidation is at, in a large font, and
// along the bottom the progress bar, hidden until the consolidated rows are written, which
// moves a step for each piece of work and starts again from the left after its end.
#include "reports/ConsolidationStatus.h"

#include <QDialog>

class QLabel;
class QProgressBar;

class TfrmStatus : public QDialog, public ConsolidationStatus {
  Q_OBJECT
public:
  explicit TfrmStatus(QWidget* parent = nullptr);
  // Shows the step's text and lets the window repaint before the next step runs.
  void ShowStep(const QString& text) override;
  void ShowProgress() override;
  // Moves the bar one step (back to its start after its end) and repaints it at once.
  void StepProgress() override;

private:
  QLabel* status_;
  QProgressBar* progress_;
};
