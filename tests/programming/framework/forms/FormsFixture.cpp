/*
 * Sets up the shared state for the window tests: a test program, and on the first Open a data
 * source over its table that every window made in the test shares. Windows are kept in forms and
 * destroyed before the source and before the table is closed. Descriptors reads the database
 * itself, so it sees posted rows only. Maintain drives a program's own modal maintenance window
 * from a zero-delay timer, and Stored/Store reach the table outside any window by opening and
 * closing it around one field.
 */
#include "FormsFixture.h"

#include "model/tEcrFnct.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "programming/framework/forms/ProgrammingForms.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Registers the program forms before any test asks for a window by class name.
FormsFixture::FormsFixture() : program(tEcrFnct::New<tFormTestPrg>(nullptr)) { RegisterProgrammingForms(); }

FormsFixture::~FormsFixture() {
  // Destroying windows before the source keeps them from outliving the data they are bound to; the
  // table is closed last.
  forms.clear(); // the windows go before the source they show
  source.reset();
  if (program) program->CloseTable();
}

TTable& FormsFixture::Open() {
  TTable& table = program->OpenTable();
  // The source is made only once, so windows made later in a test share the one already open.
  if (!source) source = std::make_unique<TPrgDataSource>(table);
  return table;
}

void FormsFixture::Activate(QWidget* form) {
  form->show();
  form->activateWindow();
  (void)QTest::qWaitForWindowActive(form);
  // Lets queued events, such as the window's activation handling, run before the test goes on.
  QApplication::processEvents();
}

QStringList FormsFixture::Descriptors() {
  TQuery query{QLatin1String(EngineConfig::kProgDatabase)};
  query.Exec(QStringLiteral("SELECT \"Descriptor\" FROM \"%1\" ORDER BY \"Number\"").arg(program->LocalTableName()), {});
  QStringList texts;
  while (query.Next()) texts << query.Value(0).toString();
  return texts;
}

// The zero-delay timer fires once events are processed while program.Maintain() has its modal
// window up. The step then works that dialog and the named button is pressed. If no modal dialog
// is active, nothing runs and the final expectation fails.
void FormsFixture::Maintain(tEcrPrg& program, const std::function<void(QWidget*)>& step, const char* button) {
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!form) return;
    shown = true;
    (void)QTest::qWaitForWindowActive(form); // focus and activation as the user has them
    step(form);
    form->findChild<QPushButton*>(QLatin1String(button))->click();
    if (form->isVisible()) {
      ADD_FAILURE() << "the window stayed open after " << button;
      form->reject();
    }
  });
  program.Maintain();
  EXPECT_TRUE(shown);
}

QVariant FormsFixture::Stored(tEcrPrg& program, const char* field) {
  TTable& table = program.OpenTable();
  const QVariant value = table.FieldByName(QLatin1String(field)).Value();
  program.CloseTable();
  return value;
}

void FormsFixture::Store(tEcrPrg& program, const char* field, const QVariant& value) {
  TTable& table = program.OpenTable();
  table.Edit();
  table.FieldByName(QLatin1String(field)).SetValue(value);
  table.Post();
  program.CloseTable();
}
