#pragma once
// What a function key's settings are, by pattern (the key type its editor stamps on it):
// the bits of the key's flag byte "Flag1", and the fields packed into its 24 parameter
// bytes "Params". The editors show and store these; the table's codec does not read them,
// but only "Params" bytes 0-11 travel for a key with a descriptor, so every field of a
// pattern whose keys carry one lies in those twelve bytes.
//
// Numbers are packed BCD, two digits a byte, most significant first; a signed field of n
// bytes holds 2n - 1 digits and its last nibble is the sign (0xC plus, 0xD minus). A field
// with a scale keeps value x scale as a whole number (a HALO of 12.34 is 1234).
#include <QList>

struct FunctionKeyFlag {
  const char* name;
  int bit; // of "Flag1", bit 0 = 0x01
};

struct FunctionKeyParamBit {
  const char* name;
  int offset; // the byte of "Params"
  int bit;
};

struct FunctionKeyField {
  const char* name;
  int offset; // in "Params"
  int width;  // bytes
  bool isSigned;
  int scale;
};

struct FunctionKeyPattern {
  int number = 0;
  QList<FunctionKeyFlag> flags;
  QList<FunctionKeyParamBit> paramBits;
  QList<FunctionKeyField> fields;
};

namespace FunctionKeyPatterns {
inline constexpr int kParamsSize = 24;

// Patterns 1 to 14, in order. Patterns 4 and 10 have no settings and no catalogue key.
const QList<FunctionKeyPattern>& All();
// The pattern of that number, nullptr outside 1-14.
const FunctionKeyPattern* ByNumber(int pattern);
} // namespace FunctionKeyPatterns
