#pragma once
// A small program table for the window tests: "Number" (the key), "Descriptor" (12
// characters, with a case-insensitive index of its own), "Price" (money) and "Active"
// (logical). Its records are the descriptor, the price in cents and the flag; it starts
// with three rows. The forms it names are the tests' to choose.
#include "model/tEcrPrg.h"

class tFormTestPrg : public tEcrPrg {
  TB_OBJECT(tFormTestPrg)

public:
  explicit tFormTestPrg(TBlank blank) : tEcrPrg(blank) {}
  int GetPrgRecSize() const override { return 17; }
  int GetInitRecs() const override { return initRecs; }
  QString GetPrgName() const override { return QStringLiteral("Form Test"); }
  QString GetMaintFormClass() const override { return maintForm; }
  QString GetDetailFormClass() const override { return detailForm; }
  QString GetPrintFormClass() const override { return printForm; }
  const EcrLayout* RecordLayout() const override;
  std::optional<TTableDef> DescribeTable() const override;
  void DefineTable(TTable& table) override;
  void PreFillTable(TTable& table) override;

  int initRecs = 3;
  QString maintForm = QStringLiteral("TFrmEcrPrgMntGrd");
  QString detailForm;
  QString printForm;
};
