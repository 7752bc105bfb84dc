#pragma once
// The line a program prints when it is started on a data folder another program works, as
// the tests of the programs match it: a pattern of the line's text (no anchors), naming the
// folder and the holder's program and process, with any account and start time.
#include <QString>

QString FolderInUsePattern(const QString& folder, const QString& program, qint64 pid);
