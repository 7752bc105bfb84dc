/*
 * Copies and counts program blocks with no local table behind them. A send copies every block of
 * the user's block file into the work file and records how many it wrote; a receive only reads the
 * work file through to count its blocks. CountBlocks is shared with the run's work-file report.
 */
#include "tCrsPollPrg.h"

#include "model/EInOutError.h"
#include "model/TBlockFileReader.h"
#include "model/TBlockFileWriter.h"

#include <QFile>

TB_DEFINE_CLASS(tCrsPollPrg, tEcrPrg)

qint32 CountBlocks(QFile& file) {
  TBlockFileReader reader(file);
  TEcrBlock buffer{};
  qint32 length = 0;
  // The body is empty on purpose: reading each block makes the reader raise on a damaged file, and
  // the count comes from BlocksRead.
  while (reader.Next(buffer, length)) {
  }
  return reader.BlocksRead();
}

void tCrsPollPrg::WriteBlockFile(QFile& file, bool) {
  QFile source(SourceFile);
  if (!source.exists()) throw EInOutError(QStringLiteral("Cannot open the block file %1: no such file").arg(SourceFile));
  TBlockFileReader reader(source);
  // Reopening with Truncate gives an empty work file even if the caller already had it open.
  if (file.isOpen()) file.close();
  if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
    throw EInOutError(QStringLiteral("Cannot create the work file %1: %2").arg(file.fileName(), file.errorString()));
  TBlockFileWriter writer = TBlockFileWriter::Rewrite(file);
  TEcrBlock buffer{};
  qint32 length = 0;
  Blocks = 0;
  while (reader.Next(buffer, length)) {
    if (length == 0) // it would end the send early
      throw EInOutError(QStringLiteral("Block %1 of the block file %2 is empty").arg(reader.BlocksRead()).arg(SourceFile));
    writer.Write(buffer, length);
    ++Blocks;
  }
  // Finish receives the number of blocks copied, e.g. 3 after three non-empty blocks.
  writer.Finish(Blocks);
}

void tCrsPollPrg::ReadBlockFile(QFile& file) { Blocks = CountBlocks(file); }

QString tCrsPollPrg::ReadBlockFileText() const { return QStringLiteral("Checking the Received Blocks "); }

void tCrsPollPrg::EncodeRecord(TTable&, TEcrBlock&, int, int&) {
  throw EInOutError(QStringLiteral("Program %1 is sent from a block file").arg(Code));
}
