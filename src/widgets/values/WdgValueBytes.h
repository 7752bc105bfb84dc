#pragma once
// An entry field's value as the bytes of its subtype (its DataSize of them), the form a
// field's value is read into and written from: integers little-endian in the subtype's
// width, Real as a 6-byte real, Extended as an 80-bit real, Double and Single in the 8-byte
// and 4-byte floating-point forms, Comp a 64-bit whole number, Date and Time 32-bit (-1: none),
// Char one byte, Boolean and YesNo one byte 0 or 1, String the text in Windows-1252 with a
// terminator, zero-filled.
#include "widgets/core/WdgDataSubtype.h"
#include "widgets/values/TWdgRangeRecord.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The low bytes of the value in the subtype's width (Date and Time: 4).
QByteArray IntValueBytes(TWdgDataSubtype subtype, int32_t value);
// Word and Byte zero-extended, SmallInt and ShortInt sign-extended; missing bytes read 0.
int32_t IntFromValueBytes(TWdgDataSubtype subtype, const QByteArray& bytes);
// Double and Single narrowed, Comp the nearest whole number; a value the subtype cannot
// hold gives all-zero bytes.
QByteArray RealValueBytes(TWdgDataSubtype subtype, long double value);
long double RealFromValueBytes(TWdgDataSubtype subtype, const QByteArray& bytes);
// Boolean and YesNo.
QByteArray BoolValueBytes(bool value);
bool BoolFromValueBytes(const QByteArray& bytes);
// String: at most `dataSize` - 1 characters and the terminator.
QByteArray StringValueBytes(const QString& text, int dataSize);
QString StringFromValueBytes(const QByteArray& bytes);

// The value a range record holds, as the subtype's value bytes: the record's own bytes,
// except that Double and Single are narrowed from the extended real and Comp is the nearest
// whole number.
QByteArray ValueBytesOfRecord(TWdgDataSubtype subtype, const TWdgRangeRecord& record, int dataSize);
