#pragma once
// A program's table read through a cursor of its own, so that a form holding the
// program's table open is left alone (its position, handlers and edits).
#include <QtGlobal>
#include <memory>

class tEcrPrg;
class TTable;

namespace ProgramTableCursor {
// The open cursor, or nullptr when the program has no table yet.
std::unique_ptr<TTable> Open(const tEcrPrg& program);
// The rows of the program's table, 0 when it has none yet.
qint64 RowCount(const tEcrPrg& program);
} // namespace ProgramTableCursor
