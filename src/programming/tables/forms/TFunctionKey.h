#pragma once
// One key of the function-key catalogue: its title, its function code and the pattern
// whose editor opens it. Opening the key (DoMaintain) runs what its owner set as
// OnMaintain, with the key itself; a key without it does nothing.
#include <QObject>
#include <QString>
#include <functional>

class TFunctionKey : public QObject {
  Q_OBJECT
public:
  using TMaintainEvent = std::function<void(TFunctionKey& sender)>;

  explicit TFunctionKey(QObject* owner = nullptr) : QObject(owner) {}

  QString Title;
  int KeyNumber = 0;
  int Pattern = 0;
  TMaintainEvent OnMaintain;

  void DoMaintain() {
    if (OnMaintain) OnMaintain(*this);
  }
};
