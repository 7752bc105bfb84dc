/*
 * Builds a row of eight tool buttons, each wired by Add to a private action that forwards to the
 * shared TPrgDataSource cursor. The click handler catches any std::exception an action throws and
 * shows it as an error message, so it does not leave the slot. Delete is the only action that asks
 * first.
 */
#include "programming/framework/forms/TPrgNavigator.h"

#include "platform/sys/Exception.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/TPrgDataSource.h"

#include <QHBoxLayout>
#include <QToolButton>

TPrgNavigator::TPrgNavigator(TPrgDataSource& source, QWidget* parent) : QWidget(parent), source_(source) {
  setObjectName(QStringLiteral("DBNavigator"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  // Add appends to the row, so the call order here is the left-to-right order of the buttons.
  Add("nbFirst", "|<", "First record", &TPrgNavigator::First);
  Add("nbPrior", "<", "Prior record", &TPrgNavigator::Prior);
  Add("nbNext", ">", "Next record", &TPrgNavigator::Next);
  Add("nbLast", ">|", "Last record", &TPrgNavigator::Last);
  Add("nbInsert", "+", "Insert record", &TPrgNavigator::Insert);
  Add("nbDelete", "-", "Delete record", &TPrgNavigator::Delete);
  Add("nbPost", "\u2713", "Post edit", &TPrgNavigator::Post);
  Add("nbCancel", "\u2717", "Cancel edit", &TPrgNavigator::Cancel);
}

void TPrgNavigator::Add(const char* name, const char* text, const char* hint, void (TPrgNavigator::*action)()) {
  auto* button = new QToolButton(this);
  button->setObjectName(QLatin1String(name));
  button->setText(QString::fromUtf8(text));
  button->setToolTip(QLatin1String(hint));
  layout()->addWidget(button);
  // The member pointer is captured, so one handler shape serves every action.
  connect(button, &QToolButton::clicked, this, [this, action] {
    try {
      (this->*action)();
    } catch (const std::exception& e) {
      Prompter::ShowMessage(ExceptionMessage(e), Prompter::Kind::Error);
    }
  });
}

void TPrgNavigator::First() { source_.First(); }
void TPrgNavigator::Prior() { source_.Prior(); }
void TPrgNavigator::Next() { source_.Next(); }
void TPrgNavigator::Last() { source_.Last(); }
void TPrgNavigator::Insert() { source_.Insert(); }
void TPrgNavigator::Delete() {
  // A declined prompt leaves the record and the cursor as they were.
  if (Prompter::Confirm(QString(), QStringLiteral("Delete record?"))) source_.Delete();
}
void TPrgNavigator::Post() { source_.Post(); }
void TPrgNavigator::Cancel() { source_.Cancel(); }
