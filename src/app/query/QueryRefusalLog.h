#pragma once
// The log of refused requests, a burst at a time: the first refusal of a burst is logged as
// it comes, those that follow it closely are only counted, and the count is logged once
// the refusals have stopped for the quiet time. A client that sends a flood of bad lines
// so costs the log two lines, not one a line. The quiet time is measured on the system's
// clock; the timer only wakes the log to look.
#include <QObject>
#include <QString>

class QTimer;

class QueryRefusalLog : public QObject {
public:
  explicit QueryRefusalLog(QObject* parent = nullptr);

  // The log line of one refused request.
  void Refused(const QString& line);

private:
  void Look();
  void EndBurst();

  QTimer* quiet_;
  bool inBurst_ = false;
  qint64 lastMs_ = 0;  // the clock's time of the burst's last refusal
  int counted_ = 0;    // refusals of this burst not logged one by one
};
