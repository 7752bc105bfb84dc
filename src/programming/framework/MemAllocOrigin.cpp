#include "programming/framework/MemAllocOrigin.h"

#include "model/tEcr.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Exception.h"
#include "programming/framework/tEcrPrgCrs3000MemAlloc.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"
#include "store/streaming/StreamRegistry.h"

#include <QCryptographicHash>

namespace {
const QString kSection = QStringLiteral("MemAllocOrigin");

QString Key(const tEcrPrgCrs3000MemAlloc& program, const char* what) {
  return program.LocalTableName() + QLatin1Char(':') + QLatin1String(what);
}

// The name a refusal gives the program's machine.
QString MachineName(const QString& machineId) {
  return machineId.isEmpty() ? QStringLiteral("this register") : machineId;
}

// The class noted as the layout, or nullptr when the note names none this program knows.
const TClass* NotedLayout(const QString& name) {
  if (name.isEmpty()) return nullptr;
  try {
    const TClass& cls = ClassByName(name);
    return cls.InheritsFrom(tEcrPrgCrs3000MemAlloc::StaticClass()) ? &cls : nullptr;
  } catch (const Exception&) {
    return nullptr;
  }
}

QString RomOf(const tEcrPrgCrs3000MemAlloc& program) {
  const auto* driver = dynamic_cast<const tEcr*>(program.Owner());
  return driver ? driver->RomName() : QString();
}
} // namespace

namespace MemAllocOrigin {
QByteArray Digest(TTable& table) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (table.First(); !table.Eof(); table.Next()) {
    for (int i = 0; i < table.FieldCount(); ++i) {
      hash.addData(table.Fields(i).AsString().toUtf8());
      hash.addData(QByteArrayView("\x1F", 1));
    }
    hash.addData(QByteArrayView("\x1E", 1));
  }
  table.First();
  return hash.result().toHex();
}

void Note(const tEcrPrgCrs3000MemAlloc& program, const TClass& layout, TTable& table) {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  ini->WriteString(Key(program, "Machine"), program.MachineId());
  ini->WriteString(Key(program, "Layout"), layout.ClassName());
  ini->WriteString(Key(program, "Rows"), QString::fromLatin1(Digest(table)));
}

QString Refusal(const tEcrPrgCrs3000MemAlloc& program, TTable& table) {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  const QString machine = MachineName(program.MachineId());
  const QString set = QStringLiteral("Program ID \"%1\"").arg(program.GetProgramID());
  const QString rows = ini->ReadString(Key(program, "Rows"), QString());
  const TClass* layout = NotedLayout(ini->ReadString(Key(program, "Layout"), QString()));
  if (rows.isEmpty() || !layout || rows.toLatin1() != Digest(table))
    return QStringLiteral("Not sent: the memory allocation of %1 was not received from %2 or changed in its Memory "
                          "Allocation window. A memory allocation re-divides the register's memory, so a register "
                          "is sent only its own: receive it from the register (Save a Program), or change it for %2, "
                          "first.")
        .arg(set, machine);
  const QString noted = ini->ReadString(Key(program, "Machine"), QString());
  if (noted != program.MachineId())
    return QStringLiteral("Not sent: the memory allocation of %1 is the one received from or changed for %2, not for "
                          "%3. A memory allocation re-divides the register's memory, so a register is sent only its "
                          "own: receive %3's from its register (Save a Program), or change it for %3, first.")
        .arg(set, MachineName(noted), machine);
  if (tEcrPrgCrs3000MemAlloc::LayoutOf(*layout) != tEcrPrgCrs3000MemAlloc::LayoutOf(program.ClassType()))
    return QStringLiteral("Not sent: the memory allocation of %1 has the record of %2, and %3 (ROM %4) takes the "
                          "record of %5. Receive it from the register again.")
        .arg(set, FamilyText(*layout), machine, RomOf(program), FamilyText(program.ClassType()));
  return QString();
}

QString FamilyText(const TClass& layout) {
  switch (tEcrPrgCrs3000MemAlloc::LayoutOf(layout)) {
  case MemAllocLayout::OneByteCoupon: return QStringLiteral("ROMs 0.61 and 2.21 to 2.26");
  case MemAllocLayout::TwoByteCoupon: return QStringLiteral("ROMs 0.77 to 2.20");
  case MemAllocLayout::V302: return QStringLiteral("ROMs 3.02 to 3.05");
  case MemAllocLayout::V402: return QStringLiteral("ROMs 4.02 and 4.03");
  }
  return QString();
}
} // namespace MemAllocOrigin
