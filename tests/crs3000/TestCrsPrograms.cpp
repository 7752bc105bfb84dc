/*
 * Implements the test program table: it is keyed uniquely on a long Number with a 48-character
 * Text. Each record is encoded as 2 BCD bytes of Number followed by 48 text bytes. On decoding,
 * the stored Number bytes are skipped and Number is rebuilt from the record's place in the
 * transfer. tTestCrsLookups keeps ChainContinue set both when created and before every block file
 * is written.
 */
#include "TestCrsPrograms.h"

#include "model/EConvertError.h"
#include "model/EcrErrors.h"
#include "platform/engine/TTable.h"

TB_DEFINE_CLASS(tTestCrsPrg, tEcrPrgCrs3000)
TB_DEFINE_CLASS(tTestCrsPrgB, tTestCrsPrg)
TB_DEFINE_CLASS(tTestCrsLookups, tTestCrsPrg)

std::optional<TTableDef> tTestCrsPrg::DescribeTable() const {
  TTableDef def{LocalTableName(), {}, {}};
  def.fields = {{QStringLiteral("Number"), TFieldType::Long}, {QStringLiteral("Text"), TFieldType::Alpha, 48}};
  def.indexes = {{QString(), {QStringLiteral("Number")}, true, true}};
  return def;
}

void tTestCrsPrg::EncodeRecord(TTable& table, TEcrBlock& buffer, int, int& position) {
  const QString text = table.FieldByName(QStringLiteral("Text")).AsString();
  // The throw comes before any byte is written, so the buffer and position stay unchanged.
  if (text == QLatin1String("FAIL")) throw ERangeError();
  EncodeBcd(buffer, position, 2, false, table.FieldByName(QStringLiteral("Number")).AsInteger());
  EncodeText(buffer, position + 2, 48, text);
  position += 50;
}

// Rows are numbered by their place in the transfer, as the register's tables are.
void tTestCrsPrg::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  // For example, with 40 records a block, first block 1 and BlkCount 3, record index 4 gives
  // (3-1)*40+4+1 = 85.
  table.FieldByName(QStringLiteral("Number")).SetAsInteger((BlkCount - GetFirstBlk()) * GetMaxRecsInBlk() + recordIndex + 1);
  const QString text = DecodeText(buffer, position + 2, 48);
  if (text.startsWith(QLatin1String("BAD"))) throw EConvertError(QStringLiteral("'BAD' is not a valid text"));
  table.FieldByName(QStringLiteral("Text")).SetAsString(text);
  position += 50;
}

void tTestCrsLookups::Create(TObject* owner) {
  tTestCrsPrg::Create(owner);
  ChainContinue = true;
}

void tTestCrsLookups::WriteBlockFile(QFile& file, bool isNew) {
  // It is set again here, so the base write sees it true even if it changed after Create.
  ChainContinue = true;
  tTestCrsPrg::WriteBlockFile(file, isNew);
}
