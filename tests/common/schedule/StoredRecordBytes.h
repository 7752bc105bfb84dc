#pragma once
// The stored object of a record of an object file, read and written as bytes straight
// through SQL, to damage a record as a broken disk or a hand edit would.
#include <QByteArray>
#include <QString>

namespace StoredRecordBytes {
QByteArray Read(const QString& table, const QString& keyField, const QString& key);
void Write(const QString& table, const QString& keyField, const QString& key, const QByteArray& bytes);

// Cut short: the first half of its bytes is left. Bad bytes: eight bytes in the middle
// overwritten with 0xFF.
enum class TDamage { CutShort, BadBytes };
const char* DamageName(TDamage damage);
void Damage(const QString& table, const QString& keyField, const QString& key, TDamage damage);
} // namespace StoredRecordBytes
