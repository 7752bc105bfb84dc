#pragma once
// The characters a user types between the digits of a number: a point, a comma, and the
// regional decimal and thousands separators, whichever the user's region makes them.
#include <QChar>

bool WdgIsNumberSeparator(QChar c);
