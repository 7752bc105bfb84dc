/*
 * Defines the test chain's classes and registers them at static initialisation, so that machines
 * and job actions can stream them. The head reads its records through a static layout and names
 * the member as the program that follows it. Fill and Rows move "Descriptor Price" pairs into and
 * out of its table. The driver builds the ROM's programs, adds the head and the member, moves an
 * entry of code 21 into place, and then appends the KPG descriptors.
 */
#include "ProtoChainPrgs.h"

#include "crs3000/Crs3000RomVersions.h"
#include "model/EcrLayout.h"
#include "model/EcrStreamForm.h"
#include "store/containers/TArray.h"
#include "store/streaming/StreamRegistry.h"
#include "platform/engine/TTable.h"
#include "programming/tables/tEcrPrgCrs3000KpgDesc.h"

namespace ProtoChainPrgs {
TB_DEFINE_CLASS(tProtoChainHead, tEcrPrgCrs3000)
TB_DEFINE_CLASS(tProtoChainMember, tProtoChainHead)
TB_DEFINE_CLASS(tProtoChainDriver, tEcrCrs3000)

namespace {
// Stored with a machine, and copied into a job's action, as the real classes are.
const struct Registration {
  Registration() {
    EcrStreamForm::RegisterPrg(tProtoChainHead::StaticClass());
    EcrStreamForm::RegisterPrg(tProtoChainMember::StaticClass());
    RegisterStreamable(tProtoChainDriver::StaticClass(), {&EcrStreamForm::ReadEcr}, {&EcrStreamForm::WriteEcr});
  }
} registration;
} // namespace

const EcrLayout* tProtoChainHead::RecordLayout() const {
  // Each record is 6 bytes: the Descriptor as text in bytes 0 to 3 and the Price as BCD in bytes 4
  // and 5.
  static const EcrLayout layout{{6},
                                {{"Descriptor", TFieldType::Alpha, 4, EcrCoding::Text, {{0, 4}}},
                                 {"Price", TFieldType::Short, 0, EcrCoding::Bcd, {{4, 2}}}}};
  return &layout;
}

const TClass* tProtoChainHead::NextPrgClass() { return &tProtoChainMember::StaticClass(); }

void tProtoChainHead::Fill(const QStringList& rows) {
  TTable& table = OpenTable();
  // The table is emptied first, so Fill replaces the existing rows instead of adding to them.
  table.EmptyTable();
  for (const QString& row : rows) {
    table.Append();
    // Each row is split at spaces: "AAAA 1" gives Descriptor AAAA and Price 1, and any words after
    // the second are ignored.
    table.FieldByName(QStringLiteral("Descriptor")).SetAsString(row.section(QLatin1Char(' '), 0, 0));
    table.FieldByName(QStringLiteral("Price")).SetAsInteger(row.section(QLatin1Char(' '), 1, 1).toInt());
    table.Post();
  }
  CloseTable();
}

QStringList tProtoChainHead::Rows() {
  QStringList rows;
  TTable& table = OpenTable();
  for (table.First(); !table.Eof(); table.Next())
    rows << table.FieldByName(QStringLiteral("Descriptor")).AsString() + QLatin1Char(' ') +
                table.FieldByName(QStringLiteral("Price")).AsString();
  CloseTable();
  return rows;
}

void tProtoChainDriver::Create(TObject* owner) {
  for (const Crs3000RomVersion& rom : Crs3000RomVersions::All())
    if (rom.RomName == GetRomName()) CreateRom(owner, rom.Column);
  AddPrg(tEcrFnct::New<tProtoChainHead>(this));
  AddPrg(tEcrFnct::New<tProtoChainMember>(this));
  // The ROM's own program 21, the time and attendance, makes way: the chain's head takes
  // its place in the list, so that program 21 is this chain.
  const int head = PrgCount() - 1;
  // Searches from index 1 up to the last entry for the first program of code 21 and exchanges it
  // with that last entry; the break limits this to one swap.
  for (int i = 1; i < head; ++i)
    if (Prg(i)->GetPrgCode() == 21) {
      Prgs()->Exchange(i, head);
      break;
    }
  // Added after the exchange, so the descriptors stay at the end of the list.
  AddPrg(tEcrFnct::New<tEcrPrgCrs3000KpgDesc>(this));
}
} // namespace ProtoChainPrgs
