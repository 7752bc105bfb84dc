#pragma once
// A result code the modem sends the host: "\r\nCONNECT 9600\r\n" in words (V1), "12\r" as a
// number (V0), nothing at all when quiet (Q1).
#include <QByteArray>
#include <QString>

class ModemSettings;

struct ModemResult {
  enum Code { Ok = 0, Connect = 1, NoCarrier = 3, Error = 4, NoDialtone = 6, Busy = 7, NoAnswer = 8 };

  Code code = Ok;
  int baud = 0; // Connect: the rate shown after the word; 0 shows none

  QString Text() const;
  // The numeric code: a CONNECT at a rate has a code of its own where one is defined.
  int Number() const;
  // The bytes for the host under these settings; empty when results are quiet.
  QByteArray Bytes(const ModemSettings& settings) const;
};
