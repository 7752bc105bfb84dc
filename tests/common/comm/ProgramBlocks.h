#pragma once
// Program blocks as the register keeps them, written out by hand for the tests that move
// programs over the line: the block number first (the register numbers its blocks down to
// 0 itself), then the record count, then the records.
#include <QByteArray>
#include <QList>
#include <QPair>

#include <initializer_list>

namespace ProgramBlocks {
inline QByteArray Bytes(std::initializer_list<int> bytes) {
  QByteArray out;
  for (int b : bytes) out += char(b);
  return out;
}

// The simulator's 3.02 memory allocation as it comes back with 2500 PLUs: the byte 2 in
// place of the record count, the ROM text as plain characters, then 4 price schedules, 30
// condiment tables, 20 chains, 50 coupons, 50 employees, 20 cashiers, 3 shifts, 24 time
// periods, 10 mix groups, projections on, 50 item transfers, 100 order tracks, 1000 journal
// lines, 200 recipes, 500 items, 100 credit tracks, 10 discount categories, no protected
// pre-poll, a logo and 50 special items.
inline QByteArray MemAlloc302With2500Plus() {
  return Bytes({0x00, 0x02, '0',  '3',  '.',  '0',  '2',  0x25, 0x00, 0x00, 0x04, 0x00, 0x30, 0x00,
                0x20, 0x00, 0x50, 0x00, 0x50, 0x00, 0x20, 0x03, 0x24, 0x10, 0x01, 0x50, 0x01, 0x00,
                0x10, 0x00, 0x02, 0x00, 0x05, 0x00, 0x01, 0x00, 0x00, 0x10, 0x00, 0x01, 0x00, 0x50});
}

// The tare table's one block of 50 records (8 characters, then the weight as five BCD digits
// and the sign nibble C): "CUP" 250, the second record as given, 48 blank weights of 0.
inline QByteArray TareBlock(const QByteArray& second) {
  QByteArray block = QByteArray("\x00\x32", 2) + QByteArray("CUP     \x00\x25\x0C", 11) + second;
  for (int i = 3; i <= 50; ++i) block += QByteArray("        \x00\x00\x0C", 11);
  return block;
}

// Product mix groups: 12 characters, the pieces a unit (five BCD digits and the sign
// nibble), 4 characters of unit.
inline QByteArray Coffee() { return QByteArray("COFFEE      \x00\x00\x1C" "CUP ", 19); }
inline QByteArray Tea(const QByteArray& pieces) { return QByteArray("TEA         ", 12) + pieces + QByteArray("POT ", 4); }

// The function keys' five blocks (70, 70, 70, 70 and 20 records of 27 bytes), every key of
// type 0 with no parameters but for the keys given, each with its whole record.
inline QList<QByteArray> FunctionKeyBlocks(const QList<QPair<int, QByteArray>>& keys, int firstNumber) {
  QList<QByteArray> blocks;
  for (int b = 0; b < 5; ++b) {
    const int count = b < 4 ? 70 : 20;
    QByteArray block = Bytes({firstNumber - b, count}) + QByteArray(count * 27, '\0');
    for (const auto& [key, record] : keys)
      if (key / 70 == b) block.replace(2 + 27 * (key % 70), 27, record);
    blocks << block;
  }
  return blocks;
}

// Time activation: one block of 15 records of 9 bytes, the first ones given, the rest zero.
inline QByteArray TimeActivateBlock(const QList<QByteArray>& first) {
  QByteArray block = Bytes({0x00, 0x0F});
  for (const QByteArray& record : first) block += record;
  return block + QByteArray(2 + 15 * 9 - block.size(), '\0');
}

// A PLU record of 50 bytes: the code (3 BCD bytes), shift type 1, 12 characters, the price
// (4 bytes of signed BCD cents), then Tax1 and Preset, Memo, no byte-22 flags, coupon 5,
// printer group 3, condiment table 12, piece count -5, sub group 7, link 654321, menu
// look-up 123, Deposit and -INV, gift 3, discount category 12 and the closing 0.
inline QByteArray PluRecord(const QByteArray& code, const char* name, const QByteArray& price) {
  return code + Bytes({0x01}) + QByteArray(name, 12) + price +
         Bytes({0x88, 0x01, 0x00, 0x05, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x12, 0x00, 0x5D, 0x00, 0x00, 0x00,
                0x00, 0x07, 0x00, 0x65, 0x43, 0x21, 0x00, 0x01, 0x23, 0x03, 0x03, 0x00, 0x12, 0x00});
}
// A function-key look-up record: the code 999000 + n (3 BCD bytes), a 0 byte, 12
// characters, manager control, type 0, seven keys (FF and 2 BCD bytes each: 12, 345, then
// five 0), 11 zero bytes.
inline QByteArray LookupRecord(const QByteArray& code, const char* name) {
  return code + Bytes({0x00}) + QByteArray(name, 12) +
         Bytes({0x01, 0x00, 0xFF, 0x00, 0x12, 0xFF, 0x03, 0x45, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00,
                0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00}) +
         QByteArray(11, '\0');
}
} // namespace ProgramBlocks
