#include "app/query/QueryRefusalLog.h"

#include "platform/sys/TimingProfile.h"

#include <QDebug>
#include <QTimer>

QueryRefusalLog::QueryRefusalLog(QObject* parent) : QObject(parent), quiet_(new QTimer(this)) {
  quiet_->setSingleShot(true);
  connect(quiet_, &QTimer::timeout, this, &QueryRefusalLog::EndBurst);
}

void QueryRefusalLog::Refused(const QString& line) {
  if (quiet_->isActive())
    ++counted_;
  else
    qWarning().noquote() << line;
  quiet_->start(TimingMs("QueryRefusalQuiet", 5000));
}

void QueryRefusalLog::EndBurst() {
  if (counted_ > 0) qWarning().noquote() << QStringLiteral("The query server refused %1 more requests in the same burst").arg(counted_);
  counted_ = 0;
}
