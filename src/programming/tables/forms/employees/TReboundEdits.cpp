/*
 * The edits and field names are paired by index: edit i stands for fields_[i], and edits beyond
 * the field list are disabled. BindTo stores pending typing into the old fields before switching
 * names and loading. Load also runs on every RecordChanged of the data source. Store writes only
 * edits marked modified, putting the source into edit mode first.
 */
#include "programming/tables/forms/employees/TReboundEdits.h"

#include "platform/engine/TTable.h"
#include "platform/sys/Exception.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/EditTypingLimit.h"

#include <QLineEdit>

TReboundEdits::TReboundEdits(TPrgDataSource& source, QObject* parent) : QObject(parent), source_(source) {
  connect(&source_, &TPrgDataSource::RecordChanged, this, &TReboundEdits::Load);
}

void TReboundEdits::Add(QLineEdit* edit, int maxLength, int decimals) {
  EditTypingLimit::Hold(*edit, maxLength, decimals);
  // Stays disabled until a BindTo gives it a field; Load enables it then.
  edit->setEnabled(false);
  edits_ << edit;
  connect(edit, &QLineEdit::editingFinished, this, [this] { Store(); });
}

void TReboundEdits::BindTo(const QStringList& fields) {
  Store();
  fields_ = fields;
  Load();
}

void TReboundEdits::Load() {
  TTable& table = source_.Table();
  // A row counts as present when there is a current record or an insert is in progress; otherwise
  // every edit is shown empty.
  const bool row = table.Active() && (table.RecNo() > 0 || table.State() == TDataSetState::Insert);
  for (qsizetype i = 0; i < edits_.size(); ++i) {
    QLineEdit* edit = edits_[i];
    const bool bound = i < fields_.size();
    edit->setEnabled(bound);
    EditTypingLimit::Show(*edit, bound && row ? table.FieldByName(fields_[i]).AsString() : QString());
    // Clears the flag so a loaded value is not later stored as if it had been typed.
    edit->setModified(false);
  }
}

bool TReboundEdits::Store() {
  TTable& table = source_.Table();
  if (!table.Active()) return true;
  bool ok = true;
  for (qsizetype i = 0; i < edits_.size() && i < fields_.size(); ++i) {
    QLineEdit* edit = edits_[i];
    if (!edit->isModified()) continue;
    // Cleared before writing, so a failed value is not stored again on the next Store.
    edit->setModified(false);
    TField& field = table.FieldByName(fields_[i]);
    try {
      source_.Edit();
      // Empty text clears a non-alpha field; an alpha field stores the empty string.
      if (edit->text().isEmpty() && field.DataType() != TFieldType::Alpha) field.Clear();
      else field.SetAsString(edit->text());
    } catch (const std::exception& e) {
      Prompter::ShowMessage(ExceptionMessage(e), Prompter::Kind::Error);
      // The edit is reset and the error remembered, and the loop goes on to the remaining edits.
      EditTypingLimit::Show(*edit, field.AsString()); // what the field still holds
      ok = false;
    }
  }
  // Called even when no edit was modified.
  source_.FieldsChanged();
  return ok;
}
