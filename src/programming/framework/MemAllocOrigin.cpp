/*
 * Records in the settings file which machine and record layout a program's memory-allocation table
 * belongs to, and judges the table against that record. NoteReceived and NoteChanged store it
 * through Write. Refusal and Whose read it through Read, which compares the stored digest, machine
 * id and layout family with the program's current rows and class to pick one of the Noted kinds.
 * Each public call opens the settings section on its own, so the calls share state only through
 * the settings file. Digest walks the whole table and then returns it to its first row.
 */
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

// Keys are prefixed with the program's local table name, so each table keeps its own three entries
// within the one section; a table named X gives "X:Machine", "X:Layout" and "X:Rows".
QString Key(const tEcrPrgCrs3000MemAlloc& program, const char* what) {
  return program.LocalTableName() + QLatin1Char(':') + QLatin1String(what);
}

// The name a refusal gives the program's machine.
QString MachineName(const QString& machineId) {
  // An empty machine id reads as "this register", so a message never shows an empty name.
  return machineId.isEmpty() ? QStringLiteral("this register") : machineId;
}

// The class noted as the layout, or nullptr when the note names none this program knows.
const TClass* NotedLayout(const QString& name) {
  // An empty name means nothing was noted, so it is not looked up.
  if (name.isEmpty()) return nullptr;
  // An unknown name makes ClassByName throw, and the catch turns that into no layout. A class
  // outside the memory-allocation hierarchy also yields none, so either note reads as None.
  try {
    const TClass& cls = ClassByName(name);
    return cls.InheritsFrom(tEcrPrgCrs3000MemAlloc::StaticClass()) ? &cls : nullptr;
  } catch (const Exception&) {
    return nullptr;
  }
}

QString RomOf(const tEcrPrgCrs3000MemAlloc& program) {
  // The ROM name comes only from an owner that is a tEcr; any other owner gives an empty ROM in
  // the messages.
  const auto* driver = dynamic_cast<const tEcr*>(program.Owner());
  return driver ? driver->RomName() : QString();
}

QString SetOf(const tEcrPrgCrs3000MemAlloc& program) {
  return QStringLiteral("Program ID \"%1\"").arg(program.GetProgramID());
}

// What the settings say of the table, against its rows and the program.
struct Noted {
  enum Kind {
    None,         // nothing (known) is noted: no register's
    Own,          // the program's machine's, in its ROM family
    Stale,        // the program's machine's, but changed since in another way
    OtherMachine, // another machine's (changed since or not)
    OtherFamily,  // the program's machine's, in another ROM family's layout
  };
  Kind kind = None;
  // Filled from the settings even when the kind stays None.
  QString machine;
  // Never null once the kind is other than None, because Read returns None when NotedLayout finds
  // no class.
  const TClass* layout = nullptr;
  bool current = false; // the rows are those noted
};

// The note against rows of the digest given.
Noted Read(const tEcrPrgCrs3000MemAlloc& program, const QByteArray& digest, const TUtRegIni& ini) {
  // The kind stays None when the rows digest is missing or the layout is unknown; the machine is
  // still read.
  Noted noted;
  const QString rows = ini.ReadString(Key(program, "Rows"), QString());
  noted.machine = ini.ReadString(Key(program, "Machine"), QString());
  noted.layout = NotedLayout(ini.ReadString(Key(program, "Layout"), QString()));
  if (rows.isEmpty() || !noted.layout) return noted;
  // The stored digest is hex text, so its Latin-1 bytes compare directly with the hex digest of
  // the rows.
  noted.current = rows.toLatin1() == digest;
  // The order of the checks matters: a different machine is tested before a different family, so
  // another machine's note in another family reads as OtherMachine. Only the program's own machine
  // and family reach Own or Stale, and current picks between them.
  if (noted.machine != program.MachineId()) noted.kind = Noted::OtherMachine;
  else if (tEcrPrgCrs3000MemAlloc::LayoutOf(*noted.layout) != tEcrPrgCrs3000MemAlloc::LayoutOf(program.ClassType()))
    noted.kind = Noted::OtherFamily;
  else noted.kind = noted.current ? Noted::Own : Noted::Stale;
  return noted;
}

// All three entries are overwritten together, so a later Read never pairs one note's machine with
// another note's layout or digest.
void Write(const tEcrPrgCrs3000MemAlloc& program, TUtRegIni& ini, const QString& machine, const TClass& layout,
           const QByteArray& digest) {
  ini.WriteString(Key(program, "Machine"), machine);
  ini.WriteString(Key(program, "Layout"), layout.ClassName());
  ini.WriteString(Key(program, "Rows"), QString::fromLatin1(digest));
}
} // namespace

namespace MemAllocOrigin {
QByteArray Digest(TTable& table) {
  // SHA-1 is taken over each field's UTF-8 text in order, row by row.
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (table.First(); !table.Eof(); table.Next()) {
    for (int i = 0; i < table.FieldCount(); ++i) {
      hash.addData(table.Fields(i).AsString().toUtf8());
      // A separator byte after each field and another after each row keep boundaries in the
      // digest; the fields "ab","c" and "a","bc" hash differently.
      hash.addData(QByteArrayView("\x1F", 1));
    }
    hash.addData(QByteArrayView("\x1E", 1));
  }
  // The loop leaves the cursor at Eof, so it is moved back to the first row.
  table.First();
  // Hex text can be stored as a settings string and compared later by Read.
  return hash.result().toHex();
}

void NoteReceived(const tEcrPrgCrs3000MemAlloc& program, const TClass& layout, TTable& table) {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  // A receive always claims the table for the program's own machine with the layout given,
  // whatever was noted before.
  Write(program, *ini, program.MachineId(), layout, Digest(table));
}

void NoteChanged(const tEcrPrgCrs3000MemAlloc& program, TTable& table, const QByteArray& before) {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  // The note is read against the digest from before the edit, so current tells whether the rows as
  // they stood were the noted ones.
  const Noted noted = Read(program, before, *ini);
  switch (noted.kind) {
  // Machine and layout come from the note, not from the program, so the edited rows stay
  // attributed to that register.
  case Noted::OtherMachine:
  case Noted::OtherFamily:
    // Still that register's allocation, changed; one changed before in another way stays
    // no register's.
    if (noted.current) Write(program, *ini, noted.machine, *noted.layout, Digest(table));
    return;
  case Noted::None:
  case Noted::Own:
  // None and Stale tables are claimed as well, so one edit in the window makes the rows the
  // program's machine's.
  case Noted::Stale: Write(program, *ini, program.MachineId(), program.ClassType(), Digest(table)); return;
  }
}

QString Refusal(const tEcrPrgCrs3000MemAlloc& program, TTable& table) {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  // The rows are digested now, so any change since the last note makes an own note Stale and the
  // send is refused.
  const Noted noted = Read(program, Digest(table), *ini);
  const QString machine = MachineName(program.MachineId());
  const QString set = SetOf(program);
  switch (noted.kind) {
  // An empty string lets the send go ahead.
  case Noted::Own: return QString();
  case Noted::OtherMachine:
    return QStringLiteral("Not sent: the memory allocation of %1 is the one received from or changed for %2, not for "
                          "%3. A memory allocation re-divides the register's memory, so a register is sent only its "
                          "own: receive %3's from its register (Save a Program), or change it for %3, first.")
        .arg(set, MachineName(noted.machine), machine);
  case Noted::OtherFamily:
    return QStringLiteral("Not sent: the memory allocation of %1 has the record of %2, and %3 (ROM %4) takes the "
                          "record of %5. Receive it from the register again.")
        .arg(set, FamilyText(*noted.layout), machine, RomOf(program), FamilyText(program.ClassType()));
  case Noted::None:
  // None and Stale both fall through to the closing message.
  case Noted::Stale: break;
  }
  return QStringLiteral("Not sent: the memory allocation of %1 was not received from %2 or changed in its Memory "
                        "Allocation window. A memory allocation re-divides the register's memory, so a register "
                        "is sent only its own: receive it from the register (Save a Program), or change it for %2, "
                        "first.")
      .arg(set, machine);
}

QString Whose(const tEcrPrgCrs3000MemAlloc& program, TTable& table) {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  // Classifies the table exactly as Refusal does, but returns text describing ownership for the
  // window rather than a refusal.
  const Noted noted = Read(program, Digest(table), *ini);
  const QString machine = MachineName(program.MachineId());
  switch (noted.kind) {
  case Noted::Own:
    return QStringLiteral("%1's own memory allocation, received from its register or changed for it here.").arg(machine);
  case Noted::OtherMachine:
    return QStringLiteral("These are the values of %1's memory allocation, not %2's: the machines of %3 keep one, "
                          "and it was received from or changed for %1. A change here keeps it %1's, and %2 is not "
                          "sent it: Save a Program from %2 to receive its own.")
        .arg(MachineName(noted.machine), machine, SetOf(program));
  case Noted::OtherFamily:
    return QStringLiteral("These values have the record of %1, and %2 (ROM %3) takes the record of %4: a change here "
                          "does not make them %2's, and %2 is not sent them. Save a Program from %2 to receive its "
                          "own.")
        .arg(FamilyText(*noted.layout), machine, RomOf(program), FamilyText(program.ClassType()));
  case Noted::None:
  case Noted::Stale: break;
  }
  return QStringLiteral("These values were not received from %1's register or changed for it here: %1 is not sent "
                        "them until they are changed here, or received from it (Save a Program).")
      .arg(machine);
}

// Maps the class to its family through LayoutOf; a value outside the four cases gives an empty
// string.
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
