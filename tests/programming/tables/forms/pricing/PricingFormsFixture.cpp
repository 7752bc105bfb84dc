/*
 * Gives the pricing window tests their shared set-up. The constructor registers the table windows
 * and programming forms before any window is made. SetRow edits a row by its place through the
 * shown source, and Stored rereads a row through a second table. Teardown drops the window, then
 * its source, and only then closes the program's table.
 */
#include "PricingFormsFixture.h"

#include "platform/sys/TDateTime.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/tables/forms/TableWindows.h"

PricingFormsFixture::PricingFormsFixture() {
  RegisterTableWindows();
  RegisterProgrammingForms();
}

PricingFormsFixture::~PricingFormsFixture() {
  // The window is made over the source, so it goes first, then the source, and only then is the
  // program's table closed under both.
  form.reset();
  source.reset();
  // program stays null in a test that never calls Use, so there is no table to close.
  if (program) program->CloseTable();
}

void PricingFormsFixture::SetRow(int place, const QVariantMap& values) {
  TTable& table = source->Table();
  // A row left in edit mode, as Show leaves it, is posted before the cursor moves, so its pending
  // values are kept and not lost.
  if (table.State() != TDataSetState::Browse) table.Post();
  table.First();
  // place counts from 1: place 3 takes two Next calls after First.
  for (int i = 1; i < place; ++i) table.Next();
  table.Edit();
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    TField& field = table.FieldByName(it.key());
    // Date and time fields take the value as a day number, as On and At make it, turned into a
    // TDateTime. Other fields take the variant as it is.
    if (field.DataType() == TFieldType::Time || field.DataType() == TFieldType::Date)
      field.SetAsDateTime(TDateTime(it.value().toDouble()));
    else
      field.SetValue(it.value());
  }
  table.Post();
}

QVariant PricingFormsFixture::Stored(int place, const char* field) {
  // A second table over the same database and table name reads only what was posted, not the shown
  // table's unposted edits.
  TTable check(source->Table().DatabaseName(), source->Table().TableName());
  check.Open();
  check.First();
  for (int i = 1; i < place; ++i) check.Next();
  return check.FieldByName(QLatin1String(field)).Value();
}

QWidget* PricingFormsFixture::NextTabStop(QWidget* control) {
  QWidget* next = control->nextInFocusChain();
  // Skips the control's own children and anything that takes no Tab focus. It stops on coming back
  // round to the control itself, or on null.
  while (next && next != control && (control->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus)))
    next = next->nextInFocusChain();
  return next;
}
