#pragma once
// The register's memory allocation as a program table reads it at the moment of use: the
// count its owner, a CRS 3000 register driver, took from the logon before. A program
// without such an owner (one made on its own, or read from the machine list before a
// logon) reads 0.
#include <QString>
#include <optional>

class tEcrFnct;

namespace RegisterSizes {
int Count(const tEcrFnct& program, const char* field);
// The same, or nothing when the owner has had no logon to take the allocation from.
std::optional<int> Allocated(const tEcrFnct& program, const char* field);
} // namespace RegisterSizes
