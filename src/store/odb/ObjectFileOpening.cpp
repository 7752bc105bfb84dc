#include "store/odb/ObjectFileOpening.h"

#include "platform/engine/EDBEngineError.h"
#include "store/odb/TObjectFile.h"

#include <exception>

void OpenObjectFile(TObjectFile& file, TMissingTableRule rule) {
  std::exception_ptr openError;
  bool missing = false;
  try {
    file.Open();
    return;
  } catch (const EDBEngineError& e) {
    if (rule == TMissingTableRule::MissingCodesOnly && !e.IsMissing()) throw;
    openError = std::current_exception();
    missing = e.IsMissing();
  }
  try {
    file.CreateFile();
  } catch (const EDBEngineError&) {
    // A table that is not there and cannot be made (a full disk): the make's error says
    // why. Otherwise the table is there after all, and the open's own error is the one.
    if (missing) throw;
    std::rethrow_exception(openError);
  }
  file.Open();
}
