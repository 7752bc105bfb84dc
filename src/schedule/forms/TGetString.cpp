/*
 * Asks for one line of text in a small modal dialog. The caller sets the starting text with
 * SetText, runs the dialog, and reads Text afterwards.
 */
#include "schedule/forms/TGetString.h"

#include "schedule/forms/CalendarFormParts.h"
#include "widgets/WdgOkCancelRow.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TGetString::TGetString(QWidget* parent) : QDialog(parent) {
  FixedDialog(*this, "GetString", "Edit", {211, 113});
  setModal(true);
  auto* column = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("Enter new caption:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  column->addWidget(Label1);
  column->addWidget(Edit1);
  column->addStretch(1);
  column->addLayout(WdgOkCancelRow(*this, [this] { accept(); }));
}

QString TGetString::Text() const { return Edit1->text(); }
void TGetString::SetText(const QString& text) { Edit1->setText(text); }

bool TGetString::event(QEvent* e) {
  const bool handled = QDialog::event(e);
  // The base class handles the event first and its result is kept. Focus then goes to the edit
  // each time the window becomes active, so typing lands in it at once.
  if (e->type() == QEvent::WindowActivate) Edit1->setFocus(Qt::ActiveWindowFocusReason);
  return handled;
}
