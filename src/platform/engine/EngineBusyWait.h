#pragma once
// How a connection waits for a lock of the database engine that another connection holds:
// another program writing, or a shop's report tool or backup that holds the file for a
// moment. The engine asks again, a short spell of real time apart, until it has the lock,
// until the "EngineBusyTimeout" interval of the timing profile has passed (five seconds
// unless the profile names it; its scale leaves it), on the system's clock or in spells
// slept, whichever comes first, so that a clock that does not move makes no endless wait;
// or until a stop is asked of the program (SIGTERM). Then the statement fails with
// TableBusy. No events run meanwhile: the connection is in the middle
// of a statement.
//
// Some waits the engine never asks about: a write on a connection that is reading (a
// transaction begun without a write, or a statement of its not yet read to its end) fails
// at once where another connection writes. So a transaction that writes claims the write
// lock before it reads, and a read is finished before the next write.
class QSqlDatabase;

namespace EngineBusyWait {
// How long a lock held elsewhere is waited for, in milliseconds.
int LimitMs();
// Takes over the engine's waits of the open connection; false where the library's handle
// is out of reach (the SQL module's own wait of the same length stands then).
bool Install(const QSqlDatabase& db);
} // namespace EngineBusyWait
