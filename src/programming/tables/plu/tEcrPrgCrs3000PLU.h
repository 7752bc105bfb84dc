#pragma once
// Register program 11, the PLUs: one 50-byte record for each item, kept locally by its
// "Memory Number", the record's place in the register's PLU memory. The register keeps
// its look-ups in the same memory (codes 999000 and up); the Lookups program, next in
// the chain, keeps those, and a send puts them after the PLUs, filling the last PLU
// block first. Where they would not all fit after the last PLU, in the register's memory
// (when its memory allocation is known) or in the blocks of one transfer (a register may
// keep look-ups among its PLUs), the first of them go into the places below the last PLU
// that no PLU holds, as many as must (PluAllocation::LookupsInGaps).
//
// A send refuses to start while a PLU Replace send is due for the machine
// (PluReplaceState), and when the PLUs and look-ups together need more blocks than a
// block number can count. While a sale list is active, its sale price goes to the
// register in place of the PLU's own price; the local row keeps its price.
#include "programming/framework/tEcrPrgCrs3000Table.h"
#include "programming/tables/plu/PluAllocation.h"

#include <QByteArray>

#include <memory>

class PluSalePrices;

// The PLU send that a renumbering made impossible until the PLU Replace send is done.
TB_EXCEPTION(EPluReplaceDue, EEncodeAborted)
// A received PLU or look-up that the table refused (its code or number came twice).
TB_EXCEPTION(EPluAdd, Exception)

class tEcrPrgCrs3000PLU : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000PLU)

public:
  explicit tEcrPrgCrs3000PLU(TBlank blank);
  ~tEcrPrgCrs3000PLU() override;

  static constexpr qint64 kLastPluCode = 998999;
  static constexpr qint64 kFirstLookupCode = 999000;
  static constexpr int kCodeWidth = 3; // the record's code: six BCD digits
  static constexpr int kRecordSize = 50;
  static constexpr int kRecordsInBlock = 40;
  static constexpr int kMostBlocks = 255;
  // The largest price the record's price field carries (seven digits and the sign), in
  // cents; a sale price is held to it too.
  static constexpr qint64 kLargestPriceCents = 9999999;

  const PrgTableDef& Definition() const override;
  // The PLUs, their replace and the look-ups keep one Program ID.
  QString ProgramIdGroup() const override;
  // The definition of program 11, which PLU Replace shares but for its constants.
  static const PrgTableDef& PluDefinition();
  // "PLU" and the code's digits, at least five of them, cut to eight characters:
  // 1 gives PLU00001, 123456 gives PLU12345.
  static QString DefaultPluDescriptor(qint64 code);

  // "PluCode" up to 998999: the codes above are the look-ups'. A receive keeps no record
  // whose code bytes hold a digit nibble above 9, but a table may hold such a code from
  // before: it is held as it came (OddBcdField) and goes back so.
  QList<PrgRangeRule> FieldRules() const override;
  // What a user may type: "Gift" 0 to 3, and a coupon 0 (none) or one of the coupons the
  // register's memory allocation holds, as its logon told or its machine's Memory
  // Allocation table says (RegisterAllocation; where neither is known, what the field's
  // place holds). A value beyond them that the register sent goes back as it is.
  QList<PrgRangeRule> TypingRules() const override;
  // An import refuses a row whose code is no PLU's (empty, 0, a look-up's, bytes with a
  // digit nibble above 9), as a receive skips such a record: a table imported is one a
  // receive could have given.
  QString ImportRowRefusal(TTable& table) const override;
  // So does a grid's code cell, for a code typed or emptied: the table keeps only what its
  // export imports back. A row that holds such a code from before keeps taking values.
  QString TypedRowRefusal(TTable& table) const override;
  // 'Field "PluCode" holds 0, which is no PLU code (the PLUs are 1 to 998999)', for what
  // the code holds ("0", "no value").
  static QString NoPluCode(const QString& held);

  void WriteBlockFile(QFile& file, bool isNew) override;
  // At the first block of a send: the send's checks and the sale prices of now.
  void EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) override;
  void EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) override;
  // Keeps the records whose code is this table's (KeepsCode); the others are skipped.
  // Records whose code bytes are no number at all (FF FF FF), and records of code 0 that
  // hold anything else (a name, a price), are neither a PLU, a look-up nor an empty place
  // (all 50 bytes 0): they are counted (TellsCodeless), and the receive says once how many.
  void DecodeBlock(TTable& table, const TEcrBlock& buffer) override;
  void BeginReceive(TTable& table, TTable& staged) override;
  // Says how many records held no code, then reads the chain's next table.
  void AfterReadBlockFile(QFile& file) override;

protected:
  // PLU codes 1 to 998999.
  virtual bool KeepsCode(qint64 code) const;
  // Whether this table's receive tells of the records that hold no code: the PLUs' does;
  // the look-ups read the same records after them and say nothing more.
  virtual bool TellsCodeless() const { return true; }
  // The checks and preparations of a send, before its first block: the replace check,
  // the room of the whole transfer, the register's own PLU memory and the sale prices.
  virtual void BeginSend(TTable& table);
  // Refuses the send while a PLU Replace send is due for the machine.
  virtual void CheckReplace();

  // A place below the last PLU that no PLU holds: the next of the look-ups this send puts
  // into such places, else zero bytes.
  void EncodeGap(TEcrBlock& buffer, int recordIndex, int position) override;

private:
  struct GapLookups;
  // The records of a receive that held no code: how many, and the first one's place and
  // bytes.
  struct Codeless {
    int count = 0;
    qint64 firstPlace = 0;
    QByteArray firstBytes;
  };
  // Whether the record (kRecordSize bytes) is one of those that hold no number.
  static bool HoldsNoNumber(const quint8* record);
  // Why the row's code is none this table keeps; empty when it is one.
  QString CodeRefusal(TTable& table) const;
  void CountCodeless(const TEcrBlock& buffer, int recordIndex);
  QString CodelessNote() const;
  void CheckTransferRoom(const PluAllocation::Counts& counts, qint64 places);
  void CheckAllocation(TTable& table, const PluAllocation::Room& room);
  void PlaceLookupsInGaps(qint64 count);
  std::unique_ptr<PluSalePrices> salePrices_;
  std::unique_ptr<GapLookups> gapLookups_;
  Codeless codeless_;
};
