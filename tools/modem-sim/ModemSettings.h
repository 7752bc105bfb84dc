#pragma once
// The modem's settings as AT commands change them: the letter settings (E, V, Q, X, L, M,
// &C, &D, &K, &S) and the S registers. Reset() gives the factory defaults, which ATZ and
// AT&F restore.
#include <QByteArray>
#include <QHash>

#include <array>

class ModemSettings {
public:
  // S registers the modem itself uses.
  static constexpr int EscapeChar = 2;   // '+'; above 127 no escape is recognised
  static constexpr int LineEnd = 3;      // CR: ends a command line, starts and ends a result
  static constexpr int LineFeed = 4;     // LF: after the CR of a verbose result
  static constexpr int Backspace = 5;    // BS: takes back the last character of a command line
  static constexpr int CarrierWait = 7;  // seconds a dial may take before NO CARRIER
  static constexpr int GuardTime = 12;   // fiftieths of a second of silence around the escape

  ModemSettings() { Reset(); }
  void Reset();

  bool Echo() const { return Value("E") != 0; }
  bool Verbose() const { return Value("V") != 0; }
  bool Quiet() const { return Value("Q") != 0; }
  int ResultLevel() const { return Value("X"); }
  int Value(const QByteArray& name) const { return values_.value(name); }
  void Set(const QByteArray& name, int value) { values_.insert(name, value); }
  int S(int n) const { return s_.at(size_t(n)); }
  void SetS(int n, int value) { s_.at(size_t(n)) = quint8(value); }

private:
  QHash<QByteArray, int> values_;
  std::array<quint8, 256> s_{};
};
