#pragma once
// What a consolidation tells the window that follows it: the text of each step as it
// begins, when the consolidated rows start to be written, and one step of progress for
// each piece of work done (a field or group field put into the query, a row written, a
// text field filled). Steps of progress come inside transactions, so they only repaint;
// step texts come between them and may let waiting events run.
#include <QString>

class ConsolidationStatus {
public:
  virtual ~ConsolidationStatus() = default;
  virtual void ShowStep(const QString& text) = 0;
  virtual void ShowProgress() = 0;
  virtual void StepProgress() = 0;
};
