/*
 * Serializes typed values into a byte buffer in the layout that TObjectReader reads back: a
 * TValueType byte, then little-endian data. Each method appends to buffer_ through Append, which
 * grows the capacity geometrically. TObjectStream, a friend, writes the signature and the version,
 * which carry no type byte.
 */
#include "store/streaming/TObjectWriter.h"

#include "platform/sys/Cp1252.h"
#include "store/streaming/Extended80.h"
#include "store/streaming/ObjectSignature.h"
#include "store/streaming/TValueType.h"

namespace {
// Appends with the capacity doubled whenever it runs out, so that writing a large object
// piece by piece costs linear time.
void Append(QByteArray& out, const char* data, qsizetype count) {
  const qsizetype end = out.size() + count;
  // The new capacity is at least 256 and at least double the old one: with capacity 256 holding
  // 250 bytes, appending 10 more reserves 512.
  if (end > out.capacity()) out.reserve(qMax(qMax<qsizetype>(end, 256), 2 * out.capacity()));
  out.append(data, count);
}

template <class T> void AppendLittleEndian(QByteArray& out, T value) {
  char bytes[sizeof(T)];
  // The cast to quint64 sign-extends a negative value, so qint8 -2 becomes ...FE and its single
  // byte is 0xFE.
  for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = char(quint8(quint64(value) >> (8 * i)));
  Append(out, bytes, sizeof(T));
}
} // namespace

void TObjectWriter::WriteValueType(quint8 type) { AppendLittleEndian(buffer_, type); }

void TObjectWriter::WriteInteger(qint32 value) {
  // Picks the shortest form: 100 takes Int8 and one byte, 200 takes Int16 as C8 00, and 40000
  // takes Int32.
  if (value >= -128 && value <= 127) {
    WriteValueType(quint8(TValueType::Int8));
    AppendLittleEndian(buffer_, qint8(value));
  } else if (value >= -32768 && value <= 32767) {
    WriteValueType(quint8(TValueType::Int16));
    AppendLittleEndian(buffer_, qint16(value));
  } else {
    WriteValueType(quint8(TValueType::Int32));
    AppendLittleEndian(buffer_, value);
  }
}

void TObjectWriter::WriteString(const QString& value) {
  const QByteArray bytes = Cp1252::Encode(value);
  // The limit counts encoded bytes, not characters: 300 bytes are written as LongString with the
  // length bytes 2C 01 00 00.
  if (bytes.size() < 256) {
    WriteValueType(quint8(TValueType::String));
    AppendLittleEndian(buffer_, quint8(bytes.size()));
  } else {
    WriteValueType(quint8(TValueType::LongString));
    AppendLittleEndian(buffer_, quint32(bytes.size()));
  }
  Append(buffer_, bytes.constData(), bytes.size());
}

void TObjectWriter::WriteChar(QChar value) { WriteString(QString(value)); }

void TObjectWriter::WriteBoolean(bool value) {
  WriteValueType(quint8(value ? TValueType::True : TValueType::False));
}

void TObjectWriter::WriteFloat(double value) {
  WriteValueType(quint8(TValueType::Float));
  const Extended80::TBytes bytes = Extended80::FromDouble(value);
  Append(buffer_, reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

void TObjectWriter::Write(const void* buffer, qint64 count) {
  if (count > 0) Append(buffer_, static_cast<const char*>(buffer), count);
}

void TObjectWriter::WriteBinary(const QByteArray& bytes) {
  WriteValueType(quint8(TValueType::Binary));
  AppendLittleEndian(buffer_, quint32(bytes.size()));
  Append(buffer_, bytes.constData(), bytes.size());
}

void TObjectWriter::WriteListBegin() { WriteValueType(quint8(TValueType::ListBegin)); }

void TObjectWriter::WriteListEnd() { WriteValueType(quint8(TValueType::EndOfList)); }

// No type byte is written here, because ReadSignature compares these four bytes directly.
void TObjectWriter::WriteSignature() { Append(buffer_, ObjectSignature::Signature, 4); }

void TObjectWriter::WriteVersion(quint16 version) { AppendLittleEndian(buffer_, version); }
