#pragma once
// A count of the memory allocation of a program's register, as far as it is known: in a
// session, what the register's logon read (the driver's table sizes); outside one, the
// Memory Allocation table of the program's machine, when it holds that machine's own
// (MemAllocOrigin). Nothing when neither is known.
#include <QString>
#include <optional>

class tEcrPrg;

namespace RegisterAllocation {
// The count of the field ("PLU", "Coupon", ...) of the memory allocation's table.
std::optional<qint64> Count(const tEcrPrg& program, const QString& field);
} // namespace RegisterAllocation
