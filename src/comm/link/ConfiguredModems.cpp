/*
 * Reads, checks, stores and removes the modem entries laid out in the header. Each call opens the
 * settings file afresh, so every lookup, including the duplicate check on save, sees what is on
 * disk at that moment. Saving checks through ModemSaveProblem first and then stores trimmed values
 * under the trimmed name.
 */
#include "comm/link/ConfiguredModems.h"

#include "platform/profile/ProfileFile.h"
#include "store/settings/SettingsFile.h"

namespace {
const QString kList = QStringLiteral("Modems");
const QString kInit = QStringLiteral("Init");
const QString kDialing = QStringLiteral("Dialing");
const QString kPrefix = QStringLiteral("Prefix");

QString SectionOf(const QString& name) { return QStringLiteral("Modem ") + name; }

// Missing keys read as empty. Any Dialing value other than Pulse, in any case and including a
// missing one, reads as Tone.
ModemConfig Read(const ProfileFile& file, const QString& name) {
  ModemConfig modem;
  modem.Name = name;
  modem.DevicePath = file.Read(kList, name).value_or(QString());
  const QString section = SectionOf(name);
  modem.InitString = file.Read(section, kInit).value_or(QString());
  const QString dialing = file.Read(section, kDialing).value_or(QString());
  modem.Dialing = dialing.compare(QLatin1String("Pulse"), Qt::CaseInsensitive) == 0 ? ModemDialing::Pulse : ModemDialing::Tone;
  modem.DialPrefix = file.Read(section, kPrefix).value_or(QString());
  return modem;
}
} // namespace

QList<ModemConfig> ConfiguredModems() {
  QList<ModemConfig> modems;
  // When an Exception comes partway through, the modems read before it stay in the list.
  try {
    const ProfileFile file(SettingsFilePath());
    for (const QString& name : file.Keys(kList)) modems << Read(file, name);
  } catch (const Exception&) {
    // An unreadable settings file configures no modem.
  }
  return modems;
}

QStringList ConfiguredModemNames() {
  QStringList names;
  for (const ModemConfig& modem : ConfiguredModems()) names << modem.Name;
  return names;
}

std::optional<ModemConfig> FindConfiguredModem(const QString& name) {
  for (const ModemConfig& modem : ConfiguredModems())
    if (modem.Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return modem;
  return std::nullopt;
}

QString ModemConfigProblem(const ModemConfig& modem) {
  const QString name = modem.Name.trimmed();
  if (name.isEmpty()) return QStringLiteral("A modem needs a name.");
  // These characters would break the key=value and [section] lines of the file, as in the header's
  // example.
  if (name.contains(QLatin1Char('=')) || name.contains(QLatin1Char(']')) || name.contains(QLatin1Char('\r')) ||
      name.contains(QLatin1Char('\n')) || name.startsWith(QLatin1Char('[')) || name.startsWith(QLatin1Char(';')))
    return QStringLiteral("The modem name \"%1\" cannot hold \"=\", \"]\" or a line break, nor start with \"[\" or \";\".").arg(name);
  if (name.contains(QLatin1String("Direct to COM")))
    return QStringLiteral("The modem name \"%1\" would be taken for a direct port.").arg(name);
  if (modem.DevicePath.trimmed().isEmpty()) return QStringLiteral("The modem \"%1\" needs a device.").arg(name);
  // Only the first character is checked, so any text starting with / passes.
  if (!modem.DevicePath.trimmed().startsWith(QLatin1Char('/')))
    return QStringLiteral("The device \"%1\" is no full path, such as /dev/ttyUSB0.").arg(modem.DevicePath.trimmed());
  // The prefix is checked trimmed, but the message shows it as given.
  if (!IsModemDialable(modem.DialPrefix.trimmed()))
    return QStringLiteral("The dial prefix \"%1\" holds characters a modem does not dial.").arg(modem.DialPrefix);
  // A line break in the device, init string or prefix would end the value early in the file.
  for (const QString& text : {modem.DevicePath, modem.InitString, modem.DialPrefix})
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
      return QStringLiteral("The settings of the modem \"%1\" cannot hold a line break.").arg(name);
  return QString();
}

QString ModemSaveProblem(const ModemConfig& modem, const QString& replacing) {
  if (QString problem = ModemConfigProblem(modem); !problem.isEmpty()) return problem;
  const std::optional<ModemConfig> existing = FindConfiguredModem(modem.Name.trimmed());
  // A new modem clashes with any modem of the same name. An edit clashes only with a modem other
  // than the one being replaced, so keeping the name or changing only its case passes.
  if (existing && (replacing.trimmed().isEmpty() || existing->Name.compare(replacing.trimmed(), Qt::CaseInsensitive) != 0))
    return QStringLiteral("A modem named \"%1\" exists already.").arg(existing->Name);
  return QString();
}

void SaveConfiguredModem(const ModemConfig& modem, const QString& oldName) {
  const QString name = modem.Name.trimmed();
  // With oldName empty the modem replaces itself, so saving under an existing name overwrites that
  // modem.
  const QString old = oldName.trimmed().isEmpty() ? name : oldName.trimmed();
  if (const QString problem = ModemSaveProblem(modem, old); !problem.isEmpty()) throw EModemConfig(problem);
  ProfileFile file(SettingsFilePath());
  // A rename removes the old entries first. A change of case alone keeps them and writes over the
  // same keys.
  if (old.compare(name, Qt::CaseInsensitive) != 0) RemoveConfiguredModem(old);
  file.Write(kList, name, modem.DevicePath.trimmed());
  const QString section = SectionOf(name);
  file.Write(section, kInit, modem.InitString.trimmed());
  file.Write(section, kDialing, modem.Dialing == ModemDialing::Pulse ? QStringLiteral("Pulse") : QStringLiteral("Tone"));
  file.Write(section, kPrefix, modem.DialPrefix.trimmed());
}

void RemoveConfiguredModem(const QString& name) {
  ProfileFile file(SettingsFilePath());
  const QString section = SectionOf(name.trimmed());
  // Every key of the modem's section is deleted first, then its line in the modem list.
  for (const QString& key : file.Keys(section)) file.DeleteKey(section, key);
  file.DeleteKey(kList, name.trimmed());
}
