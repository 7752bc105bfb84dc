#pragma once
// Register program 33, the card reader, in its 100-byte record: whether the reader and
// the credit-card and universal-card swipes are on, how employees sign on, and how the
// employee card and universal cards 1 and 2 are read (track, checks, card ID, start
// columns and digit counts), with the 50 macro numbers of universal card 1. The register
// holds one such record; the table holds one row.
//
// The table also keeps 25 media-type entries, which only the 350-byte record of later
// ROMs carries (tEcrPrgCrs3000CrdRdrV224): this class neither sends nor receives them, so
// a receive leaves them as the row held them. "Macro Table 01" to "Macro Table 50" are
// kept in the table only.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000CrdRdr : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000CrdRdr)

public:
  explicit tEcrPrgCrs3000CrdRdr(TBlank blank) : tEcrPrgCrs3000Table(blank) {}

  static constexpr int kMacros = 50;
  static constexpr int kMedia = 25;
  // "Uc1Macro01" ... "Uc1Macro50".
  static QString MacroField(int n);
  // "MediaType01", "MediaFrom01", "MediaTo01", "MediaLen01" ... for n = 1..25.
  static QString MediaField(const char* part, int n);

  const PrgTableDef& Definition() const override;
  // The texts of the logical fields: "Enabled"/"Disabled", "Enter Code"/"Swipe Card",
  // "Track1"/"Track2" and "Yes"/"No".
  PrgDisplayList FieldTexts(const QString& field) const override { return Texts(field); }
  static PrgDisplayList Texts(const QString& field);

protected:
  // The definition with the media entries in the record (350 bytes) or kept locally only
  // (100 bytes).
  static PrgTableDef MakeDefinition(bool media);
};
