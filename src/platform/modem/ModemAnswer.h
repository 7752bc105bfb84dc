#pragma once
// The answers of an AT modem, in words (V1) or as numbers (V0), and the reader that finds
// them in what the modem sends: lines ended by CR or LF. Empty lines, the modem's echo of
// our own commands (lines starting with "AT") and lines that are no result (informational
// lines such as "CARRIER 9600") are passed over.
#include <QByteArray>

enum class ModemAnswer { None, Ok, Connect, Ring, NoCarrier, Error, NoDialtone, Busy, NoAnswer };

// The result a line (without its line ends) stands for. Numbers: 0 OK, 1 CONNECT, 2 RING,
// 3 NO CARRIER, 4 ERROR, 6 NO DIALTONE, 7 BUSY, 8 NO ANSWER, 5 and from 9 on CONNECT at a
// rate.
ModemAnswer ParseModemAnswer(const QByteArray& line);

class ModemAnswerReader {
public:
  // Takes one byte; the result once a line that is one has ended, else None.
  ModemAnswer Add(char byte);
  // The last result line, as it came ("CONNECT 9600").
  const QByteArray& LastLine() const { return last_; }
  void Clear() { line_.clear(); }

private:
  QByteArray line_;
  QByteArray last_;
};
