/*
 * Shows the consolidation's steps in a label one and a half times the normal size, and a progress
 * bar that stays hidden until ShowProgress. ShowStep and ShowProgress process pending events, so
 * the window repaints while the caller keeps working.
 */
#include "reports/forms/TfrmStatus.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TfrmStatus::TfrmStatus(QWidget* parent)
    : QDialog(parent), status_(new QLabel(this)), progress_(new QProgressBar(this)) {
  setObjectName(QStringLiteral("frmStatus"));
  setWindowTitle(QStringLiteral("Consolidation Status"));
  status_->setObjectName(QStringLiteral("lblStatus"));
  QFont large = status_->font();
  large.setPointSize(large.pointSize() * 3 / 2);
  status_->setFont(large);
  status_->setMinimumWidth(360);
  progress_->setObjectName(QStringLiteral("brProgress"));
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  progress_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status_);
  layout->addStretch();
  layout->addWidget(progress_);
}

void TfrmStatus::ShowStep(const QString& text) {
  status_->setText(text);
  QCoreApplication::processEvents();
}

void TfrmStatus::ShowProgress() {
  progress_->show();
  QCoreApplication::processEvents();
}

void TfrmStatus::StepProgress() {
  const int next = progress_->value() + 1;
  // Past the top of the 0 to 100 range the bar wraps: a value of 100 steps to 0. The step
  // processes no events, so it shows at the next ShowStep or ShowProgress.
  progress_->setValue(next > progress_->maximum() ? progress_->minimum() : next);
}
