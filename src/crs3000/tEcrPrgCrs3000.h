#pragma once
// The base of every programmable table of the CRS 3000. A table class states only its
// constants (code, name, record size, records per block, block range, table, forms, next
// table of its chain) and its record codec; this base turns the local table into the
// register's transfer blocks and back.
//
// Send block (BlkLen bytes): byte 0 the block number (1 for the first block of a file),
// byte 1 the records it holds (0 when 256 or more; CountByte), then GetBlkOffset bytes
// that are not this table's, then the records. A table sends from its first block on;
// the blocks of a chain's file before that are written back as they are (the skip step).
// Rows past the table's last block are refused, as are rows past block 255, before
// anything is sent. A table of fixed slots sends every record of its blocks, a slot
// without a row as zero bytes. Received block: the link frame (DLE STX, block
// number, record count, data, DLE ETX, two CRC bytes); this table's records start at
// 4 + GetBlkOffset and GetBlkRestSize bytes of the data belong to other tables.
//
// Texts use the register's character codes: bytes 0x00..0x09 are the digits '0'..'9',
// 0x0E is '<' and 0x0F '>'; terminated texts end at a 0xFF byte.
#include "crs3000/tEcrPrgCrs.h"

class TField;

class tEcrPrgCrs3000 : public tEcrPrgCrs {
  TB_OBJECT(tEcrPrgCrs3000)

public:
  explicit tEcrPrgCrs3000(TBlank blank) : tEcrPrgCrs(blank) {}
  // Clears ChainContinue.
  void Create(TObject* owner) override;

  // The block counter at which EncodeBlock last began filling a block.
  qint32 LastFillBlk = 0;
  // The next EncodeBlock continues a transfer that an earlier table of the chain began:
  // when that table's last block has room, this table's first records fill it (its count
  // byte then counts them all); otherwise the block is written back as it is and this
  // table's records begin in the next block. Cleared by the EncodeBlock that decides.
  bool ChainContinue = false;
  // The length of the last block EncodeBlock built before the table ran out of rows.
  qint32 PartBlkLen = 0;

  // Texts ended by a 0xFF byte (the whole field when it holds none).
  virtual QString DecodeTermText(const TEcrBlock& buffer, int offset, int length);
  // Blank-padded; the 0xFF terminator goes right after a text shorter than the field, and
  // a text that fills the field has none: no byte past the field is written.
  virtual void EncodeTermText(TEcrBlock& buffer, int offset, int length, const QString& text);

  // The length less the 8 frame bytes, then the base check.
  int CountRecords(int length, int recordSize, int maxRecords) override;
  // Exactly length characters, mapped by the register's codes (zero bytes read as '0').
  QString DecodeText(const TEcrBlock& buffer, int offset, int length) override;
  // Blank-padded; '<' and '>' stored as their codes, everything else as it is.
  void EncodeText(TEcrBlock& buffer, int offset, int length, const QString& text) override;
  // Raises EEncodeAborted ("Got Exception <error> Converting Data for record: <row>,
  // Aborting", the row being the table's) when a record cannot be encoded or a block
  // number passes 255, and when the table has more rows than its blocks hold.
  void EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) override;
  // The record-count byte of a block of that many records: the count, 0 from 256 on. A
  // table whose register wants a fixed value there answers that value.
  virtual int CountByte(int records) const;
  // True for a table laid out in fixed slots: records a block × (last − first block + 1)
  // records, always all sent. False in the base.
  virtual bool HasFixedSlots() const;
  // The records the register keeps for a table of fixed slots: those of its blocks, or
  // fewer where its last block is only partly the table's.
  virtual int SlotCount() const;
  // The field holding a row's register number, for a table whose rows sit at their
  // numbers' places (the number being the record's place, counted from 1 at the first
  // block). A send then writes each row at its place, a place without a row as zero
  // bytes, so that no record moves; a number below 1 or given twice, or past the last
  // block, stops the send. nullptr (the base): rows go out one after the other.
  virtual const char* NumberField() const;
  // The number of the table's first record (1, or 0 where the register counts from 0).
  virtual int FirstNumber() const;
  // The most records of the table that the register takes: its fixed slots, else its
  // blocks up to the last one a block number can count.
  qint64 RecordRoom() const;
  void DecodeBlock(TTable& table, const TEcrBlock& buffer) override;
  // The row the block's record at the index is decoded into, ready to be written: a new
  // one in the base.
  virtual void RowForRecord(TTable& table, int recordIndex);
  void PreFillTable(TTable& table) override;
  // Hand the file to the driver's program of class NextPrgClass, when there is one.
  void AfterWriteBlockFile(QFile& file) override;
  void AfterReadBlockFile(QFile& file) override;

protected:
  // The driver's program of class NextPrgClass, or nullptr.
  tEcrPrg* NextProgram();
  // A place of the register that no row holds (a slot, or a number the rows skip), the
  // record at the index of its block: zero bytes in the base.
  virtual void EncodeGap(TEcrBlock& buffer, int recordIndex, int position);
  // True when the received block (BlkCount) lies in this table's block range. A block
  // with data past the last block of the table that ends its transfer (no later table of
  // the chain takes it: none is named, or the driver holds none of that class) raises
  // ERecMismatch ("Block Count Mismatch, got: n  expecting: last"): the register sent
  // more than the program keeps, and the receive is refused rather than lose it without
  // a word.
  bool TakesBlock();

private:
  // Encodes rows at blockLength into a block that holds `held` records already, until it
  // is full or the rows end; with slots, until it is full, missing rows as zero bytes.
  void EncodeRecords(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table, int held, bool slots);
  void CheckRoom(TTable& table);
  // The table's records in the blocks before the one after blockCount.
  qint64 PlacesBefore(int blockCount) const;
  // True when the current row's number lies past the place; raises for one before it.
  static bool RowIsLater(const TField& number, qint64 place);
  EEncodeAborted EncodeFailure(const std::exception& error, TTable& table, int blockCount, int index);
};
