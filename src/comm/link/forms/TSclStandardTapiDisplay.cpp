/*
 * A non-modal call-progress window: a grid of mode, number, device and attempt labels sits above a
 * sunken panel of TapiStatusLines::kLines status labels, with a centred Cancel button below. Clear
 * empties every label, ShowCall fills the grid, and ShowLines copies status texts into the panel.
 * Cancel calls OnCancel only when it is set.
 */
#include "comm/link/forms/TSclStandardTapiDisplay.h"

#include "comm/link/TapiStatusLines.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* Value(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  // Values can be selected with the mouse for copying but cannot be edited.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}
} // namespace

TSclStandardTapiDisplay::TSclStandardTapiDisplay(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SclStandardTapiDisplay"));
  setWindowTitle(QStringLiteral("Call Progress"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(false);

  auto* call = new QGridLayout;
  mode_ = Value(this, "lblMode");
  number_ = Value(this, "lblNumber");
  device_ = Value(this, "lblDevice");
  attempt_ = Value(this, "lblAttempt");
  call->addWidget(mode_, 0, 0);
  call->addWidget(number_, 0, 1);
  call->addWidget(new QLabel(QStringLiteral("Using:"), this), 1, 0);
  call->addWidget(device_, 1, 1);
  call->addWidget(new QLabel(QStringLiteral("Attempt:"), this), 2, 0);
  call->addWidget(attempt_, 2, 1);
  call->setColumnStretch(1, 1);

  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("pnlStatus"));
  box->setFrameShape(QFrame::StyledPanel);
  box->setFrameShadow(QFrame::Sunken);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setSpacing(1);
  for (int i = 1; i <= TapiStatusLines::kLines; ++i) {
    // The empty name is replaced on the next line with lblStatus1, lblStatus2 and so on, counting
    // from 1.
    QLabel* line = Value(box, "");
    line->setObjectName(QStringLiteral("lblStatus%1").arg(i));
    line->setMinimumWidth(260);
    boxLayout->addWidget(line);
    lines_ << line;
  }

  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  connect(cancel, &QPushButton::clicked, this, [this] {
    if (OnCancel) OnCancel();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(call);
  layout->addWidget(box);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Clear(true) sets the first label to "Dialing:", so a new window reads as a call being dialled.
  Clear(true);
}

void TSclStandardTapiDisplay::Clear(bool dialing) {
  mode_->setText(dialing ? QStringLiteral("Dialing:") : QStringLiteral("Answering -"));
  number_->clear();
  device_->clear();
  attempt_->clear();
  for (QLabel* line : lines_) line->clear();
}

void TSclStandardTapiDisplay::ShowCall(const QString& number, const QString& device, int attempt, int maxAttempts) {
  number_->setText(number);
  device_->setText(device);
  // For example, attempt 2 with maxAttempts 5 reads "2 of 5".
  attempt_->setText(QStringLiteral("%1 of %2").arg(attempt).arg(maxAttempts));
}

void TSclStandardTapiDisplay::ShowLines(const TapiStatusLines& lines) {
  const QStringList& texts = lines.Lines();
  // Labels past the given texts are emptied, so a shorter list leaves no old text behind; texts
  // past the label count are not shown.
  for (int i = 0; i < lines_.size(); ++i) lines_[i]->setText(i < texts.size() ? texts[i] : QString());
}
