#pragma once
// What the simulated register holds for the protocol tests, and what a transfer left in
// the data alias's tables.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ProtoBlocks {
// The texts of the test program (ProtoStandIns::tProtoPrg, code 20), three a block.
inline const QStringList kTexts{"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT", "GOLF"};
// A block of the test program: the block number (the register writes its own), the record
// count, then 10-byte records (2-byte BCD number from `first`, 8 characters).
QByteArray PrgBlock(int first, const QStringList& texts);
// The test program's three blocks of kTexts.
QList<QByteArray> PrgBlocks();
// Report blocks of the record count 1 and 6 + i bytes each: every one of its own length.
QList<QByteArray> Blocks(int count);
// The rows of a table of the data alias (AllPolls among them).
qint64 Count(const QString& table);
} // namespace ProtoBlocks
