#pragma once
// Register program 1, the system options, as a register of each ROM family keeps it and as
// the system sends it back, written out by hand part by part (head 17 bytes, transaction
// control 16, print control 15, tax control 15, miscellaneous control 150; the 2.21 record
// ends after tax control). The register holds a few bits and bytes that no field of the
// system covers; those go back as zero. A block is the block number (the register numbers
// its blocks itself), the record count (5 for the whole record, 1 for the 2.21 record),
// then the record.
#include <QByteArray>

namespace SystemOptionsBlocks {
enum class Family { Base, F221, F304, F402 };

inline QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

// Register 07 of 01..24, 3 retries, master 01, backup 02, two decimals, "USD", byte 10
// 85 (error tone, Z if open orders, reset drawer assignment), a screen saver of 120 s,
// byte 13 0F (after X, after Z, and the 4.02 drawer flags after Z1 and Z2), the unused
// byte 14 55, tracking lanes 1 and 2.
inline QByteArray HeadHeld() { return Hex("07 01 24 03 01 02 02 55 53 44 85 01 20 0F 55 01 02"); }
inline QByteArray HeadSent(Family f) {
  return f == Family::F402 ? Hex("07 01 24 03 01 02 02 55 53 44 85 01 20 0F 00 01 02")
                           : Hex("07 01 24 03 01 02 02 55 53 44 85 01 20 03 00 01 02");
}

// Cash in drawer limit 1234.56 at bytes 1..4, open drawer time 30, default destination 2.
// Before 4.02: reset order number 1234 at bytes 11..12, byte 14 07 (rear display in
// training, edit after authorization, and the NRGT bit only 3.04 knows). On 4.02: the flag
// bytes 11 and 12, reset order number 1237 at bytes 13..14 (its last byte has bit 1 set,
// the earlier place of "edit after authorization"). Unused: byte 0 bit 7, byte 6 bit 3,
// byte 13 (11 on 4.02) bit 6, byte 15.
inline QByteArray TrnsHeld(Family f) {
  return f == Family::F402 ? Hex("AB 01 23 45 6C 30 0D 03 02 3F 21 7F 3F 12 37 99")
                           : Hex("AB 01 23 45 6C 30 0D 03 02 3F 21 12 34 7F 07 99");
}
inline QByteArray TrnsSent(Family f) {
  switch (f) {
  case Family::F402: return Hex("2B 01 23 45 6C 30 05 03 02 3F 21 3F 3F 12 37 00");
  case Family::F304: return Hex("2B 01 23 45 6C 30 05 03 02 3F 21 12 34 3F 07 00");
  default: return Hex("2B 01 23 45 6C 30 05 03 02 3F 21 12 34 3F 03 00");
  }
}

// Major groups 1, 8, 9 and 20 (bytes 3..5: 81 01 08, with bit 4 of byte 5 unused), byte 9
// 3F (split receipt is bit 0 before 4.02, bit 2 on 4.02), byte 10 07 (4.02 only), 12 KP
// line feeds at byte 14; byte 12 unused.
inline QByteArray PrntHeld() { return Hex("3F FF A5 81 01 18 0F 3F 21 3F 07 00 44 00 12"); }
inline QByteArray PrntSent(Family f) {
  return f == Family::F402 ? Hex("3F FF A5 81 01 08 0F 3F 21 3F 07 00 00 00 12")
                           : Hex("3F FF A5 81 01 08 0F 3F 21 01 00 00 00 00 12");
}

// The four tax flags and, on 4.02, bit 4 for taxed by rates 1 and 2; byte 4 bit 1 is no
// field; tax rounding factor 25.
inline QByteArray TaxHeld() { return Hex("1F 00 00 00 02 00 00 00 00 00 00 00 00 00 25"); }
inline QByteArray TaxSent(Family f) {
  return f == Family::F402 ? Hex("1F 00 00 00 00 00 00 00 00 00 00 00 00 00 25")
                           : Hex("0F 00 00 00 00 00 00 00 00 00 00 00 00 00 25");
}

// Auto interrupt open 120, training cashier 7, tax sales halo 250.00 (00 25 00 0C), byte 8
// 0F: the three flags of the 3.02 and 3.03 registers and coded output in EJ of 3.04; the
// last byte EE is no field.
inline QByteArray MiscHeld() { return Hex("01 20 00 07 00 25 00 0C 0F") + QByteArray(140, '\0') + Hex("EE"); }
// The flags byte as the part sends it: 07 under a 3.02 or 3.03 driver, 0F from the 3.04
// part, 00 from the base part under any other driver.
inline QByteArray MiscSent(int flags) {
  return Hex("01 20 00 07 00 25 00 0C") + char(flags) + QByteArray(141, '\0');
}

inline QByteArray Body(const QByteArray& record) {
  return QByteArray(1, '\0') + char(record.size() == 63 ? 1 : 5) + record;
}

// The block a register of the family holds.
inline QByteArray Held(Family f) {
  const QByteArray record = HeadHeld() + TrnsHeld(f) + PrntHeld() + TaxHeld();
  return Body(f == Family::F221 ? record : record + MiscHeld());
}

// The block the system sends back for it, numbered 0 as every last block on the line.
inline QByteArray Sent(Family f, int miscFlags) {
  const QByteArray record = HeadSent(f) + TrnsSent(f) + PrntSent(f) + TaxSent(f);
  return Body(f == Family::F221 ? record : record + MiscSent(miscFlags));
}
} // namespace SystemOptionsBlocks
