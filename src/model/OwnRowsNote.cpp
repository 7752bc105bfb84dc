#include "model/OwnRowsNote.h"

#include "model/tEcrPrg.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

namespace {
const QString kSection = QStringLiteral("OwnRows");

QString FolderOf(const tEcrPrg& program) {
  return TSession::Default().Database(program.GetDataBaseName()).Folder();
}
} // namespace

namespace OwnRowsNote {
void Mark(const tEcrPrg& program) {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  const QString folder = FolderOf(program);
  if (!folder.isEmpty() && ini->ReadString(program.LocalTableName(), QString()) != folder)
    ini->WriteString(program.LocalTableName(), folder);
}

// Only a note of this table's own folder is dropped: opening a new table elsewhere (a
// report read into another data folder) writes nothing.
void Clear(const tEcrPrg& program) {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  const QString folder = FolderOf(program);
  if (!folder.isEmpty() && ini->ReadString(program.LocalTableName(), QString()) == folder)
    ini->WriteString(program.LocalTableName(), QString());
}

bool Marked(const tEcrPrg& program) {
  const QString folder = FolderOf(program);
  return !folder.isEmpty() && OpenSettingsFile(kSection)->ReadString(program.LocalTableName(), QString()) == folder;
}
} // namespace OwnRowsNote
