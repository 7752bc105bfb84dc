#pragma once
// The key column of an object file, read on its own in key order: every record is named,
// also one whose object cannot be read.
#include <QString>
#include <QStringList>

class TObjectFile;

QStringList ObjectFileKeys(const TObjectFile& file, const QString& keyField);
