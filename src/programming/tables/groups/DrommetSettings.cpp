/*
 * Reads and writes the two Drommet settings through a settings file opened afresh on every call,
 * in the section that SettingsKeys names for the switch.
 */
#include "programming/tables/groups/DrommetSettings.h"

#include "store/settings/SettingsFile.h"
#include "store/settings/SettingsKeys.h"
#include "store/settings/TUtRegIni.h"

namespace {
using SettingsKeys::Drommet::Value;
// The tax rate's key, in the same section as the switch.
const QString kTax = QStringLiteral("Tax");

std::unique_ptr<TUtRegIni> Section() { return OpenSettingsFile(QString::fromLatin1(Value.Section)); }
} // namespace

bool DrommetSettings::On() { return Section()->ReadBoolean(QString::fromLatin1(Value.Key), Value.Default); }
double DrommetSettings::Tax() { return Section()->ReadFloat(kTax, 0); }
void DrommetSettings::SetTax(double percent) { Section()->WriteFloat(kTax, percent); }
