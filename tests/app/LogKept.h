#pragma once
// What the program logs while it lives: every message, in order.
#include <QStringList>
#include <QtGlobal>

class LogKept {
public:
  LogKept();
  ~LogKept();
  LogKept(const LogKept&) = delete;
  LogKept& operator=(const LogKept&) = delete;
  static QStringList& Lines();
  // The lines that hold the part.
  static int Count(const QString& part);

private:
  QtMessageHandler kept_;
};
