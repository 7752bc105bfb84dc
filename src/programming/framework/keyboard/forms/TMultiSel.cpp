/*
 * Builds the "Multi Selelect" dialog: a range box of cells above Cut, Copy and Delete buttons, and
 * a Close button below them. Each action button records its action and accepts the dialog. Close
 * rejects it and leaves the action as Reset set it. The caller calls Reset before showing the
 * dialog, then reads Range and Chosen once exec returns.
 */
#include "programming/framework/keyboard/forms/TMultiSel.h"

#include "programming/framework/keyboard/forms/TKbdRangeBox.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>

TMultiSel::TMultiSel(QWidget* parent)
    : QDialog(parent), Keys(new TKbdRangeBox(tr("Select Keys"), this)), CutButton(new QPushButton(tr("&Cut"))),
      CopyButton(new QPushButton(tr("C&opy"))), DeleteButton(new QPushButton(tr("&Delete"))),
      CloseButton(new QPushButton(tr("C&lose"))) {
  setObjectName(QStringLiteral("MultiSel"));
  setWindowTitle(tr("Multi Selelect"));
  auto* actions = new QGroupBox(tr("Select Action"));
  auto* row = new QHBoxLayout(actions);
  const struct {
    QPushButton* button;
    const char* name;
    Action action;
  } choices[] = {{CutButton, "CutButton", Cut}, {CopyButton, "CopyButton", Copy}, {DeleteButton, "DeleteButton", Delete}};
  for (const auto& choice : choices) {
    choice.button->setObjectName(QLatin1String(choice.name));
    // Without auto default, pressing Enter in the range box does not trigger one of these actions.
    choice.button->setAutoDefault(false);
    row->addWidget(choice.button);
    // Each button's action is captured by value, and accept ends exec with Accepted so the caller
    // can read Chosen.
    connect(choice.button, &QPushButton::clicked, this, [this, action = choice.action] {
      action_ = action;
      accept();
    });
  }
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Keys);
  layout->addWidget(actions);
  layout->addLayout(bottom);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TMultiSel::Reset(int columns, int rows) {
  Keys->Reset(columns, rows);
  // Clearing the action makes a dialog closed by Close or Esc report None rather than the previous
  // choice.
  action_ = None;
}

KbdRange TMultiSel::Range() const { return Keys->Range(); }
