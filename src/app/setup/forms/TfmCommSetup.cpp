/*
 * A dialog that edits the retry settings alone. It fills them from the history queue's current
 * values, and on OK checks their ranges and hands both their texts and their numbers to
 * ApplyCommSetup. It closes only when that raises no input/output error.
 */
#include "app/setup/forms/TfmCommSetup.h"

#include "app/setup/HistoryTxt.h"
#include "app/setup/forms/RetryFields.h"
#include "comm/jobs/tHistory.h"
#include "model/EInOutError.h"
#include "platform/sys/Prompter.h"
#include "widgets/WdgCentreOnScreen.h"
#include "widgets/WdgOkCancelRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TfmCommSetup::TfmCommSetup(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmCommSetup"));
  setWindowTitle(QStringLiteral("Communications Setup"));
  retries_ = new RetryFields(this);
  retries_->setTitle(QString());
  QHBoxLayout* buttons = WdgOkCancelRow(*this, [this] { Ok(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(retries_);
  layout->addLayout(buttons);

  // The fields start from the values the queue holds now.
  const tHistory& queue = TheHistory();
  retries_->SetValues(queue.GetInitRetry(), queue.GetDefRetry(), queue.GetWaitTime());
}

void TfmCommSetup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  WdgCentreOnScreen(*this);
}

void TfmCommSetup::Ok() {
  // A failed range check leaves the dialog open with nothing applied.
  if (!retries_->CheckRanges()) return;
  try {
    ApplyCommSetup(retries_->InitText(), retries_->DefText(), retries_->TimeText(), retries_->InitRetry(),
                   retries_->DefRetry(), retries_->WaitTime());
  } catch (const EInOutError& e) {
    // The error is shown and the dialog stays open, so the values can be changed or the dialog
    // cancelled.
    Prompter::ShowMessage(e.Message(), Prompter::Kind::Error);
    return;
  }
  accept();
}
