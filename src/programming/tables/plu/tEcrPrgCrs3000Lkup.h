#pragma once
// The look-ups: register keys that open a list of up to seven function keys, PLUs or one
// menu look-up. The register keeps look-up n as the PLU record numbered 999000 + n; they
// are never sent or received alone but as the part of the PLU transfer after the PLUs
// (the next table of the PLU chain). Locally they are numbered 0 to 999.
//
// A type byte the program does not know (3 and up) keeps the seven entries of record bytes
// 18-38 as they came: each entry's three bytes, high byte first, as one number of its
// choice field (0 to 16777215), sent back as those bytes.
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"

#include <optional>

class tEcrPrgCrs3000Lkup : public tEcrPrgCrs3000PLU {
  TB_OBJECT(tEcrPrgCrs3000Lkup)

public:
  explicit tEcrPrgCrs3000Lkup(TBlank blank) : tEcrPrgCrs3000PLU(blank) {}
  void Create(TObject* owner) override;

  // "Lookup Type" values.
  enum LookupType { FunctionKeys = 0, Plus = 1, MenuLookup = 2 };
  static constexpr int kChoices = 7;
  // "Function/Menu Code1" ... "Function/Menu Code7".
  static QString ChoiceField(int k);

  const PrgTableDef& Definition() const override;
  // "Lookup Type" shows as "FUNCTION", "PLU" and "MLU".
  PrgDisplayList FieldTexts(const QString& field) const override;
  // The look-up's own limits, not the PLUs': its number 0 to 999 (the register's 999000 to
  // 999999) and its choices what three bytes hold as any type (the row's type says more,
  // which RowRefusal checks): their bytes as they stand, and a PLU code's FF FF FF too.
  // The type is the record's byte: a type the register keeps, though no choice of the
  // windows, is held too, as the register holds such a row.
  QList<PrgRangeRule> FieldRules() const override;
  // A choice typed is at most a PLU code, 999999.
  QList<PrgRangeRule> TypingRules() const override;
  // A choice typed is what its place of the row's type holds: no number of the register's
  // bytes with a digit nibble above 9 (which RowRefusal holds).
  QString TypedRowRefusal(TTable& table) const override;
  // A choice the row's type sends that its place cannot hold, as the send refuses it.
  QString RowRefusal(TTable& table) const override;
  // Every look-up number the field holds (0 to 999) is one a receive keeps.
  QString ImportRowRefusal(TTable&) const override { return {}; }
  static constexpr qint64 kLastLookup = 999;
  // The most a choice of the type holds: 9999 for a function key or a menu look-up (two
  // bytes), 999999 for a PLU code (three), 16777215 for the three bytes of a type the
  // program does not know.
  static qint64 LargestChoice(int type);
  // What choice k of the type holds, one rule for every way a value comes in and for the
  // send: 0 to LargestChoice, and for the two-byte choices also the register's FF FF
  // (65535), which goes back as it came; for the BCD entries also the numbers of the
  // register's bytes with a digit nibble above 9 (OddBcdField), which go back as they came.
  static PrgRangeRule ChoiceRule(int k, int type);
  // The same without those bytes: what a user may type.
  static PrgRangeRule TypedChoiceRule(int k, int type);
  // The choices the type sends: seven function keys or PLUs, one menu look-up, the seven
  // entries' bytes of a type the program does not know.
  static int ChoicesSent(int type);
  // Continues the file the PLU part began.
  void WriteBlockFile(QFile& file, bool isNew) override;
  // The look-ups before this number went into the PLU part's free places: this send's own
  // part begins with it (nullopt: with the first look-up). Set by the PLU part of the
  // transfer; the send that follows uses it up.
  void SendFrom(std::optional<qint64> number) { sendFrom_ = number; }
  void EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) override;
  void EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) override;
  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;

protected:
  bool KeepsCode(qint64 code) const override;
  bool TellsCodeless() const override { return false; }
  // The first choice the row's type sends that the rule (ChoiceRule, TypedChoiceRule) of
  // its place does not hold, as "Field ...: Max Value is 9999"; empty when there is none.
  static QString ChoicesRefusal(TTable& table, PrgRangeRule (*rule)(int, int));
  // The rule's field's value of the row, when the rule holds it; any other stops the send,
  // naming the look-up and the field (OutOfRange).
  qint64 Checked(TTable& table, const PrgRangeRule& rule) const;
  // Why the rule's field's value of the row cannot go out ("Max Value is 9999"); empty
  // when it can.
  static QString OutOfRange(TTable& table, const PrgRangeRule& rule);
  // The PLU part's send made its checks; the look-ups add none.
  void BeginSend(TTable& table) override;

private:
  std::optional<qint64> sendFrom_;
};
