#pragma once
// The look-ups: register keys that open a list of up to seven function keys, PLUs or one
// menu look-up. The register keeps look-up n as the PLU record numbered 999000 + n; they
// are never sent or received alone but as the part of the PLU transfer after the PLUs
// (the next table of the PLU chain). Locally they are numbered 0 to 999.
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"

class tEcrPrgCrs3000Lkup : public tEcrPrgCrs3000PLU {
  TB_OBJECT(tEcrPrgCrs3000Lkup)

public:
  explicit tEcrPrgCrs3000Lkup(TBlank blank) : tEcrPrgCrs3000PLU(blank) {}
  void Create(TObject* owner) override;

  // "Lookup Type" values.
  enum LookupType { FunctionKeys = 0, Plus = 1, MenuLookup = 2 };
  static constexpr int kChoices = 7;
  // "Function/Menu Code1" ... "Function/Menu Code7".
  static QString ChoiceField(int k);

  const PrgTableDef& Definition() const override;
  // "Lookup Type" shows as "FUNCTION", "PLU" and "MLU".
  PrgDisplayList FieldTexts(const QString& field) const override;
  // None of the PLUs' rules: look-ups are numbered 0 to 999 by a layout of their own.
  QList<PrgRangeRule> FieldRules() const override { return {}; }
  // Continues the file the PLU part began.
  void WriteBlockFile(QFile& file, bool isNew) override;
  void EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) override;
  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;

protected:
  bool KeepsCode(qint64 code) const override;
  // The PLU part's send made its checks; the look-ups add none.
  void BeginSend(TTable& table) override;
};
