#pragma once
// The value of a stored list property of a window's control: integers, Booleans and strings
// in the order the control writes them, read back in the same order.
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

using TWdgStoredValue = std::variant<int32_t, bool, QString>;
using TWdgStoredList = std::vector<TWdgStoredValue>;

// Takes the values of a list one after the other. A value of another type than asked for
// raises EReadError "Invalid property value", one past the end "Stream read error".
class TWdgStoredListReader {
public:
  explicit TWdgStoredListReader(const TWdgStoredList& list) : list_(list) {}

  bool AtEnd() const { return next_ >= list_.size(); }
  int32_t Integer();
  bool Boolean();
  QString String();

private:
  const TWdgStoredValue& Next();

  const TWdgStoredList& list_;
  size_t next_ = 0;
};
