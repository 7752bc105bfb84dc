#include "model/OwnRowsNote.h"

#include "model/tEcrPrg.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

namespace {
const QString kSection = QStringLiteral("OwnRows");
} // namespace

namespace OwnRowsNote {
void Mark(const tEcrPrg& program) {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  if (!ini->ReadBoolean(program.LocalTableName(), false)) ini->WriteBoolean(program.LocalTableName(), true);
}

void Clear(const tEcrPrg& program) {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  if (ini->ReadBoolean(program.LocalTableName(), false)) ini->WriteBoolean(program.LocalTableName(), false);
}

bool Marked(const tEcrPrg& program) {
  return OpenSettingsFile(kSection)->ReadBoolean(program.LocalTableName(), false);
}
} // namespace OwnRowsNote
