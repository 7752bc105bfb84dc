#pragma once
// Register program 8, the messages, as a register holds them, written out by hand block
// by block (the data bytes, without block number and record count):
//   block 1  logo lines 24 x 8, tax descriptors 8 x 4, month names 3 x 12, system
//            descriptors 8 x 60 (740 bytes); "<" and ">" are the codes 0x0E and 0x0F
//   block 2  99 report descriptors of 12
//   3, 4, 5  error messages of 26: the text (digits as the bytes 0-9), 0xFF, spaces; 50, 50
//            and 35 of them (50 and 49 in blocks 3 and 4 on a 2.21 register)
//   block 6  12 approval messages of 35 (block 5 on 2.21)
//   block 7  the agreement message: 16 lines of 40 plain bytes (none on 2.21)
// Every text is one the system sends back byte for byte.
#include <QByteArray>
#include <QList>

namespace MessagesBlocks {
// The text and spaces up to the width.
inline QByteArray Padded(const QByteArray& text, int width) { return text.leftJustified(width, ' ', true); }

// Preamble 1 "THANK YOU", postamble 1 "<COME AGAIN>", the other six lines blank; taxes
// "STATE", "CITY", "VAT", "GST"; months "JAN" ... "DEC" with May as "MY"; system
// descriptors 1 "CASH", 10 "TOTAL", 60 "LAST", the others blank.
inline QByteArray Block1() {
  QByteArray data = Padded("THANK YOU", 24) + QByteArray(3 * 24, ' ') + Padded("\x0E" "COME AGAIN\x0F", 24) +
                    QByteArray(3 * 24, ' ');
  for (const char* tax : {"STATE", "CITY", "VAT", "GST"}) data += Padded(tax, 8);
  for (const char* month : {"JAN", "FEB", "MAR", "APR", "MY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"})
    data += Padded(month, 3);
  for (int n = 1; n <= 60; ++n) data += Padded(n == 1 ? "CASH" : n == 10 ? "TOTAL" : n == 60 ? "LAST" : "", 8);
  return data;
}

// Descriptor 1 "GROSS SALES", 2 "NET SALES", 99 "GRAND TOTAL", the others blank.
inline QByteArray Block2() {
  QByteArray data;
  for (int n = 1; n <= 99; ++n)
    data += Padded(n == 1 ? "GROSS SALES" : n == 2 ? "NET SALES" : n == 99 ? "GRAND TOTAL" : "", 12);
  return data;
}

// One error message record: the text, 0xFF, spaces.
inline QByteArray ErrRecord(const QByteArray& text) { return Padded(text + "\xFF", 26); }

// Error messages first..last: 1 "DRAWER OPEN", 51 "ERROR " and the byte 7 (a "7"), 99 and
// 135 "LAST ONE", the others empty.
inline QByteArray ErrBlock(int first, int last) {
  QByteArray data;
  for (int n = first; n <= last; ++n)
    data += ErrRecord(n == 1                ? QByteArray("DRAWER OPEN")
                      : n == 51             ? QByteArray("ERROR \x07", 7)
                      : n == 99 || n == 135 ? QByteArray("LAST ONE")
                                            : QByteArray());
  return data;
}

// Approval 1 "APPROVED", 12 "CALL FOR AUTH", the others blank.
inline QByteArray AprvlBlock() {
  QByteArray data;
  for (int n = 1; n <= 12; ++n) data += Padded(n == 1 ? "APPROVED" : n == 12 ? "CALL FOR AUTH" : "", 35);
  return data;
}

// Acceptance line 1 "I AGREE TO PAY <ABOVE> 100" as plain bytes, credit line 10
// "CARDHOLDER", bottom line "X______", the others blank.
inline QByteArray AgrmntBlock() {
  QByteArray data = Padded("I AGREE TO PAY <ABOVE> 100", 40) + QByteArray(13 * 40, ' ') + Padded("CARDHOLDER", 40) +
                    Padded("X______", 40);
  return data;
}

// The data of each block of a transfer, in order.
inline QList<QByteArray> Data(bool rom221 = false) {
  if (rom221) return {Block1(), Block2(), ErrBlock(1, 50), ErrBlock(51, 99), AprvlBlock()};
  return {Block1(), Block2(), ErrBlock(1, 50), ErrBlock(51, 100), ErrBlock(101, 135), AprvlBlock(), AgrmntBlock()};
}

// The blocks as the system sends them: number from 1, the count byte, the data.
inline QList<QByteArray> Sent(bool rom221 = false) {
  const QList<int> counts = rom221 ? QList<int>{1, 99, 50, 49, 12} : QList<int>{1, 99, 50, 50, 35, 12, 3};
  QList<QByteArray> blocks;
  const QList<QByteArray> data = Data(rom221);
  for (int i = 0; i < data.size(); ++i) blocks << QByteArray(1, char(i + 1)) + char(counts[i]) + data[i];
  return blocks;
}

// The blocks as the register holds them: numbered down to 0, then the count and the data.
inline QList<QByteArray> Held(bool rom221 = false) {
  QList<QByteArray> blocks = Sent(rom221);
  for (int i = 0; i < blocks.size(); ++i) blocks[i][0] = char(blocks.size() - 1 - i);
  return blocks;
}
} // namespace MessagesBlocks
