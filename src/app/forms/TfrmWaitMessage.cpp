#include "app/forms/TfrmWaitMessage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>

namespace {
// The longest wait for the window system to expose the window: it answers in a few
// milliseconds, also on a busy machine; a window that is never exposed (its screen
// switched off) must not hold the work up.
constexpr int kExposeWaitMs = 500;
} // namespace

TfrmWaitMessage::TfrmWaitMessage(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("TfrmWaitMessage"));
  setWindowTitle(QStringLiteral("Database Message"));
  setFixedSize(266, 81);
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  openMessage_ = new QLabel(QStringLiteral("Opening Database... Please Wait"), this);
  openMessage_->setObjectName(QStringLiteral("OpenMessage"));
  openMessage_->setGeometry(16, 8, 233, 65);
  openMessage_->setAlignment(Qt::AlignCenter);
  openMessage_->setWordWrap(true);
  QFont large = openMessage_->font();
  large.setPixelSize(20);
  openMessage_->setFont(large);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TfrmWaitMessage::SetText(const QString& text) { openMessage_->setText(text); }

// The window is mapped (and painted) once its exposure has been handled.
void TfrmWaitMessage::ShowPainted() {
  show();
  const QDeadlineTimer deadline(kExposeWaitMs);
  while (!testAttribute(Qt::WA_Mapped) && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(2);
  }
  repaint(); // at once, in case the exposure left anything to paint
}
