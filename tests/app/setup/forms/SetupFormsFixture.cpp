/*
 * Gives each setup window test a fresh start with no settings file and the setup forms registered,
 * and unregisters those forms when the test ends; Shoot saves a picture of a widget only when
 * TB_SHOT_DIR names a folder.
 */
#include "SetupFormsFixture.h"

#include "app/setup/ModemSetup.h"
#include "app/setup/SetupForms.h"
#include "app/setup/forms/SetupForms.h"
#include "platform/sys/FormRegistry.h"
#include "store/settings/SettingsFile.h"

#include <QFile>

SetupFormsFixture::SetupFormsFixture() {
  QFile::remove(SettingsFilePath());
  RegisterSetupForms();
}

SetupFormsFixture::~SetupFormsFixture() {
  FormRegistry::Unregister<PreferencesRequest>();
  FormRegistry::Unregister<CommSetupRequest>();
  FormRegistry::Unregister<AboutRequest>();
  FormRegistry::Unregister<ModemSetupRequest>();
}

void SetupFormsFixture::Shoot(QWidget& widget, const char* name) {
  const QByteArray folder = qgetenv("TB_SHOT_DIR");
  if (!folder.isEmpty()) widget.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name));
}
