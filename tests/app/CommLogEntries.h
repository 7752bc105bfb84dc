#pragma once
// The entries of the data folder's communication log, oldest first; none without a log.
#include <QStringList>

QStringList CommLogEntries();
