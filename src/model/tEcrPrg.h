#pragma once
// The base of one programmable table of a register (PLUs, function keys, tax tables and
// so on). A program object owns its local table in the program database ("ProgDatabase",
// named ProgramID + "." + TableName), checks, creates, opens and pre-fills it, and moves
// its rows to and from a block file: the file a program is prepared in for sending and
// the file a received program arrives in.
//
// A receive is all or nothing: the blocks are decoded into a staging copy, and the local
// tables of the whole chain (the first table and every table handed the same file through
// AfterReadBlockFile) are replaced together in one transaction only when every block of
// every table decoded and every table whose count is fixed (HeldRecords) came whole. A
// failed receive leaves every table and LastSvd as they were.
//
// A send refuses to start when a record of any table of the chain cannot be encoded:
// WriteBlockFile raises EEncodeAborted (with the message "Got Exception ... Aborting"),
// the chain stops and the file holds no block. Writing the file stamps nothing: LastSnt
// is stamped only when the register took the send (SendSucceeded).
//
// Forms are reached through the form registry (requests in EcrForms.h): the maintenance
// form (GetMaintFormClass, a PrgMaintRequest), the options form (GetOptsFormClass, a
// PrgOptsRequest) and the "Save Progress" window of a long receive (SaveProgressRequest),
// which is left out when no window library has registered one.
#include "model/tEcrFnct.h"
#include "model/tEcrPrgCaps.h"
#include "platform/engine/TableDef.h"
#include "platform/engine/TblScnRecords.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

class QFile;
class TProgramReceive;
class tEcrPrgMaint;

// A send that stopped because a record could not be encoded.
TB_EXCEPTION(EEncodeAborted, Exception)

class EcrLayout;

class tEcrPrg : public tEcrFnct {
  TB_OBJECT(tEcrPrg)

public:
  explicit tEcrPrg(TBlank);
  ~tEcrPrg() override;

  // Stamps (0 = never) and the table-set name; the setters store only a different value.
  TDateTime LastMod() const { return lastMod_; }
  void SetLastMod(TDateTime value);
  TDateTime LastSvd() const { return lastSvd_; }
  void SetLastSvd(TDateTime value);
  TDateTime LastSnt() const { return lastSnt_; }
  void SetLastSnt(TDateTime value);
  const QString& ProgramID() const { return programID_; }
  void SetProgramID(const QString& value);

  // The constants of a table class, with the base values.
  virtual int GetBlkRestSize() const;        // 0
  virtual int GetLastBlk() const;            // 32767
  virtual int GetFirstBlk() const;           // 1
  virtual int GetBlkOffset() const;          // 0
  virtual int GetInitRecs() const;           // 1
  virtual QString GetPrintFormClass() const; // none ("")
  virtual QString GetDetailFormClass() const;
  virtual QString GetMaintFormClass() const;
  virtual int GetMaxRecsInBlk() const;       // 1
  virtual QString GetOptsFormClass() const;  // kNoOptionsForm
  virtual QString GetProgramID() const;      // ProgramID, or "Default" when empty
  // Programs that are one transfer of the same tables keep one Program ID: they answer the
  // same name here, and the Program ID editor moves them together. "" (the base) for a
  // program whose Program ID is its own.
  virtual QString ProgramIdGroup() const;
  virtual tEcrPrgCapSet GetPrgCapSet() const;
  virtual int GetPrgCode() const;            // 0
  virtual QString GetPrgName() const;        // "Undefined"
  // Makes the program's table object (a plain cursor in the base).
  virtual void CreateTable();
  // The next table of a chained transfer, or nullptr.
  virtual const TClass* NextPrgClass();
  // The record layout of a class written as data (see EcrLayout), or nullptr; and the
  // variant of it this class's records use.
  virtual const EcrLayout* RecordLayout() const; // nullptr
  virtual int LayoutVariant() const;             // 0
  // The variant of one record, for a record whose own content says its layout (a key
  // type that says whether a text is present): from the record's bytes when decoding, from
  // the row's values (the layout's named columns, in order) when encoding. Both answer
  // LayoutVariant unless a class chooses per record.
  virtual int DecodeVariant(const TEcrBlock& buffer, int position) const;
  virtual int EncodeVariant(const QList<QVariant>& values) const;
  // True for a class that chooses the variant per record (false in the base).
  virtual bool VariantByRecord() const { return false; }
  // Encodes the table's current row into one register record at the position (by the
  // layout; a class without one overrides it).
  virtual void EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position);
  // Decodes one record into the table's current row (by the layout, when there is one).
  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
  // Packed BCD as every register object reads it, but a field whose bytes hold a digit
  // nibble above 9 reads as OddBcdField's number for them, and that number is written as
  // those bytes: what the register sent goes back as it came.
  qint64 DecodeBcd(const TEcrBlock& buffer, int offset, int length, bool isSigned) override;
  void EncodeBcd(TEcrBlock& buffer, int offset, int length, bool isSigned, qint64 value) override;
  // Builds the next outgoing block; a blockLength of 0 ends the send. Nothing in the base.
  virtual void EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table);
  // Stores the records of one received block (numbered BlkCount) into the table.
  virtual void DecodeBlock(TTable& table, const TEcrBlock& buffer);
  // Fills a new table with GetInitRecs blank records. Nothing in the base.
  virtual void PreFillTable(TTable& table);
  // The definitions the table is created from when it is missing (the layout's columns,
  // when there is one).
  virtual void DefineTable(TTable& table);
  // The structure declared to the table-definition library: the layout's columns, else none.
  virtual std::optional<TTableDef> DescribeTable() const;
  // True for a program whose declaration follows a setting: its table is checked again
  // each time it is opened, not only when the program first opens it. False in the base.
  virtual bool DeclarationVaries() const;
  // The table check; raises the library's message (arguments: [false, folder]).
  virtual void CheckTables(const TDefValues& arguments);
  // Writes the table into a block file (a new one, or appended to the last block of a
  // chain's file). Leaves the file open for the caller. When a new file's send fails in
  // any table of its chain, the file is left holding no block and the error passes on.
  virtual void WriteBlockFile(QFile& file, bool isNew);
  virtual void AfterWriteBlockFile(QFile& file);
  // Called by the protocol once the register has taken every block of a send of this
  // program (not for a send that failed or sent nothing): LastSnt := now for the program
  // and every further table of its chain, which went with it.
  virtual void SendSucceeded();
  // Reads a block file into the table (see the top of this file).
  virtual void ReadBlockFile(QFile& file);
  // What the last receive of the program said of the values it stored, for its progress
  // and log: a line a table of its chain (see NoteReceived). Empty after a receive that
  // had nothing to say, or failed.
  const QStringList& ReceiveNotes() const { return receiveNotes_; }
  // What the receive's progress line says ReadBlockFile does: "Saving Program to Database ".
  virtual QString ReadBlockFileText() const;
  // How many records the register holds of the table, where that is fixed: a receive that
  // brings fewer of them fails with ERecordsMissing ("Function Keys: 230 of the register's
  // 300 records were received: nothing is stored") once every block of the chain decoded
  // (a block that does not decode is the first failure), and no table of its chain changes.
  // Nothing in the base: the count is not checked.
  virtual std::optional<qint64> HeldRecords() const;
  // What that message calls the table: the program's name in the base.
  virtual QString HeldRecordsName() const;
  // Called as the program's part of a receive begins, with its table and the empty staging
  // copy that the blocks are decoded into and that then replaces the table's rows. Nothing
  // in the base; a program whose receive updates rows in place copies the rows in here.
  virtual void BeginReceive(TTable& table, TTable& staged);
  virtual void AfterReadBlockFile(QFile& file);
  // Opens the maintenance form ("Not Implemented" without one).
  virtual void Maintain();

  // The program's table, checked, created when missing, open and on its first row. It
  // belongs to the program.
  TTable& OpenTable();
  // Closes the table when the program has one.
  void CloseTable();
  // The options form, when the program has one; true when it closed with OK.
  bool MntPrgOpts();
  // The data source of the last Maintain, or nullptr.
  tEcrPrgMaint* MaintLink() const { return maint_.get(); }
  // The engine's name of the local table: GetProgramID + "." + GetTableName.
  QString LocalTableName() const;
  // The Machine Id of the machine whose driver holds the program; "" for none.
  QString MachineId() const;
  // The driver's program of NextPrgClass (the next table of a chained transfer), or nullptr.
  tEcrPrg* NextInChain();

  // Why the program may not go to its register now, in the words of the refusal; "" in the
  // base. A send asks it before anything goes out.
  virtual QString SendRefusal();
  // What the local table holds: no rows; only the rows a new table is made with (its
  // pre-fill: it was never received, imported or edited since); or rows of its own. A
  // missing table is made.
  enum class TableRows { None, Made, Own };
  TableRows HeldRows();

  QString GetDataBaseName() const override;

protected:
  // For a chain's AfterReadBlockFile: reads the same file into the next program as part
  // of this receive, so that all tables of the chain are replaced together.
  void ReadChained(tEcrPrg& next, QFile& file);
  // True while the program is read as part of a chain's receive.
  bool Joined() const { return joined_ != nullptr; }
  // While a receive decodes: notes a value the table stored that is not what the register
  // sent (a field whose bytes are no BCD date or time), for the receive to say once for
  // the table (ReceiveNotes). Nothing outside a receive.
  void NoteReceived(const QString& note);
  // While a receive decodes: the records of a block that DecodeBlock took into the table,
  // for the count HeldRecords asks for.
  void CountReceived(int records) { receivedRecords_ += records; }
  void SetTable(std::unique_ptr<TTable> table);
  TTable* Table() const { return table_.get(); }

private:
  void WriteBlocks(QFile& file, bool isNew);
  void ReadInto(TProgramReceive& receive, QFile& file);
  void FillNewTable(TTable& table);

  TDateTime lastMod_;
  TDateTime lastSvd_;
  TDateTime lastSnt_;
  QString programID_;
  std::unique_ptr<tEcrPrgMaint> maint_;
  std::unique_ptr<TTable> table_;
  TProgramReceive* joined_ = nullptr; // the chain's receive this program takes part in
  // The field numbers a send reads its records by, resolved for the table it opened.
  std::vector<int> sendFields_;
  const TTable* sendFieldsOf_ = nullptr;
  QVariantList sendValues_; // a record's values, kept so that the next record reuses them
  // The same for the records a receive decodes.
  std::vector<int> receiveFields_;
  const TTable* receiveFieldsOf_ = nullptr;
  qint64 receivedRecords_ = 0; // the records the receive under way decoded
  bool receiving_ = false;
  bool sending_ = false;
  QStringList receiveNotes_;
};
