#pragma once
// A fault that may come back at every turn of some repeated work (each tick of the main
// timer): said when it is new, that is the first time, once its text changed, or when it
// came back after the work had gone through; not while it merely repeats.
#include <QString>
#include <optional>

class TRepeatedFault {
public:
  // Whether the fault is to be said now; from here on it counts as said.
  bool IsNew(const QString& text);
  // The work went through: the fault, should it come back, is new again.
  void Clear() { said_.reset(); }

private:
  std::optional<QString> said_;
};
