#pragma once
// An object file's table read straight, in key order, for a caller that goes through the
// whole file: its key column alone (every record is named, also one whose object cannot be
// read), or every record's key with its stored object.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TObjectFile;

QStringList ObjectFileKeys(const TObjectFile& file, const QString& keyField);

// TObjectFile::ObjectOf rebuilds each record's object from its bytes.
struct TStoredRecord {
  QString key;
  QByteArray object;
};
QList<TStoredRecord> ObjectFileRecords(const TObjectFile& file, const QString& keyField);
