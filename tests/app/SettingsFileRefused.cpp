/*
 * Moves the settings file into a temporary folder under a 250-character name and links the
 * settings path to it; the destructor removes the link and moves the file back.
 */
#include "SettingsFileRefused.h"

#include "store/settings/SettingsFile.h"

#include <QFile>
#include <stdexcept>

SettingsFileRefused::SettingsFileRefused()
    : target_(folder_.path() + QLatin1Char('/') + QString(250, QLatin1Char('s'))) {
  const QString path = SettingsFilePath();
  if (QFile::exists(path) && !QFile::rename(path, target_)) throw std::runtime_error("cannot move the settings file");
  // Made empty when no settings file existed, so the link has a target.
  if (!QFile::exists(target_)) {
    QFile made(target_);
    if (!made.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot make the settings file");
  }
  if (!QFile::link(target_, path)) throw std::runtime_error("cannot link the settings file");
}

SettingsFileRefused::~SettingsFileRefused() {
  const QString path = SettingsFilePath();
  QFile::remove(path);
  QFile::rename(target_, path);
}
