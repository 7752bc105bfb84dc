#pragma once
// The register's memory allocation as a program table reads it at the moment of use: the
// count its owner, a CRS 3000 register driver, took from the logon before. A program
// without such an owner (one made on its own, or read from the machine list before a
// logon) reads 0.
#include <QString>

class tEcrFnct;

namespace RegisterSizes {
int Count(const tEcrFnct& program, const char* field);
} // namespace RegisterSizes
