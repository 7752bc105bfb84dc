/*
 * Sets up the groups fixture: a driver of the 3.02 class made on construction, programs looked up
 * by class on that driver, the switch and tax text written to the "Drommet" settings file, and
 * record bytes built by hand. The destructor writes the switch off and the tax text empty, so no
 * test passes its setting to the next.
 */
#include "GroupsFixture.h"

#include "model/EcrErrors.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"
#include "store/streaming/StreamRegistry.h"

GroupsFixture::GroupsFixture() { Use("tEcrCrs3000V0302"); }

GroupsFixture::~GroupsFixture() {
  Drommet(false);
  SetTax(QString());
}

void GroupsFixture::Use(const char* driverClass) { driver_ = tEcr::New(ClassByName(QString::fromLatin1(driverClass))); }

tEcrPrg& GroupsFixture::Prg(const char* cls) const {
  tEcrPrg* prg = driver_->FindPrgByClass(QString::fromLatin1(cls));
  // Throwing rather than returning null lets a test expect EAssertionFailed for a program the
  // driver lacks.
  if (!prg) throw EAssertionFailed(QString::fromLatin1(cls) + QStringLiteral(" is not in the driver"));
  return *prg;
}

void GroupsFixture::Drommet(bool on) { OpenSettingsFile(QStringLiteral("Drommet"))->WriteBoolean(QStringLiteral("Value"), on); }
void GroupsFixture::SetTax(const QString& text) { OpenSettingsFile(QStringLiteral("Drommet"))->WriteString(QStringLiteral("Tax"), text); }

QByteArray GroupsFixture::SubRecord(const char* name, const char* groups) {
  // The name is padded to 12 but never cut. fromHex skips the blanks, so "BURGERS" with "05 12 00"
  // gives 15 bytes.
  return QByteArray(name).leftJustified(12, ' ') + QByteArray::fromHex(groups);
}

QByteArray GroupsFixture::MajRecord(const char* name, quint8 flags) {
  // Name plus one flag byte gives 13 bytes, the size that Zeros(n, 13) fills.
  return QByteArray(name).leftJustified(12, ' ') + char(flags);
}

QVariantMap GroupsFixture::Major(int number, const QString& name, bool print) {
  return {{"Number", number}, {"Descriptor", name}, {"Time Period Print", print}};
}

QVariantList GroupsFixture::Column(const QList<QVariantMap>& rows, const char* field) {
  QVariantList values;
  for (const QVariantMap& row : rows) values << row.value(QLatin1String(field));
  return values;
}
