#pragma once
// Register program 10, PLU Replace: the whole local PLU table, look-ups chained after
// it, sent as a replacement of the register's PLU memory. It is the send a renumbering
// makes due; it runs whether one is due or not, and once the register has taken it the
// machine's due mark is cleared (not before: a send that failed leaves it due).
//
// The replace and the PLU send are one transfer of the same tables: the replace sends the
// PLU table of the machine's PLU program (its Program ID, whatever the replace's own row
// says) and the look-ups chained after it, and clears the due mark of that table.
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"

class tEcrPrgCrs3000PLUReplace : public tEcrPrgCrs3000PLU {
  TB_OBJECT(tEcrPrgCrs3000PLUReplace)

public:
  explicit tEcrPrgCrs3000PLUReplace(TBlank blank) : tEcrPrgCrs3000PLU(blank) {}
  const PrgTableDef& Definition() const override;
  // The Program ID of the machine's PLU program; the replace's own outside a machine.
  QString GetProgramID() const override;
  void SendSucceeded() override;

protected:
  void CheckReplace() override;
};
