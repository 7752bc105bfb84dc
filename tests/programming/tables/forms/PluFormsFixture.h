#pragma once
// What the PLU windows' tests share: a machine of a chosen ROM with all its programs, the
// windows registered, the PLU table filled from a few columns, and a window of a program
// over that program's table, through a data source the test's windows share.
#include "model/ModelFixture.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFrmEcrPrgMnt.h"

#include <QLineEdit>
#include <QVariantMap>
#include <memory>

class PluFormsFixture : public ModelFixture {
protected:
  PluFormsFixture();
  ~PluFormsFixture() override;

  // A driver of that ROM ("3.02") with every program of it.
  void UseRom(const QString& rom);
  tEcrPrg& Program(const char* className);
  tEcrPrg& Plu() { return Program("tEcrPrgCrs3000PLU"); }
  // Adds rows to a program's table.
  void Store(tEcrPrg& program, const QList<QVariantMap>& rows);
  // A PLU row: its memory number and code, its descriptor and price; every other field as
  // a new PLU has it (no blanks).
  static QVariantMap PluRow(qint64 memoryNumber, qint64 code, const QString& descriptor = {}, double price = 0);
  // A window of the class over the program's table (opened under the shared source).
  template <class Form = TFrmEcrPrgMnt>
  Form* Make(tEcrPrg& program, const QString& formClass, QWidget* owner = nullptr) {
    if (!source) source = std::make_unique<TPrgDataSource>(program.OpenTable());
    auto* form = TFrmEcrPrgMnt::CreateMnt(formClass, owner, &program, *source);
    forms.emplace_back(form);
    return dynamic_cast<Form*>(form);
  }
  // Shows the window and makes it the active one (its activation runs).
  static void Activate(QWidget* form);
  // Types the text into the named edit of the window and leaves it with Tab.
  static void Type(QWidget* form, const char* edit, const QString& text);
  TTable& Table() { return source->Table(); }
  QVariant Field(const char* name) { return Table().FieldByName(QLatin1String(name)).Value(); }
  // The texts the scripted prompter showed, then forgotten.
  QStringList Shown();

  std::unique_ptr<tEcr> driver;
  std::unique_ptr<TPrgDataSource> source;
  std::vector<std::unique_ptr<TFrmEcrPrgMnt>> forms;
};
