#pragma once
// The register's 20 authority levels, the last table of the time-and-attendance image
// (image bytes 350 to 849, 25 bytes a level): a 12-character name, a default keyboard
// level and the permission flags of AuthLvlFlags. Employees are given a level by its
// number, its place. The 304 class (ROM 3.04 and 3.05) adds the flag "MessageEdit" in
// byte 23, bit 4, which the other ROMs send as 0 and ignore on receive (their table keeps
// the field, unsent, so that one file serves both).
#include "programming/tables/timeattendance/tEcrPrgCrs3000TaPart.h"

class tEcrPrgCrs3000AuthLvls : public tEcrPrgCrs3000TaPart {
  TB_OBJECT(tEcrPrgCrs3000AuthLvls)

public:
  explicit tEcrPrgCrs3000AuthLvls(TBlank blank) : tEcrPrgCrs3000TaPart(blank) {}
  const PrgTableDef& Definition() const override;
  // The flags show as "Allowed"/"Disallowed", "Enforced"/"Not Enforced" or
  // "Enabled"/"Disabled" by what they mean.
  PrgDisplayList FieldTexts(const QString& field) const override;
  // "PModeAll" (all other P-mode edits) stands last in the grid.
  QStringList GridLastFields() const override { return {QStringLiteral("PModeAll")}; }
};

class tEcrPrgCrs3000AuthLvls304 : public tEcrPrgCrs3000AuthLvls {
  TB_OBJECT(tEcrPrgCrs3000AuthLvls304)

public:
  explicit tEcrPrgCrs3000AuthLvls304(TBlank blank) : tEcrPrgCrs3000AuthLvls(blank) {}
  const PrgTableDef& Definition() const override;
};
