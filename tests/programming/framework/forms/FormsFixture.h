#pragma once
// What the window tests share: the model's quiet environment (scripted prompter, fixed
// clock, a data folder of the test's own), the program windows registered, and a test
// program whose table is open while a test works its windows through one data source.
#include "model/ModelFixture.h"
#include "tFormTestPrg.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFrmEcrPrgMnt.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class FormsFixture : public ModelFixture {
protected:
  FormsFixture();
  ~FormsFixture() override;

  // The program's table, open, under a data source the test's windows share.
  TTable& Open();
  // A window of the class over the program's table (the table is opened first).
  template <class Form = TFrmEcrPrgMnt>
  Form* Make(const QString& formClass, QWidget* owner = nullptr) {
    Open();
    auto* form = TFrmEcrPrgMnt::CreateMnt(formClass, owner, program.get(), *source);
    forms.emplace_back(form);
    return dynamic_cast<Form*>(form);
  }
  // Shows the window and makes it the active one (its activation runs).
  static void Activate(QWidget* form);
  // The descriptors of the table in the order of its primary index.
  QStringList Descriptors();

  // Runs the program's Maintain; the step works its window once it shows, then the
  // button is pressed (a window still open after it is a failure, and is closed).
  static void Maintain(tEcrPrg& program, const std::function<void(QWidget*)>& step, const char* button = "btnOK");
  // A field of the program's one row, read or written with the table opened for it.
  static QVariant Stored(tEcrPrg& program, const char* field);
  static void Store(tEcrPrg& program, const char* field, const QVariant& value);

  std::unique_ptr<tFormTestPrg> program;
  std::unique_ptr<TPrgDataSource> source;
  std::vector<std::unique_ptr<TFrmEcrPrgMnt>> forms;
};
