#pragma once
// The listings of the program tables, by the print form class a program names
// (GetPrintFormClass). A table added later brings its listing here as one more entry.
#include "programming/framework/listings/PrgListingSpec.h"

#include <QString>
#include <QStringList>

// The listing of that form class, or nullptr.
const PrgListingSpec* PrgListingSpecOf(const QString& formClass);
// Every listing's form class, in the order they are listed.
QStringList PrgListingClassNames();
