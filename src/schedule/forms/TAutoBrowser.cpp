/*
 * Builds the auto-schedule browser's window at fixed places and drives it from the browser model.
 * Every button runs its command through Do, which redraws the window from the model afterwards, so
 * the controls only mirror what the model holds. The model's opening set-up runs on the first
 * show, not in the constructor, and also ends in a redraw.
 */
#include "schedule/forms/TAutoBrowser.h"

#include "platform/sys/HelpRequest.h"
#include "platform/sys/HelpTopics.h"
#include "platform/sys/ScopeGuard.h"
#include "schedule/calendar/CalendarForms.h"
#include "schedule/calendar/TAutoSetBrowser.h"
#include "schedule/forms/CalendarFormParts.h"
#include "widgets/lists/TAHListBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

TAutoBrowser::TAutoBrowser(TAutoSetBrowser& browser, QWidget* parent) : QDialog(parent), browser_(browser) {
  FixedDialog(*this, "TAutoBrowser", "Auto scheduled sets browser", {374, 271});

  edtCurrentSet = new QLineEdit(this);
  edtCurrentSet->setObjectName(QStringLiteral("edtCurrentSet"));
  edtCurrentSet->setReadOnly(true);
  // The line never takes keyboard focus, so Tab passes over it.
  edtCurrentSet->setFocusPolicy(Qt::NoFocus);
  QPalette menuColored = edtCurrentSet->palette();
  menuColored.setColor(QPalette::Base, menuColored.color(QPalette::Window));
  // The entry's background takes the window colour, so the read-only line reads as a caption
  // rather than a field to type in.
  edtCurrentSet->setPalette(menuColored);
  edtCurrentSet->setGeometry(8, 8, 150, 24);
  lstSchedulesInSet = PlacedList(this, "lstSchedulesInSet", {8, 38, 150, 148}, false);
  mmoDescription = new QPlainTextEdit(this);
  mmoDescription->setObjectName(QStringLiteral("mmoDescription"));
  mmoDescription->setReadOnly(true);
  mmoDescription->setGeometry(166, 8, 200, 178);

  // The arrow pictures come from the current style, so they match the platform's look.
  const QStyle& look = *style();
  btnPrev = PictureButton(this, "btnPrev", "Previous set", look.standardIcon(QStyle::SP_ArrowLeft), {8, 194, 44, 28});
  btnNext = PictureButton(this, "btnNext", "Next set", look.standardIcon(QStyle::SP_ArrowRight), {58, 194, 44, 28});
  btnNew = PlacedButton(this, "btnNew", "New", {166, 194, 64, 28});
  btnEdit = PlacedButton(this, "btnEdit", "Edit", {234, 194, 64, 28});
  btnDelete = PlacedButton(this, "btnDelete", "Delete", {302, 194, 64, 28});
  lblInstruct = PlacedLabel(this, "lblInstruct", "Use the arrow keys to move between the sets, New to create a new set",
                            {8, 228, 200, 36});
  lblInstruct->setWordWrap(true);
  btnClose = PlacedButton(this, "btnClose", "Close", {222, 236, 70, 28});
  btnHelp = PlacedButton(this, "btnHelp", "Help", {296, 236, 70, 28});
  // This list is given no place and is hidden. Refresh still fills it from AllSchedules, so it
  // holds the full schedule list without showing it.
  lstAllSchedules = PlacedList(this, "lstAllSchedules", {}, false);
  lstAllSchedules->hide();

  connect(btnPrev, &QPushButton::clicked, this, [this] { Do([this] { browser_.Prev(); }); });
  connect(btnNext, &QPushButton::clicked, this, [this] { Do([this] { browser_.Next(); }); });
  connect(btnNew, &QPushButton::clicked, this, [this] { Do([this] { browser_.New(); }); });
  connect(btnEdit, &QPushButton::clicked, this, [this] { Do([this] { browser_.Edit(); }); });
  connect(btnDelete, &QPushButton::clicked, this, [this] { Do([this] { browser_.Delete(); }); });
  // Close accepts, so exec returns QDialog::Accepted, and the registry passes that on.
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpTopics::AutoSchedule); });
  // Shows the model's state before the first show runs FormActivate.
  Refresh();
}

void TAutoBrowser::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // showEvent also comes when the window is shown again; the flag keeps FormActivate to the first
  // time.
  if (activated_) return;
  activated_ = true;
  // Run through Do so the window shows what the set-up produced.
  Do([this] { browser_.FormActivate(); });
}

void TAutoBrowser::Do(const std::function<void()>& command) {
  // Refresh runs when Do leaves its scope, after the command.
  const auto refresh = OnScopeExit([this] { Refresh(); });
  command();
}

void TAutoBrowser::Refresh() {
  ShowLines(*lstAllSchedules, browser_.AllSchedules());
  edtCurrentSet->setText(browser_.CurrentSetText());
  ShowLines(*lstSchedulesInSet, browser_.SchedulesInSet());
  const QString description = browser_.Description().join(QLatin1Char('\n'));
  // The text is only replaced when it differs, because setPlainText would reset the cursor and
  // scroll position.
  if (mmoDescription->toPlainText() != description) mmoDescription->setPlainText(description);
  btnNext->setEnabled(browser_.NextEnabled());
  btnPrev->setEnabled(browser_.PrevEnabled());
  // Only these three buttons are switched; New and Edit stay enabled whatever the model holds.
  btnDelete->setEnabled(browser_.DeleteEnabled());
}
