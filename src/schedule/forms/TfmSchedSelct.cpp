/*
 * Lists the stored schedule ids, sorted with case ignored. Each item keeps the bare id under
 * Qt::UserRole, so its shown text may carry "(damaged)". Add, Edit and Duplicate open the
 * maintenance form through FormRegistry with the listed ids, store the result and insert the item
 * again at its sorted place. After every change AfterChange clears the highlight, so the next
 * action needs a fresh pick. Edit stores through StoreEdited, which writes a new id into the
 * calendar files before the record and takes it back out when the record is not stored. Select in
 * mode 0 loads the schedule, sets how it runs and hands it back through the request.
 */
#include "schedule/forms/TfmSchedSelct.h"

#include "model/EConvertError.h"
#include "platform/engine/EDBEngineError.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Exception.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/HelpRequest.h"
#include "platform/sys/HelpTopics.h"
#include "platform/sys/Prompter.h"
#include "reports/engine/RptDateTimeText.h"
#include "reports/engine/RptPreviewRequest.h"
#include "platform/sys/ScopeGuard.h"
#include "schedule/CalendarScheduleIds.h"
#include "schedule/SchedList.h"
#include "schedule/ScheduleForms.h"
#include "schedule/TQrSchedule.h"
#include "schedule/tSchedule.h"
#include "widgets/WdgButtonColumn.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <optional>

namespace {
// Builds an hours:minutes field. The mask "09:99;_" leaves the first hour digit optional, requires
// the other three and shows blanks as '_'.
QLineEdit* TimeField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setInputMask(QStringLiteral("09:99;_"));
  field->setText(QStringLiteral("00:00"));
  field->setMaximumWidth(60);
  // A blank typed over becomes 0 at once, the caret staying where it was.
  QObject::connect(field, &QLineEdit::textEdited, field, [field] {
    QString shown = field->displayText();
    // Example: deleting the last digit of "12:34" shows "12:3_", which becomes "12:30".
    if (!shown.contains(QLatin1Char('_')) && !shown.contains(QLatin1Char(' '))) return;
    shown.replace(QLatin1Char('_'), QLatin1Char('0')).replace(QLatin1Char(' '), QLatin1Char('0'));
    // setText moves the caret to the end, so its place is saved here and restored after.
    const int caret = field->cursorPosition();
    field->setText(shown);
    field->setCursorPosition(caret);
  });
  return field;
}

// The program's main window, when it has one.
const QWidget* MainWindow() {
  // Only a visible QMainWindow counts; with none, the caller leaves the dialog where it is.
  for (const QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<const QMainWindow*>(top) && top->isVisible()) return top;
  return nullptr;
}

bool Confirmed(const QString& text) {
  // No is not the default; any answer other than Yes counts as no.
  return Prompter::Current().Ask(Prompter::Kind::Confirmation, QString(), text, Prompter::Yes | Prompter::No,
                                 Prompter::Yes) == Prompter::Yes;
}
} // namespace

TfmSchedSelct::TfmSchedSelct(ScheduleListRequest& request, QWidget* parent)
    : QDialog(parent), SchedList(new QListWidget(this)), rgMode(new QButtonGroup(this)),
      edtListTime(TimeField(this, "edtListTime")), edtSchedTime(TimeField(this, "edtSchedTime")),
      runChoices(new QGroupBox(QStringLiteral("Run Schedule As"), this)), request_(request) {
  // Reset first, so a dialog closed without Select hands back no schedule.
  request_.chosen.reset();
  setWindowTitle(QStringLiteral("Schedule List"));
  SchedList->setObjectName(QStringLiteral("SchedList"));
  auto* choices = new QGridLayout(runChoices);
  // The button ids 0 to 3 follow this order and become the schedule's RunMode in btnSelectClick;
  // only 2 and 3 have time fields.
  const char* const items[] = {"Run as scheduled", "Run as list now", "Run as list in", "Run with scheduled intervals in"};
  for (int i = 0; i < 4; ++i) {
    auto* item = new QRadioButton(QLatin1String(items[i]), runChoices);
    rgMode->addButton(item, i);
    choices->addWidget(item, i, 0);
  }
  choices->addWidget(edtListTime, 2, 1);
  choices->addWidget(new QLabel(QStringLiteral("hrs"), runChoices), 2, 2);
  choices->addWidget(edtSchedTime, 3, 1);
  choices->addWidget(new QLabel(QStringLiteral("hrs"), runChoices), 3, 2);
  rgMode->button(0)->setChecked(true);
  // idToggled fires for the button turned off as well as the one turned on; repainting once, for
  // the one turned on, is enough.
  connect(rgMode, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) PaintTimeFields();
  });
  edtListTime->installEventFilter(this);
  edtSchedTime->installEventFilter(this);
  PaintTimeFields();

  auto* left = new QVBoxLayout;
  left->addWidget(SchedList, 1);
  left->addWidget(runChoices);
  auto* column = new QVBoxLayout;
  AddButtonColumn(*this, *column,
                  {{"btnSelect", "Select", "", [this] { btnSelectClick(); }},
                   {"btnAdd", "Add", "", [this] { btnAddClick(); }},
                   {"btnEdit", "Edit", "", [this] { btnEditClick(); }},
                   {"btnListing", "View/Print List", "", [this] { btnListingClick(); }},
                   {"btnDup", "Duplicate", "", [this] { btnDupClick(); }},
                   {"btnDelete", "Delete", "", [this] { btnDeleteClick(); }},
                   {"btnHelp", "Help", "", [] { ShowHelpTopic(HelpTopics::Schedules); }},
                   {"btnCancel", "Cancel", "", [this] { reject(); }, true}});
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(column);
  connect(SchedList, &QListWidget::itemDoubleClicked, this, &TfmSchedSelct::btnSelectClick);

  auto* select = findChild<QPushButton*>(QStringLiteral("btnSelect"));
  // In other modes the Select button is off and the run choices are hidden, but a double click
  // still reaches btnSelectClick, which then edits.
  const bool running = request_.mode == 0;
  select->setEnabled(running);
  runChoices->setVisible(running);
  resize(460, running ? 377 : 269);
  // Half way between the screen's corner and the main window's.
  if (const QWidget* main = MainWindow()) move(main->pos().x() / 2, main->pos().y() / 2);
  QStringList damaged;
  // Damaged ids are still listed, marked, so that they can be deleted.
  for (const QString& id : LoadScheduleList(TSchedLookups::Stored(), &damaged)) AddId(id, damaged.contains(id));
  if (SchedList->count() > 0) SchedList->setCurrentRow(0);
  TellRepairs();
}

// What the listings removed since the list was last shown (this one's or the calendar's),
// once the window is up.
void TfmSchedSelct::TellRepairs() {
  // Taken, not read: a repair is reported once, here or in the calendar.
  const QStringList repairs = TakeScheduleRepairs();
  if (repairs.isEmpty()) return;
  // A zero timer runs after the constructor has returned and the event loop has resumed, so the
  // message comes after the window is shown.
  QTimer::singleShot(0, this, [repairs] {
    Prompter::ShowMessage(QStringLiteral("Schedules were repaired: their machines or scripts are no longer stored.\n") +
                          repairs.join(QLatin1Char('\n')));
  });
}

// Entering a time field chooses its way of running.
bool TfmSchedSelct::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == edtListTime) rgMode->button(2)->setChecked(true);
    if (watched == edtSchedTime) rgMode->button(3)->setChecked(true);
  }
  // The focus event is passed on, not consumed, so the field still gets the focus.
  return QDialog::eventFilter(watched, event);
}

// The field of the chosen way in the window colour, the other in the buttons' colour.
void TfmSchedSelct::PaintTimeFields() {
  // -1 when no way is checked, which leaves both fields in the buttons' colour.
  const int chosen = rgMode->checkedId();
  for (const auto& [field, item] : {std::pair{edtListTime, 2}, std::pair{edtSchedTime, 3}}) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, this->palette().color(chosen == item ? QPalette::Base : QPalette::Button));
    field->setPalette(palette);
  }
}

// Case aside, as the ids are unique case aside. A damaged schedule says so and can only be
// deleted.
void TfmSchedSelct::AddId(const QString& id, bool damaged) {
  int row = 0;
  while (row < SchedList->count() && IdOf(*SchedList->item(row)).compare(id, Qt::CaseInsensitive) < 0) ++row;
  auto* item = new QListWidgetItem(damaged ? QStringLiteral("%1   (damaged)").arg(id) : id);
  // The bare id, which IdOf reads back whatever the shown text says.
  item->setData(Qt::UserRole, id);
  if (damaged) {
    item->setForeground(Qt::red);
    item->setToolTip(QStringLiteral("This schedule cannot be read. Delete removes it; the others are not affected."));
  }
  SchedList->insertItem(row, item);
}

QString TfmSchedSelct::IdOf(const QListWidgetItem& item) { return item.data(Qt::UserRole).toString(); }

void TfmSchedSelct::AfterChange() {
  SchedList->clearSelection();
  // With no current item, SelectedId gives an empty id until the user picks again, so a button
  // pressed now does nothing.
  SchedList->setCurrentItem(nullptr);
}

QString TfmSchedSelct::SelectedId() const {
  const QListWidgetItem* item = SchedList->currentItem();
  // The current item counts only while it is also selected.
  return item && item->isSelected() ? IdOf(*item) : QString();
}

void TfmSchedSelct::NotLoaded(const QString& id, const QString& readError) {
  // An empty read error means the record is gone rather than damaged.
  if (readError.isEmpty()) return Vanished(id);
  Prompter::ShowMessage(QStringLiteral("Schedule %1 cannot be read (%2). It can only be deleted.").arg(id, readError),
                        Prompter::Kind::Warning);
}

void TfmSchedSelct::Vanished(const QString& id) {
  Prompter::ShowMessage(QStringLiteral("Schedule %1 is no longer stored.").arg(id), Prompter::Kind::Warning);
  // Removes the current row, which is the item of the id SelectedId gave the caller.
  delete SchedList->takeItem(SchedList->currentRow());
  AfterChange();
}

namespace {
QStringList Ids(const QListWidget& list) {
  QStringList ids;
  for (int i = 0; i < list.count(); ++i) ids << TfmSchedSelct::IdOf(*list.item(i));
  return ids;
}
} // namespace

void TfmSchedSelct::btnAddClick() {
  tSchedule schedule;
  // A default-constructed schedule, filled in by the form.
  ScheduleMaintRequest edit{schedule, Ids(*SchedList)};
  if (FormRegistry::Show(edit) != ScheduleForms::FormOk) return;
  InsertSchedule(schedule);
  AddId(schedule.ScheduleId);
  AfterChange();
}

void TfmSchedSelct::btnEditClick() {
  const QString id = SelectedId();
  if (id.isEmpty()) return;
  QString readError;
  std::unique_ptr<tSchedule> schedule = LoadSchedule(id, &readError);
  if (!schedule) return NotLoaded(id, readError);
  ScheduleMaintRequest edit{*schedule, Ids(*SchedList)};
  const bool accepted = FormRegistry::Show(edit) == ScheduleForms::FormOk;
  // The item is removed whether or not the edit was accepted and added back under the new or old
  // id, so a renamed schedule moves to its sorted place. It is not added back when the record has
  // gone and was not stored anew.
  delete SchedList->takeItem(SchedList->currentRow());
  if (accepted && !StoreEdited(id, *schedule)) {
    AfterChange();
    return;
  }
  AddId(accepted ? schedule->ScheduleId : id);
  AfterChange();
}

// The calendar names schedules by id: a new id goes into its files in the same step, before
// the record is renamed, and comes out of them again when the record is not.
bool TfmSchedSelct::StoreEdited(const QString& id, tSchedule& schedule) {
  std::optional<CalendarScheduleIds::TRename> rename;
  // The calendar files change only when the id did.
  if (schedule.ScheduleId != id) {
    try {
      rename.emplace(CalendarScheduleIds::Folder(), id, schedule.ScheduleId);
      rename->Write();
    } catch (const Exception& e) {
      Prompter::ShowMessage(QStringLiteral("Schedule %1 was not renamed %2: the calendar files could not follow the new "
                                           "id (%3). Its other changes were stored.")
                                .arg(id, schedule.ScheduleId, e.Message()),
                            Prompter::Kind::Warning);
      // With the rename refused, the later undo has nothing to take back, and the record is stored
      // under its old id with its other changes.
      rename.reset();
      schedule.ScheduleId = id;
    }
  }
  const auto undo = [&rename] {
    if (!rename) return;
    try {
      // A failure to undo is reported and not thrown, so storing goes on.
      rename->Undo();
    } catch (const Exception& e) {
      Prompter::ShowMessage(QStringLiteral("The calendar files could not be given back their old schedule id (%1).").arg(e.Message()),
                            Prompter::Kind::Warning);
    }
  };
  // Leaving by an exception takes the rename back; the refusal below takes it back through the
  // undo call.
  const auto undoOnFailure = OnScopeFailure(undo);
  // False from UpdateSchedule means the record under the old id is gone.
  if (UpdateSchedule(id, schedule)) return true;
  // Gone while it was edited: never written over the record the file stands on.
  if (Confirmed(QStringLiteral("Schedule %1 is no longer stored. Store the edited schedule as a new one?").arg(id))) {
    InsertSchedule(schedule);
    return true;
  }
  // Called explicitly, as this return is not an exception.
  undo();
  return false;
}

void TfmSchedSelct::btnDupClick() {
  const QString id = SelectedId();
  if (id.isEmpty()) return;
  QString readError;
  std::unique_ptr<tSchedule> schedule = LoadSchedule(id, &readError);
  if (!schedule) return NotLoaded(id, readError);
  // The copy starts without an id; it is stored under whatever id the form leaves.
  schedule->ScheduleId.clear();
  ScheduleMaintRequest edit{*schedule, Ids(*SchedList)};
  if (FormRegistry::Show(edit) != ScheduleForms::FormOk) return;
  InsertSchedule(*schedule);
  AddId(schedule->ScheduleId);
  AfterChange();
}

void TfmSchedSelct::btnDeleteClick() {
  const QString id = SelectedId();
  if (id.isEmpty()) return;
  // False means there was nothing to delete; Vanished removes the item and tells the user.
  if (!DeleteSchedule(id)) return Vanished(id);
  delete SchedList->takeItem(SchedList->currentRow());
  AfterChange();
}

void TfmSchedSelct::btnListingClick() {
  // Every listed id is printed, not only the highlighted one.
  QList<TQrLinesListing::Row> rows = TQrSchedule::Rows(Ids(*SchedList));
  if (rows.isEmpty()) return; // nothing to print
  TQrSchedule report(std::move(rows), RptDateTimeText::Shown(Clock::Current().Now()));
  RptPreviewRequest preview{report, std::nullopt};
  FormRegistry::Show(preview);
}

double TfmSchedSelct::OffsetOf(const QLineEdit& field) {
  const QString shown = field.displayText();
  static const QRegularExpression time(QStringLiteral("^([0-9_ ]{1,2}):([0-9_ ]{2})$"));
  const QRegularExpressionMatch match = time.match(shown);
  // Blanks from the mask read as 0.
  const auto digits = [](QString text) { return text.replace(QLatin1Char('_'), QLatin1Char('0')).replace(QLatin1Char(' '), QLatin1Char('0')).toInt(); };
  const int hours = match.hasMatch() ? digits(match.captured(1)) : -1;
  const int minutes = match.hasMatch() ? digits(match.captured(2)) : -1;
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
    throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(shown));
  // A fraction of a day. Example: "1:30" gives 90 / 1440 = 0.0625, and " 2:_5" reads as 2:05, 125
  // / 1440. "25:00" or text that does not match throws.
  return (hours * 60 + minutes) / 1440.0;
}

void TfmSchedSelct::btnSelectClick() {
  if (request_.mode != 0) return btnEditClick();
  const QString id = SelectedId();
  if (id.isEmpty()) return;
  // With no way checked, the schedule runs as scheduled (0).
  const int mode = std::max(rgMode->checkedId(), 0);
  // Ways 0 and 1 run with no offset; only the field of the chosen way is read.
  double offset = 0;
  try {
    if (mode == 2) offset = OffsetOf(*edtListTime);
    if (mode == 3) offset = OffsetOf(*edtSchedTime);
  } catch (const EConvertError& e) {
    // A bad time keeps the dialog open, before anything is loaded.
    return Prompter::ShowMessage(e.Message(), Prompter::Kind::Error);
  }
  QString readError;
  std::unique_ptr<tSchedule> schedule = LoadSchedule(id, &readError);
  if (!schedule) return NotLoaded(id, readError);
  // Set on the loaded copy only; nothing is written back to the stored schedule here.
  schedule->RunMode = mode;
  schedule->RunOffset = offset;
  // The request takes ownership of the schedule, and accept closes the dialog.
  request_.chosen = std::move(schedule);
  accept();
}
