#pragma once
// What happens when a number is dialled: the call connects (and perhaps loses its carrier
// after so many bytes from the register), or it fails with one result, or no result comes
// at all. A failure or a drop may be limited to the first K calls to the number, after
// which calls connect normally.
//
//   connect  busy  no-answer  no-carrier  no-dialtone  error  silent
//   busy*2              busy for the first two calls, then connect
//   connect-drop:300    the carrier drops after 300 bytes from the register, every call
//   connect-drop:300*1  the same for the first call only
#include <QString>

struct ModemOutcome {
  enum Kind { Connect, Busy, NoAnswer, NoCarrier, NoDialtone, Error, Silent };

  Kind kind = Connect;
  qint64 dropAfter = -1; // Connect: bytes from the register before the carrier drops; -1 never
  int firstCalls = 0;    // > 0: only the first firstCalls calls to the number, then connect

  // Throws ModemSimError naming the text and what is wrong with it.
  static ModemOutcome Parse(const QString& text);
  // What the n-th call to the number (counted from 1) meets, without a count.
  ModemOutcome ForCall(int n) const;
  // The text Parse takes back.
  QString Text() const;
  static QString KindName(Kind kind);
};
