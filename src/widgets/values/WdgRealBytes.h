#pragma once
// Real numbers in the byte forms an entry field keeps them in: the 6-byte real (an exponent
// byte biased by 129, then 39 bits of fraction with the sign in the top bit of the last byte)
// and the 80-bit extended real (64 bits of mantissa with its leading bit, then the sign and a
// 15-bit exponent biased by 16383), both little-endian, as well as the 8-byte and 4-byte
// floating-point forms and the 64-bit whole number ("Comp").
#include <array>
#include <cstdint>

using TWdgReal48Bytes = std::array<uint8_t, 6>;
using TWdgExtendedBytes = std::array<uint8_t, 10>;

// The nearest 6-byte real (ties to even). False for a value beyond its range (about
// 1.7e38) or one that is no number; a value too small for it becomes 0.
bool Real48FromValue(long double value, TWdgReal48Bytes& bytes);
long double Real48ToValue(const uint8_t* bytes);

// The nearest 80-bit real (exact where the machine's long double is that format). False for
// infinity and for what is no number.
bool ExtendedFromValue(long double value, TWdgExtendedBytes& bytes);
long double ExtendedToValue(const uint8_t* bytes);

void PutDouble(double value, uint8_t* bytes);
double DoubleAt(const uint8_t* bytes);
void PutSingle(float value, uint8_t* bytes);
float SingleAt(const uint8_t* bytes);
void PutInt64(int64_t value, uint8_t* bytes);
int64_t Int64At(const uint8_t* bytes);
void PutInt32(int32_t value, uint8_t* bytes);
int32_t Int32At(const uint8_t* bytes);
