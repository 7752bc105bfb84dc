/*
 * Makes the poll header at random, sets its fields by name, writes it as the 36 data bytes, reads
 * it back and gives its table row. Data and Decode use the same offsets: byte 1 is the poll type,
 * 2 the area, 3 to 5 the BCD month, day and year, 6 and 7 the signed Z counter, 8 and 9 misc info
 * 1, 10 a raw byte, 11 misc info 3, and 12 to 35 the misc text. Byte 0 is written as zero and
 * never read.
 */
#include "crs-synth/SynthPollHeader.h"

#include "crs-synth/SynthBcd.h"
#include "crs-synth/SynthErrors.h"
#include "crs-synth/SynthRandom.h"
#include "crs-synth/SynthText.h"

namespace {
constexpr int kFfff = 65535;

// Text that is not an integer fails the toInt check and throws with the value that was given.
int InRange(const QString& field, const QString& value, int low, int high) {
  bool ok = false;
  const int n = value.toInt(&ok);
  if (!ok || n < low || n > high)
    throw SynthValueError(QStringLiteral("%1 takes %2 to %3, not \"%4\"").arg(field).arg(low).arg(high).arg(value));
  return n;
}

QString AreaText(int byte) {
  return byte >= 1 && byte <= 3 ? QStringLiteral("AREA %1").arg(byte) : QStringLiteral("UNDEF");
}
} // namespace

SynthPollHeader SynthPollHeader::Generate(SynthRandom& random) {
  SynthPollHeader header;
  // Each field is drawn within the range that Set accepts, so a generated header can also be set
  // by name.
  header.pollType = random.Below(2) ? QStringLiteral("X") : QStringLiteral("Z");
  header.areaByte = int(random.Below(5)); // 0 and 4 give "UNDEF"
  // Picks a year from 1990 to 2089 and then adds 0 to 364 days to 1 January.
  header.ecrDate = QDate(1990 + int(random.Below(100)), 1, 1).addDays(qint64(random.Below(365)));
  // One draw in 16 gives 65535; any other gives Below(1999) - 999, which lies from -999 to 999.
  header.zCounter = random.Below(16) == 0 ? 65535 : qint64(random.Below(1999)) - 999;
  header.miscInfo1 = int(random.Below(10000));
  header.miscInfo2 = int(random.Below(256));
  header.miscInfo3 = int(random.Below(100));
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (QChar& c : header.miscData1) c = QLatin1Char(alphabet[random.Below(sizeof alphabet - 1)]);
  // Replaces the values drawn above with the most each field holds.
  if (random.Largest()) { // FF FF in the two-byte numbers
    header.zCounter = header.miscInfo1 = kFfff;
    header.miscInfo2 = 255;
    header.miscInfo3 = 99;
  }
  return header;
}

void SynthPollHeader::Set(const QString& field, const QString& value) {
  if (field == QLatin1String("Poll Type")) {
    if (value.size() != 1) throw SynthValueError(QStringLiteral("Poll Type takes one character"));
    pollType = value;
  } else if (field == QLatin1String("Polled Area")) {
    areaByte = InRange(field, value, 0, 255);
  } else if (field == QLatin1String("Ecr Date")) {
    const QDate date = QDate::fromString(value, Qt::ISODate);
    if (!date.isValid() || date.year() < 1990 || date.year() > 2089)
      throw SynthValueError(QStringLiteral("Ecr Date takes a date from 1990-01-01 to 2089-12-31, not \"%1\"").arg(value));
    ecrDate = date;
  } else if (field == QLatin1String("Z Counter")) {
    // The exact text "65535" is checked before the range, because it lies outside -999 to 999.
    zCounter = value == QLatin1String("65535") ? kFfff : InRange(field, value, -999, 999);
  } else if (field == QLatin1String("Misc Info 1")) {
    miscInfo1 = value == QLatin1String("65535") ? kFfff : InRange(field, value, 0, 9999);
  } else if (field == QLatin1String("Misc Info 2")) {
    miscInfo2 = InRange(field, value, 0, 255);
  } else if (field == QLatin1String("Misc Info 3")) {
    miscInfo3 = InRange(field, value, 0, 99);
  } else if (field == QLatin1String("Misc Data 1")) {
    if (value.size() != 24) throw SynthValueError(QStringLiteral("Misc Data 1 takes 24 characters"));
    miscData1 = value;
  } else {
    throw SynthValueError(QStringLiteral("The poll header has no field \"%1\"").arg(field));
  }
}

// Must produce exactly kDataBytes bytes, in the order that Decode reads them.
QByteArray SynthPollHeader::Data() const {
  QByteArray data;
  data.append('\0'); // offset 4: not read
  data.append(SynthText::Encode(pollType, 1));
  data.append(char(areaByte));
  data.append(SynthBcd::Unsigned(ecrDate.month(), 1));
  data.append(SynthBcd::Unsigned(ecrDate.day(), 1));
  data.append(SynthBcd::Unsigned(ecrDate.year() % 100, 1));
  data.append(SynthBcd::Signed(zCounter, 2));
  data.append(SynthBcd::Unsigned(miscInfo1, 2));
  data.append(char(miscInfo2));
  data.append(SynthBcd::Unsigned(miscInfo3, 1));
  data.append(SynthText::Encode(miscData1, 24));
  return data;
}

SynthRow SynthPollHeader::Row() const {
  SynthRow row;
  row.Add(QStringLiteral("Ecr Date"), SynthValue::Text(ecrDate.toString(Qt::ISODate)));
  row.Add(QStringLiteral("Poll Type"), SynthValue::Text(pollType));
  // The row shows the area as text, so any byte other than 1, 2 or 3 shows as "UNDEF".
  row.Add(QStringLiteral("Polled Area"), SynthValue::Text(AreaText(areaByte)));
  row.Add(QStringLiteral("Z Counter"), SynthValue::Integer(zCounter));
  row.Add(QStringLiteral("Misc Info 1"), SynthValue::Integer(miscInfo1));
  row.Add(QStringLiteral("Misc Info 2"), SynthValue::Integer(miscInfo2));
  row.Add(QStringLiteral("Misc Info 3"), SynthValue::Integer(miscInfo3));
  row.Add(QStringLiteral("Misc Data 1"), SynthValue::Text(miscData1));
  return row;
}

SynthPollHeader SynthPollHeader::Decode(const QByteArray& data) {
  if (data.size() < kDataBytes) throw SynthFileError(QStringLiteral("The poll header holds %1 bytes").arg(data.size()));
  SynthPollHeader header;
  header.pollType = SynthText::Decode(data, 1, 1);
  header.areaByte = quint8(data[2]);
  // A two-digit year of 90 or more is taken as the 1900s and any lower year as the 2000s, so 95
  // gives 1995 and 05 gives 2005.
  const int year = int(SynthBcd::ReadUnsigned(data, 5, 1));
  header.ecrDate = QDate(year >= 90 ? 1900 + year : 2000 + year, int(SynthBcd::ReadUnsigned(data, 3, 1)),
                         int(SynthBcd::ReadUnsigned(data, 4, 1)));
  header.zCounter = SynthBcd::ReadSigned(data, 6, 2);
  header.miscInfo1 = int(SynthBcd::ReadUnsigned(data, 8, 2));
  header.miscInfo2 = quint8(data[10]);
  header.miscInfo3 = int(SynthBcd::ReadUnsigned(data, 11, 1));
  header.miscData1 = SynthText::Decode(data, 12, 24);
  return header;
}
