#pragma once
// The log of refused requests, a burst at a time: the first refusal of a burst is logged as
// it comes, those that follow it closely are only counted, and the count is logged once
// the refusals have stopped for the quiet time. A client that sends a flood of bad lines
// so costs the log two lines, not one a line.
#include <QObject>
#include <QString>

class QTimer;

class QueryRefusalLog : public QObject {
public:
  explicit QueryRefusalLog(QObject* parent = nullptr);

  // The log line of one refused request.
  void Refused(const QString& line);

private:
  void EndBurst();

  QTimer* quiet_;
  int counted_ = 0; // refusals of this burst not logged one by one
};
