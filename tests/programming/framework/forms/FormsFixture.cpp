#include "FormsFixture.h"

#include "model/tEcrFnct.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "programming/framework/forms/ProgrammingForms.h"

#include <QApplication>
#include <QTest>

FormsFixture::FormsFixture() : program(tEcrFnct::New<tFormTestPrg>(nullptr)) { RegisterProgrammingForms(); }

FormsFixture::~FormsFixture() {
  forms.clear(); // the windows go before the source they show
  source.reset();
  if (program) program->CloseTable();
}

TTable& FormsFixture::Open() {
  TTable& table = program->OpenTable();
  if (!source) source = std::make_unique<TPrgDataSource>(table);
  return table;
}

void FormsFixture::Activate(QWidget* form) {
  form->show();
  form->activateWindow();
  (void)QTest::qWaitForWindowActive(form);
  QApplication::processEvents();
}

QStringList FormsFixture::Descriptors() {
  TQuery query(QLatin1String(EngineConfig::kProgDatabase));
  query.Exec(QStringLiteral("SELECT \"Descriptor\" FROM \"%1\" ORDER BY \"Number\"").arg(program->LocalTableName()), {});
  QStringList texts;
  while (query.Next()) texts << query.Value(0).toString();
  return texts;
}
