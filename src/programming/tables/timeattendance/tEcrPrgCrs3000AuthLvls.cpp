#include "programming/tables/timeattendance/tEcrPrgCrs3000AuthLvls.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/timeattendance/AuthLvlFlags.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000AuthLvls, tEcrPrgCrs3000TaPart)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000AuthLvls304, tEcrPrgCrs3000AuthLvls)

using namespace PrgTableColumns;

namespace {
constexpr int kDfltKbLvlByte = 13;

// Number, Descriptor, the flags of byte 12, the default keyboard level, the other flags,
// "MessageEdit" last. Both families keep the levels in one file of a program set, so the
// base table holds "MessageEdit" too, as a field of its own that its record does not carry:
// a set used by a 3.04 register and then by a 3.02 one opens either way.
constexpr const char* kAuthLvlsOf304[] = {"MessageEdit"};

PrgTableDef AuthLvls(bool f304) {
  std::vector<EcrColumn> c{Local("Number", TFieldType::Short), Text("Descriptor", 0, 12)};
  for (const AuthLvlFlags::Flag& flag : AuthLvlFlags::All()) {
    if (flag.byte > 12 && c.size() == 6) c.push_back(Bcd("DfltKbLvl", TFieldType::Short, kDfltKbLvlByte, 1));
    c.push_back(Flag(flag.field, flag.byte, flag.bit));
  }
  const AuthLvlFlags::Flag& messageEdit = AuthLvlFlags::MessageEdit();
  c.push_back(f304 ? Flag(messageEdit.field, messageEdit.byte, messageEdit.bit)
                   : Local(messageEdit.field, TFieldType::Logical));
  c.push_back(Unused(24, 1));
  PrgTableDef def = tEcrPrgCrs3000TaPart::Part(
      {.name = "Authority Levels",
       .table = "EcrPrgCrs3000AuthLvls",
       .next = nullptr,
       .offset = 350,
       .records = 20,
       .recordSize = 25,
       .numberField = "Number",
       .forms = {"TFrmEcrPrgMntGrd", f304 ? "TFrmEcrPrgCrs3000AuthLvls304" : "TFrmEcrPrgCrs3000AuthLvls",
                 "TFrmEcrPrgCrs3000AuthLvlsQr"}},
      std::move(c), {PrgTableIndexes::Primary("Number"), PrgTableIndexes::CaseInsensitive("Descriptor")});
  if (!f304) def.othersFields = kAuthLvlsOf304;
  return def;
}
} // namespace

const PrgTableDef& tEcrPrgCrs3000AuthLvls::Definition() const {
  static const PrgTableDef def = AuthLvls(false);
  return def;
}

const PrgTableDef& tEcrPrgCrs3000AuthLvls304::Definition() const {
  static const PrgTableDef def = AuthLvls(true);
  return def;
}

PrgDisplayList tEcrPrgCrs3000AuthLvls::FieldTexts(const QString& field) const {
  for (const AuthLvlFlags::Flag& flag : AuthLvlFlags::All())
    if (field.compare(QLatin1String(flag.field), Qt::CaseInsensitive) == 0) return AuthLvlFlags::Texts(flag.shown);
  return {};
}
