/*
 * Reaches the library handle behind a QSQLITE connection and checks that it may be used with the
 * library the engine links. Of reads the handle out of the driver. Usable also requires that the
 * driver's module resolves sqlite3_step to the same address, and caches the driver type once that
 * has been seen. RaiseLast turns the handle's last error into the engine's error.
 */
#include "platform/engine/SqliteHandle.h"

#if TB_ENGINE_DIRECT_READ

#include "platform/engine/SqlErrors.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>
#include <atomic>
#include <dlfcn.h>
#include <sqlite3.h>

namespace {
// A module found to share the library is remembered, as every keyset load asks.
bool DriverSharesTheLibrary(const QSqlDriver& driver) {
  // One cached driver type; relaxed ordering is enough, since a race only repeats the check.
  static std::atomic<const QMetaObject*> known{nullptr};
  const QMetaObject* type = driver.metaObject();
  if (known.load(std::memory_order_relaxed) == type) return true;
  Dl_info info{};
  // dladdr names the module file that holds the driver's metaobject; RTLD_NOLOAD only reopens a
  // module that is already loaded, and dlclose drops that extra reference again.
  if (!dladdr(type, &info) || !info.dli_fname) return false;
  void* module = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  if (!module) return false;
  // The same address means the driver and the engine call one copy of the library.
  const bool same = dlsym(module, "sqlite3_step") == reinterpret_cast<void*>(&sqlite3_step);
  dlclose(module);
  if (same) known.store(type, std::memory_order_relaxed);
  return same;
}
} // namespace

sqlite3* SqliteHandle::Of(const QSqlDatabase& db) {
  const QSqlDriver* driver = db.driver();
  if (!driver) return nullptr;
  const QVariant handle = driver->handle();
  // Any handle whose type name is not "sqlite3*" is refused before it is cast.
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(handle.constData());
}

sqlite3* SqliteHandle::Usable(const QSqlDatabase& db) {
  sqlite3* handle = Of(db);
  return handle && DriverSharesTheLibrary(*db.driver()) ? handle : nullptr;
}

void SqliteHandle::RaiseLast(sqlite3* handle, const QString& failure, const QString& context) {
  // The extended code lets SqlErrors tell constraint kinds apart, and the main file's name feeds
  // its disk-full check.
  const int code = sqlite3_extended_errcode(handle);
  SqlErrors::Raise(QSqlError(failure, QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                             QString::number(code)),
                   context, QString::fromUtf8(sqlite3_db_filename(handle, "main")));
}

#endif
