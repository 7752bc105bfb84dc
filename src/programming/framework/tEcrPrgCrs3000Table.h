#pragma once
// A CRS 3000 program table whose class is its definition (PrgTableDef): every constant,
// the table definition and its declaration for the table check, the pre-fill (the
// decoding of zero blocks), the record codec and the numbering of received records come
// from the definition. A table class only names its definition, and overrides what its
// record does that a definition cannot say.
//
// A value its field cannot hold stops the send: the record's encoder raises EFieldEncode
// naming the table, the row and the field, and the block builder ends the send with it
// before a block leaves.
#include "crs3000/tEcrPrgCrs3000.h"
#include "programming/framework/PrgDisplayList.h"
#include "programming/framework/PrgRangeRule.h"
#include "programming/framework/PrgTableDef.h"

#include <QHash>

#include <optional>

class tEcrPrgCrs3000Table : public tEcrPrgCrs3000 {
  TB_OBJECT(tEcrPrgCrs3000Table)

public:
  explicit tEcrPrgCrs3000Table(TBlank blank) : tEcrPrgCrs3000(blank) {}

  virtual const PrgTableDef& Definition() const = 0;

  int GetPrgCode() const override;
  QString GetPrgName() const override;
  tEcrPrgCapSet GetPrgCapSet() const override;
  QString GetTableName() const override;
  int GetPrgRecSize() const override;
  int GetMaxRecsInBlk() const override;
  int GetFirstBlk() const override;
  int GetLastBlk() const override;
  int GetBlkOffset() const override;
  int GetBlkRestSize() const override;
  int GetInitRecs() const override;
  // The definition's heldRecords; nothing where it gives none.
  std::optional<qint64> HeldRecords() const override;
  // The definition's heldName, else the program's name.
  QString HeldRecordsName() const override;
  QString GetMaintFormClass() const override;
  QString GetDetailFormClass() const override;
  QString GetPrintFormClass() const override;
  const TClass* NextPrgClass() override;
  const EcrLayout* RecordLayout() const override;

  void DefineTable(TTable& table) override;
  std::optional<TTableDef> DescribeTable() const override;
  // The layout's fields, then the number of the record's place.
  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
  void EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) override;
  // The definition's count byte when it has one, else the base's record count.
  int CountByte(int records) const override;
  bool HasFixedSlots() const override;
  int SlotCount() const override;
  // The texts a grid shows and offers for a field in place of its values; none (empty) for
  // a field shown as it is stored.
  virtual PrgDisplayList FieldTexts(const QString& field) const;
  // The field's display label (its name matched without regard to case); empty where the
  // definition gives it none.
  QString FieldLabel(const QString& field) const;
  // The limits of fields narrower than their places in the record, where the record
  // cannot carry more (a key beyond the keyboard's places, a PLU code among the look-ups').
  // The record's widths are the limits of every field (see PrgFieldLimits); the send
  // refuses a row beyond either, and so does an import. None in the base.
  virtual QList<PrgRangeRule> FieldRules() const;
  // The windows' own limits beyond the record's: what a user may type (a job code of the
  // 20 the job table names, a coupon's month 1 to 12). A value beyond them that the
  // register sent, or the program's own export holds, is kept and goes back as it came.
  // None in the base.
  virtual QList<PrgRangeRule> TypingRules() const;
  // The decimals the windows take typed into number fields of the program's own that no
  // record carries (a local percent), by field name; a value stored with more is kept. None
  // in the base: such a field takes any.
  virtual QHash<QString, int> TypedDecimals() const;
  // Why the table's current row cannot go to the register where one field's limit hangs on
  // another field of the row ('Field "F": Max Value is 9999'); empty when it can. The send
  // and an import refuse such a row. None in the base.
  virtual QString RowRefusal(TTable& table) const;
  // The same for what a user may type in the windows, beyond RowRefusal. None in the base.
  virtual QString TypedRowRefusal(TTable& table) const;
  // Why an import refuses the current row beyond what the send refuses: a row no receive
  // would give the table (a PLU code that is no PLU's). None in the base.
  virtual QString ImportRowRefusal(TTable& table) const;
  // Every send's rules are read once a send (they may read the register's allocation).
  void WriteBlockFile(QFile& file, bool isNew) override;
  // The fields a grid shows after all the others, in this order; the others keep the
  // table's order. None by default.
  virtual QStringList GridLastFields() const { return {}; }
  const char* NumberField() const override;
  int FirstNumber() const override;

protected:
  // The register number of the received block's record at the index (BlkCount being the
  // block's ordinal in the file).
  qint64 ReceivedNumber(int recordIndex) const;
  // For a receive that replaces only the rows of the records it carries, the rest staying
  // as they are: the table's rows copied into the empty staging copy (from BeginReceive),
  // and the row a record is decoded into (as RowForRecord): the row of its number (the
  // row at its place for a table without numbers), or a new one where there is none.
  static void KeepRows(TTable& table, TTable& staged);
  void RowOfPlace(TTable& table, int recordIndex);
  // The error of a field of the current row, naming the table and the row.
  EFieldEncode InRow(TTable& table, const EFieldEncode& error) const;
  // A received record's BCD time (HHMM) and date (of the order) for the field of the current
  // row, as DecodeBcdTime and DecodeBcdDate read them. Bytes with a nibble above 9 are no
  // BCD time or date: they are read so all the same (12 3A as 12:40), the field cannot give
  // them back, and the receive says so for the table (NoteReceived), naming the row, the
  // field, the bytes and what they are read as.
  TDateTime ReceivedTime(TTable& table, const TEcrBlock& buffer, int offset, const QString& field);
  TDateTime ReceivedDate(TTable& table, const TEcrBlock& buffer, int offset, int order, const QString& field);
  // The register's rules (FieldRules, RowRefusal) on the current row, as every record
  // encoded is checked: EFieldEncode naming the table, the row and the field.
  void CheckRegisterRules(TTable& table) const;

private:
  // ", Number 3", or every field of the primary key of the row; empty for a table without.
  QString RowText(TTable& table) const;
  void NoteNoBcd(TTable& table, const QString& field, const TEcrBlock& buffer, int offset, int width,
                 const QString& what, const QString& readAs, const QString& sentAs);

  std::optional<QList<PrgRangeRule>> sendRules_; // FieldRules while a send writes its file
};
