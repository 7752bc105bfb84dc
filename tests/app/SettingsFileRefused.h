#pragma once
// While it lives, the settings file refuses every write as a file the system will not let
// be replaced: the settings path is a link to a file of the same content whose name is as
// long as a name may be, so that no file can be made beside it to take its place. It reads
// as before. At its end the file is back in place, with what it held.
#include <QString>
#include <QTemporaryDir>

class SettingsFileRefused {
public:
  SettingsFileRefused();
  ~SettingsFileRefused();
  SettingsFileRefused(const SettingsFileRefused&) = delete;
  SettingsFileRefused& operator=(const SettingsFileRefused&) = delete;

private:
  QTemporaryDir folder_;
  QString target_;
};
