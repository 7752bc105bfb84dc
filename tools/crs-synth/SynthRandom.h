#pragma once
// The seeded source of every generated value: the same seed gives the same answer on every
// machine (the engine's output is fixed by the standard; the mapping to ranges is our own).
#include <QtGlobal>

#include <random>

class SynthRandom {
public:
  // largest: an answer whose every number is the most its field holds (FieldValue).
  explicit SynthRandom(quint64 seed, bool largest = false) : engine_(seed), largest_(largest) {}
  // A number in 0 .. n - 1 (n >= 1).
  quint64 Below(quint64 n) { return engine_() % n; }
  // A value for a signed BCD field of at most `digits` digits: zero, either limit, or a
  // random number of random length and sign, so limits and negatives come up often.
  qint64 SignedValue(int digits);
  // An unsigned value of at most `digits` digits, limits included.
  qint64 UnsignedValue(int digits);
  // The value of a packed BCD field of `width` bytes: SignedValue or UnsignedValue of at
  // most `digits` digits (and of no more than the field holds), or, in an answer of the
  // largest values, the most the field holds: 65535 (FF FF) in two bytes, else all nines.
  qint64 FieldValue(int width, bool isSigned, int digits);
  bool Largest() const { return largest_; }

private:
  std::mt19937_64 engine_;
  bool largest_ = false;
};
