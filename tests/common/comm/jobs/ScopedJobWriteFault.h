#pragma once
// One kind of write to a job file refused as a full disk refuses it, for the scope: every
// insert, update or delete of that kind on the table ("Pending" or "History", which must
// exist) fails with the database's text for a full disk.
#include <QString>

class ScopedJobWriteFault {
public:
  enum class Write { Insert, Update, Delete };
  ScopedJobWriteFault(const QString& table, Write write);
  ~ScopedJobWriteFault();
  ScopedJobWriteFault(const ScopedJobWriteFault&) = delete;
  ScopedJobWriteFault& operator=(const ScopedJobWriteFault&) = delete;
};
