/*
 * Builds machines holding a 3.02 driver whose programs all carry the machine's own Program ID, and
 * starts each test with the single PLU Replace key cleared. It also writes PLU rows, look-up rows
 * and 50-byte register records, and reads codes back out of sent blocks.
 */
#include "PluFixture.h"

#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"
#include "store/streaming/StreamRegistry.h"

namespace {
// The settings file lives as long as the test program: every test names its machines anew.
int machines = 0;
} // namespace

PluFixture::PluFixture() : machine(NewMachine(NextMachineId())) {
  // Clears the single settings key, which otherwise makes every machine's replace due and refuses
  // each PLU send.
  OpenSettingsFile(QStringLiteral("PLUReplace"))->WriteBoolean(QStringLiteral("MustSendReplace"), false);
}

// Counts up across the whole test program, so the first name is M1.
QString PluFixture::NextMachineId() { return QStringLiteral("M%1").arg(++machines); }

std::unique_ptr<tMachine> PluFixture::NewMachine(const QString& id, const char* romClass) {
  auto m = std::make_unique<tMachine>();
  m->MachineId = id;
  m->SetEcr(tEcr::New(ClassByName(QString::fromLatin1(romClass))));
  // Gives each program the machine's id, so its tables belong to this machine alone.
  for (int i = 1; i <= m->Ecr()->PrgCount(); ++i) m->Ecr()->Prg(i)->SetProgramID(id);
  return m;
}

tEcrPrg& PluFixture::Prg(const char* cls) const {
  tEcrPrg* prg = machine->Ecr()->FindPrgByClass(QString::fromLatin1(cls));
  if (!prg) throw std::runtime_error(std::string("the driver holds no ") + cls);
  return *prg;
}

QVariantMap PluFixture::PluRow(int memoryNumber, qint64 code, const char* descriptor) {
  return {{"Memory Number", memoryNumber}, {"PluCode", code}, {"Descriptor", QString::fromLatin1(descriptor)}};
}

QVariantMap PluFixture::LkupRow(int number, const char* descriptor) {
  return {{"PluCode", number}, {"Descriptor", QString::fromLatin1(descriptor)}, {"Lookup Type", 0}};
}

QByteArray PluFixture::PluRecord(qint64 code) {
  // Three BCD code bytes, a zero shift byte and "ITEM" padded to 12 characters, then zeros up to
  // 50 bytes.
  QByteArray record = Bcd(code, 3) + QByteArray(1, '\0') + QByteArray("ITEM        ");
  return record + QByteArray(50 - record.size(), '\0');
}

QList<qint64> PluFixture::Codes(const QByteArray& block) {
  QList<qint64> codes;
  // Skips the 2 head bytes and stops before a partial record. BCD 12 34 56 reads as hex "123456",
  // then base 10 gives 123456.
  for (qsizetype at = 2; at + 50 <= block.size(); at += 50) {
    const QByteArray hex = block.mid(at, 3).toHex();
    codes.append(hex.toLongLong(nullptr, 10));
  }
  return codes;
}
