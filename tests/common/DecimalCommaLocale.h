#pragma once
// A desktop whose numbers have a decimal comma, for as long as the object lives: a locale of
// that one rule is made for the test (glibc's own tool, no locale package needed) and made the
// C library's for numbers, as the program's start makes the environment's locale the C
// library's. Afterwards the numbers are the C locale's again.
#include <QTemporaryDir>

class DecimalCommaLocale {
public:
  DecimalCommaLocale();
  ~DecimalCommaLocale();
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  // The C library now writes a comma.
  bool Active() const;

private:
  QTemporaryDir dir_;
  bool active_ = false;
};
