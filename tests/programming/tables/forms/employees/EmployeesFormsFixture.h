#pragma once
// What the windows of the employees, condiment tables and card reader are tested on: a
// driver of a chosen ROM text holding those programs, the PLU program, and job-code and
// pay-rate programs under the register's class names (stand-ins: one table each per
// class, so a test sees which the window listed), the windows registered, and a window of
// a program over that program's table through one shared data source.
#include "TablesFixture.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFrmEcrPrgMnt.h"

#include <QVariantMap>
#include <memory>

class QComboBox;

// A driver whose ROM text the test sets.
class tRomDriver : public tTestDriver {
public:
  QString rom;
  QString GetRomName() const override { return rom; }
};

class EmployeesFormsFixture : public TablesFixture {
protected:
  EmployeesFormsFixture();
  ~EmployeesFormsFixture() override;

  // The driver holds the siblings of both families, or none.
  void UseRom(const QString& rom, bool siblings = true);
  tEcrPrg& Program(const char* className);
  template <class Form>
  Form* Make(tEcrPrg& program, const QString& formClass) {
    if (!source) source = std::make_unique<TPrgDataSource>(program.OpenTable());
    auto* form = TFrmEcrPrgMnt::CreateMnt(formClass, nullptr, &program, *source);
    forms.emplace_back(form);
    return dynamic_cast<Form*>(form);
  }
  static void Activate(QWidget* form);
  // Chooses the item with that text as the user does.
  static void Choose(QComboBox* box, const QString& text);
  static QStringList Items(const QComboBox* box);
  TTable& Table() { return source->Table(); }
  QVariant Field(const char* name) { return Table().FieldByName(QLatin1String(name)).Value(); }
  QStringList Shown();

  std::unique_ptr<tRomDriver> driver;
  std::unique_ptr<TPrgDataSource> source;
  std::vector<std::unique_ptr<TFrmEcrPrgMnt>> forms;
};
