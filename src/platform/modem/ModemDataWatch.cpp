#include "platform/modem/ModemDataWatch.h"

#include <QMetaObject>

namespace {
// The modem's result begins a line of its own (it sends CR LF before it); register data
// that happened to spell the word would not.
const QByteArray kNoCarrier = QByteArrayLiteral("\r\nNO CARRIER\r");
} // namespace

ModemDataWatch::ModemDataWatch(QObject* target, std::function<void()> seen)
    : target_(target), seen_(std::move(seen)) {}

void ModemDataWatch::Feed(const char* bytes, int n) {
  std::lock_guard lock(mutex_);
  if (found_ || !target_ || n <= 0) return;
  tail_.append(bytes, n);
  if (tail_.contains(kNoCarrier)) {
    found_ = true;
    tail_.clear();
    QMetaObject::invokeMethod(target_, seen_, Qt::QueuedConnection);
    return;
  }
  if (tail_.size() >= kNoCarrier.size()) tail_ = tail_.right(kNoCarrier.size() - 1);
}

void ModemDataWatch::Detach() {
  std::lock_guard lock(mutex_);
  target_ = nullptr;
}

bool ModemDataWatch::Seen() const {
  std::lock_guard lock(mutex_);
  return found_;
}
