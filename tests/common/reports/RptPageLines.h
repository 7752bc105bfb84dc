#pragma once
// The texts of a printed page line by line, as a reader takes them in.
#include "reports/engine/RptPageModel.h"

#include <QList>
#include <QStringList>

// The texts of the elements whose names start with one of the prefixes: a line for each
// top, left to right.
QList<QStringList> RptPageLines(const RptPage& page, const QStringList& prefixes);
