#pragma once
// The C library's numbers in the C locale for as long as the object lives, on this thread:
// '.' as the decimal point for strtold, snprintf and their kin. The program's start makes the
// desktop's locale the C library's, so a number written or read with them for a file, a report
// or a field's own conversion would otherwise take the desktop's decimal character.
#include <clocale>

class CNumbers {
public:
  CNumbers();
  ~CNumbers();
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

private:
  locale_t previous_;
};
