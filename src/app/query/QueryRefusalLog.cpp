/*
 * Refused opens or extends a burst, and the single-shot timer calls Look. Look ends the burst only
 * once the monotonic clock shows the quiet time has passed since lastMs_, so all three fields are
 * moved from both places.
 */
#include "app/query/QueryRefusalLog.h"

#include "platform/sys/Clock.h"
#include "platform/sys/TimingProfile.h"

#include <QDebug>
#include <QTimer>

namespace {
int QuietMs() { return TimingMs("QueryRefusalQuiet", 5000); }
} // namespace

QueryRefusalLog::QueryRefusalLog(QObject* parent) : QObject(parent), quiet_(new QTimer(this)) {
  quiet_->setSingleShot(true);
  connect(quiet_, &QTimer::timeout, this, &QueryRefusalLog::Look);
}

void QueryRefusalLog::Refused(const QString& line) {
  const qint64 now = Clock::Current().MonotonicMs();
  if (inBurst_ && now - lastMs_ >= QuietMs()) EndBurst(); // the timer had no turn yet
  if (inBurst_)
    ++counted_;
  else
    qWarning().noquote() << line;
  inBurst_ = true;
  lastMs_ = now;
  quiet_->start(QuietMs());
}

void QueryRefusalLog::Look() {
  if (!inBurst_) return;
  // A timer that fires early is started again for the rest: a last refusal at 12000 ms, a quiet
  // time of 5000 and a check at 15000 give 2000 ms more.
  const qint64 left = lastMs_ + QuietMs() - Clock::Current().MonotonicMs();
  if (left > 0)
    quiet_->start(int(left));
  else
    EndBurst();
}

void QueryRefusalLog::EndBurst() {
  if (counted_ > 0) qWarning().noquote() << QStringLiteral("The query server refused %1 more requests in the same burst").arg(counted_);
  counted_ = 0;
  inBurst_ = false;
}
