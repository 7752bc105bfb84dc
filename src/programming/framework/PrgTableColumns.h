#pragma once
// Short forms of the columns of a one-layout program record (see EcrLayout), so that a
// table's definition reads like its record's table.
#include "model/EcrLayout.h"

namespace PrgTableColumns {
// A field of the local table that the record does not carry (a number, a local note).
inline EcrColumn Local(const char* name, TFieldType type, int size = 0) {
  return {name, type, size, EcrCoding::Bcd, {kNotInVariant}};
}
// A register text of width bytes in an alpha field of the same size.
inline EcrColumn Text(const char* name, int offset, int width) {
  return {name, TFieldType::Alpha, width, EcrCoding::Text, {{offset, width}}};
}
// Packed BCD, unsigned or signed, of width bytes; the field holds raw / scale.
inline EcrColumn Bcd(const char* name, TFieldType type, int offset, int width, int scale = 1) {
  return {name, type, 0, EcrCoding::Bcd, {{offset, width}}, scale};
}
inline EcrColumn SignedBcd(const char* name, TFieldType type, int offset, int width, int scale = 1) {
  return {name, type, 0, EcrCoding::SignedBcd, {{offset, width}}, scale};
}
// Bytes of the record that no field of the table holds (written as zero).
inline EcrColumn Unused(int offset, int width) {
  return {nullptr, TFieldType::Short, 0, EcrCoding::Reserved, {{offset, width}}};
}
// One bit of the byte at the offset, bit 0 being 0x01.
inline EcrColumn Flag(const char* name, int offset, int bit) {
  return {name, TFieldType::Logical, 0, EcrCoding::Bit, {{offset, 1}}, 1, bit};
}
// The flags of one byte, one bit each from firstBit up.
inline void Flags(std::vector<EcrColumn>& columns, int offset, std::initializer_list<const char*> names,
                  int firstBit = 0) {
  int bit = firstBit;
  for (const char* name : names) columns.push_back(Flag(name, offset, bit++));
}
} // namespace PrgTableColumns
