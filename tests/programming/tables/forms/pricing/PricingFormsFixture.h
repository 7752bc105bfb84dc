#pragma once
// A detail window of the polling or price programs over its program's own table, as the
// grid makes it: one data source, the window shown and its row in edit mode.
#include "model/ModelFixture.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFrmEcrPrgMnt.h"

class PricingFormsFixture : public ModelFixture {
protected:
  PricingFormsFixture();
  ~PricingFormsFixture() override;

  // The program of the class, made on its own, over its own table.
  template <class Program>
  void Use() {
    program = tEcrFnct::New<Program>(nullptr);
    source = std::make_unique<TPrgDataSource>(program->OpenTable());
  }
  // The program's detail window, shown on the current row.
  template <class Form>
  Form* Show() {
    form.reset(TFrmEcrPrgMnt::CreateMnt(program->GetDetailFormClass(), nullptr, program.get(), *source));
    auto* detail = dynamic_cast<Form*>(form.get());
    if (detail) detail->show();
    source->Edit();
    return detail;
  }
  // Sets fields of the row at the place (from 1) and makes it current.
  void SetRow(int place, const QVariantMap& values);
  // The control that Tab leads to from the control (its own inner parts passed over).
  static QWidget* NextTabStop(QWidget* control);
  // A field of the row at the place as the database holds it.
  QVariant Stored(int place, const char* field);

  std::unique_ptr<tEcrPrg> program;
  std::unique_ptr<TPrgDataSource> source;
  std::unique_ptr<TFrmEcrPrgMnt> form;
};
