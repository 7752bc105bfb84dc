/*
 * Edits a schedule's id, export options and events in a dialog, working on copies of the events
 * that the dialog owns in events_. Each list item carries a pointer to its copy under kEventRole
 * and the unpadded edit line under kLineRole. AddLine, RemoveLine and Relist keep the items and
 * events_ in step, and ShowLines re-pads every item's text after each change. A TUsersScope
 * callback pair renames or drops copies when a machine or script changes while the dialog is open.
 * The schedule itself is changed only in btnAcptClick, after every check has passed.
 */
#include "schedule/forms/TfmScheduleMaint.h"

#include "model/PollExport.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/HelpRequest.h"
#include "platform/sys/HelpTopics.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/ScopeGuard.h"
#include "schedule/ScheduleColumns.h"
#include "schedule/ScheduleForms.h"
#include "schedule/ScheduleUsers.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"
#include "store/streaming/TObjectStream.h"
#include "widgets/WdgButtonColumn.h"
#include "widgets/WdgFileDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Asks for a save name through a save dialog; it returns the first selected path, or an empty
// string when the dialog is not accepted.
QString AskFile(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setNameFilters(PollExport::FileFilters());
  WdgFileDialog::SuffixFollowsChosenKind(dialog);
  // Only a name is chosen here: each run writes the file as "Export File" says.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// CopyObject yields a TObject, which is cast back to tSchEvent; the copy is owned by the caller.
std::unique_ptr<tSchEvent> CopyEvent(const tSchEvent& event) {
  std::unique_ptr<TObject> copy = CopyObject(&event);
  return std::unique_ptr<tSchEvent>(static_cast<tSchEvent*>(copy.release()));
}

// The item's raw pointer to its working copy, owned by events_.
constexpr int kEventRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1; // the event's whole line, which sorts the list
} // namespace

// The widgets are parented to the dialog, so Qt deletes them with it. The schedule is only read
// here, and IdsInUse is kept for the duplicate check in btnAcptClick.
TfmScheduleMaint::TfmScheduleMaint(tSchedule& schedule, const QStringList& idsInUse, QWidget* parent)
    : QDialog(parent), edSchId(new QLineEdit(this)), lbSchEvents(new QListWidget(this)),
      cbxAutoExport(new QCheckBox(QStringLiteral("Auto Export"), this)),
      cbxAutoReport(new QCheckBox(QStringLiteral("Auto Report (Auto Print)"), this)), edtFileName(new QLineEdit(this)),
      btnBrowse(new QPushButton(QStringLiteral("Browse"), this)), rgpExportFile(new QButtonGroup(this)),
      EditedSchedule(schedule), IdsInUse(idsInUse) {
  setWindowTitle(QStringLiteral("Schedule Maintenance"));
  edSchId->setObjectName(QStringLiteral("edSchId"));
  edSchId->setMaxLength(tSchedule::MaxIdLength);
  edSchId->setToolTip(QStringLiteral("A unique name for this Schedule"));
  lbSchEvents->setObjectName(QStringLiteral("lbSchEvents"));
  lbSchEvents->setToolTip(QStringLiteral("The machines to poll and times to poll them"));
  // A fixed-pitch font lets the padded id columns that ShowLines writes line up from row to row.
  QFont fixed = lbSchEvents->font();
  fixed.setFamily(QStringLiteral("monospace"));
  fixed.setStyleHint(QFont::Monospace);
  lbSchEvents->setFont(fixed);

  auto* fileBox = new QGroupBox(QStringLiteral("Export File"), this);
  auto* fileItems = new QHBoxLayout(fileBox);
  const char* const items[] = {"Overwrite File", "Append To File", "Auto New (Date/Time)"};
  // The button ids 0, 1 and 2 follow the captions' order. They are the values stored in and read
  // from AppendFile.
  for (int i = 0; i < 3; ++i) {
    auto* item = new QRadioButton(QLatin1String(items[i]), fileBox);
    rgpExportFile->addButton(item, i);
    fileItems->addWidget(item);
  }
  auto* options = new QVBoxLayout;
  options->addWidget(new QLabel(QStringLiteral("Options"), this));
  options->addWidget(cbxAutoExport);
  options->addWidget(cbxAutoReport);
  auto* file = new QHBoxLayout;
  file->addWidget(new QLabel(QStringLiteral("Export File Name:"), this));
  file->addWidget(edtFileName, 1);
  file->addWidget(btnBrowse);
  options->addLayout(file);
  options->addWidget(fileBox);

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Schedule ID"), this));
  left->addWidget(edSchId);
  left->addWidget(new QLabel(QStringLiteral("Scheduled Events"), this));
  left->addWidget(lbSchEvents, 1);
  left->addLayout(options);
  auto* column = new QVBoxLayout;
  AddButtonColumn(*this, *column,
                  {{"btnAdd", "Add Event", "Add a new Event", [this] { btnAddClick(); }},
                   {"btnEdit", "Edit Event", "Edit the highlighted Event", [this] { btnEditClick(); }},
                   {"btnDelete", "Delete Event", "Delete the highlighted Event", [this] { btnDeleteClick(); }},
                   {"btnAcpt", "Accept", "Accept the Schedule", [this] { btnAcptClick(); }, true},
                   {"btnCancel", "Cancel", "Discard all changes", [this] { reject(); }},
                   {"btnHelp", "Help", "", [] { ShowHelpTopic(HelpTopics::Schedules); }}});
  // AddButtonColumn creates the buttons, so the members are looked up by the object names given
  // above.
  btnAdd = findChild<QPushButton*>(QStringLiteral("btnAdd"));
  btnEdit = findChild<QPushButton*>(QStringLiteral("btnEdit"));
  btnDelete = findChild<QPushButton*>(QStringLiteral("btnDelete"));
  btnAcpt = findChild<QPushButton*>(QStringLiteral("btnAcpt"));
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(column);
  resize(640, 460);

  // clicked fires only on user clicks, not on setChecked, so the constructor calls
  // cbxAutoExportClick itself below.
  connect(cbxAutoExport, &QCheckBox::clicked, this, &TfmScheduleMaint::cbxAutoExportClick);
  connect(btnBrowse, &QPushButton::clicked, this, &TfmScheduleMaint::btnBrowseClick);
  connect(edtFileName, &QLineEdit::editingFinished, this, &TfmScheduleMaint::edtFileNameExit);
  connect(lbSchEvents, &QListWidget::itemDoubleClicked, this, &TfmScheduleMaint::btnEditClick);

  edSchId->setText(EditedSchedule.ScheduleId);
  cbxAutoExport->setChecked(EditedSchedule.AutoExport);
  cbxAutoReport->setChecked(EditedSchedule.AutoReport);
  edtFileName->setText(EditedSchedule.FileName);
  // An AppendFile with no matching id returns a null button, and then no option is checked.
  if (QAbstractButton* item = rgpExportFile->button(EditedSchedule.AppendFile)) item->setChecked(true);
  // Applies the loaded Auto Export state to the file controls' enabled state.
  cbxAutoExportClick();
  // The schedule's events are counted from 1. Each gets its own copy, so edits never touch the
  // schedule before Accept.
  for (int i = 1; i <= EditedSchedule.EventCount(); ++i) AddLine(CopyEvent(*EditedSchedule.Event(i)));
  // Created last, once the list holds every copy the callbacks may rename or remove.
  users_ = std::make_unique<StoredUsers::TUsersScope>(
      [this](StoredUsers::TKind kind, const QString& oldId, const QString& newId) { RenameInEvents(kind, oldId, newId); },
      [this](StoredUsers::TKind kind, const QString& id) { RemoveFromEvents(kind, id); });
}

TfmScheduleMaint::~TfmScheduleMaint() {
  // The file name loses the cursor while the window's parts go: that is no leaving to check.
  edtFileName->disconnect(this);
}

// A function-local static, shared by every dialog, that starts as AskFile and can be reassigned by
// whoever replaces it.
std::function<QString(QWidget*)>& TfmScheduleMaint::AskExportFile() {
  static std::function<QString(QWidget*)> ask = AskFile;
  return ask;
}

// Sorted by the edit line; shown with the ids in the columns of the list.
int TfmScheduleMaint::AddLine(std::unique_ptr<tSchEvent> event) {
  const QString line = event->GetEditLine();
  // Walks past every line that compares less than or equal to the new one. Equal lines keep their
  // order and the new one goes after them. Example: lines "b", "d" and new "c": "b" <= "c" gives
  // row 1, "d" stops the walk, so "c" is inserted at row 1.
  int row = 0;
  while (row < lbSchEvents->count() &&
         lbSchEvents->item(row)->data(kLineRole).toString().compare(line, Qt::CaseInsensitive) <= 0)
    ++row;
  auto* item = new QListWidgetItem;
  item->setData(kLineRole, line);
  item->setData(kEventRole, QVariant::fromValue(static_cast<void*>(event.get())));
  lbSchEvents->insertItem(row, item);
  events_.push_back(std::move(event));
  // Adding an event may lengthen a column, so every line's padding is redone, not just this one.
  ShowLines();
  return row;
}

void TfmScheduleMaint::ShowLines() {
  QList<const tSchEvent*> events;
  for (int row = 0; row < lbSchEvents->count(); ++row) events << EventAt(row);
  // The widths come from every listed event, so a long machine id in one row widens that column in
  // all rows.
  const ScheduleColumns::TWidths widths = ScheduleColumns::Widths(events, ScheduleColumns::kEditIdWidth);
  for (int row = 0; row < lbSchEvents->count(); ++row)
    lbSchEvents->item(row)->setText(events[row]->EditLineIn(widths.machine, widths.script));
}

void TfmScheduleMaint::RemoveLine(int row) {
  // The pointer is read before the item goes, because EventAt needs the item. Erasing the owner
  // then destroys the event. Callers call ShowLines themselves.
  const tSchEvent* event = EventAt(row);
  delete lbSchEvents->takeItem(row);
  std::erase_if(events_, [event](const auto& e) { return e.get() == event; });
}

tSchEvent* TfmScheduleMaint::EventAt(int row) const {
  const QListWidgetItem* item = lbSchEvents->item(row);
  return item ? static_cast<tSchEvent*>(item->data(kEventRole).value<void*>()) : nullptr;
}

// The item's line again, in its place.
void TfmScheduleMaint::Relist(int row) {
  // Ownership moves out of events_ so that AddLine can take it back. AddLine reads the edit line
  // again, so a changed event is sorted into its new place and then highlighted.
  tSchEvent* event = EventAt(row);
  const auto owned = std::find_if(events_.begin(), events_.end(), [event](const auto& e) { return e.get() == event; });
  std::unique_ptr<tSchEvent> taken = std::move(*owned);
  events_.erase(owned);
  delete lbSchEvents->takeItem(row);
  lbSchEvents->setCurrentRow(AddLine(std::move(taken)));
}

void TfmScheduleMaint::RenameInEvents(StoredUsers::TKind kind, const QString& oldId, const QString& newId) {
  // The highlight is kept by pointer, because relisting moves rows.
  const tSchEvent* current = EventAt(lbSchEvents->currentRow());
  QList<const tSchEvent*> renamed;
  // The renamed events are collected first and relisted afterwards. Relist erases from and pushes
  // to events_, which must not happen while it is being iterated.
  for (const std::unique_ptr<tSchEvent>& event : events_)
    if (RenameInEvent(*event, kind, oldId, newId)) renamed << event.get();
  for (const tSchEvent* event : renamed) Relist(RowOf(event));
  lbSchEvents->setCurrentRow(RowOf(current));
}

void TfmScheduleMaint::RemoveFromEvents(StoredUsers::TKind kind, const QString& id) {
  // The event open in the editor is skipped below. The deletion is noted so that btnEditClick can
  // judge that event once the editor has closed.
  if (editing_) deletedWhileEditing_.append({kind, id});
  const int current = lbSchEvents->currentRow();
  const tSchEvent* highlighted = EventAt(current);
  bool removed = false;
  // Runs from the bottom up, so removing a row does not shift the rows still to be visited.
  for (int row = lbSchEvents->count() - 1; row >= 0; --row) {
    const tSchEvent* event = EventAt(row);
    if (event == editing_ || !EventNames(*event, kind, id)) continue;
    RemoveLine(row);
    removed = true;
  }
  if (!removed) return;
  ShowLines();
  const int row = RowOf(highlighted);
  // A surviving highlight keeps its event. Otherwise the same row index is used, clamped to the
  // last row. Example: row 3 of 5 highlighted, rows 2 and 3 removed, 3 rows left: min(3, 2) gives
  // row 2. An empty list gives -1.
  lbSchEvents->setCurrentRow(row >= 0 ? row : std::min(current, lbSchEvents->count() - 1));
}

int TfmScheduleMaint::RowOf(const tSchEvent* event) const {
  for (int row = 0; row < lbSchEvents->count(); ++row)
    if (EventAt(row) == event) return row;
  return -1;
}

void TfmScheduleMaint::cbxAutoExportClick() {
  const bool on = cbxAutoExport->isChecked();
  btnBrowse->setEnabled(on);
  edtFileName->setEnabled(on);
  for (QAbstractButton* item : rgpExportFile->buttons()) item->setEnabled(on);
}

void TfmScheduleMaint::btnBrowseClick() {
  const QString file = AskExportFile()(this);
  if (!file.isEmpty()) edtFileName->setText(file);
}

// An empty name stays empty, so that Accept asks for one.
void TfmScheduleMaint::edtFileNameExit() {
  const QString name = edtFileName->text();
  const QString last = name.right(4).toLower();
  if (!name.isEmpty() && last != QLatin1String(".txt") && last != QLatin1String(".csv"))
    edtFileName->setText(name + QStringLiteral(".txt"));
}

void TfmScheduleMaint::btnAddClick() {
  // Each OK adds the event and opens the editor again on a copy of it, so the next event starts
  // from the last one's values. A cancel ends the loop and drops the pending copy.
  auto event = std::make_unique<tSchEvent>();
  for (;;) {
    SchEventMaintRequest request{*event};
    if (FormRegistry::Show(request) != ScheduleForms::FormOk) return;
    std::unique_ptr<tSchEvent> next = CopyEvent(*event);
    AddLine(std::move(event));
    lbSchEvents->setCurrentRow(lbSchEvents->count() - 1);
    event = std::move(next);
  }
}

void TfmScheduleMaint::btnEditClick() {
  const int row = lbSchEvents->currentRow();
  if (row < 0) return;
  tSchEvent* event = EventAt(row);
  // The editor changes the working copy in place. editing_ tells RemoveFromEvents to leave this
  // event alone while the editor is open.
  editing_ = event;
  deletedWhileEditing_.clear();
  {
    // The guard clears editing_ however Show returns.
    const auto done = OnScopeExit([this] { editing_ = nullptr; });
    SchEventMaintRequest request{*event};
    FormRegistry::Show(request);
  }
  // A machine or script deleted from inside the editor takes the event out when the event
  // still names it (the editor was cancelled).
  for (const auto& [kind, id] : std::as_const(deletedWhileEditing_)) {
    if (!EventNames(*event, kind, id)) continue;
    RemoveLine(RowOf(event));
    ShowLines();
    lbSchEvents->setCurrentRow(std::min(row, lbSchEvents->count() - 1));
    return;
  }
  // Also after Cancel: the editor may have cleared a deleted machine. A rename made in the
  // editor may have moved the event's line meanwhile: it is found again.
  Relist(RowOf(event));
}

// The row index stays, clamped to the new last row. Example: deleting row 2 of 3 leaves rows 0 and
// 1, and min(2, 1) selects row 1.
void TfmScheduleMaint::btnDeleteClick() {
  const int row = lbSchEvents->currentRow();
  if (row < 0) return;
  RemoveLine(row);
  ShowLines();
  if (lbSchEvents->count() == 0) lbSchEvents->setCurrentRow(-1);
  else lbSchEvents->setCurrentRow(std::min(row, lbSchEvents->count() - 1));
}

void TfmScheduleMaint::btnAcptClick() {
  // The checks run in order: no events, Auto Export without a file name, an empty id, then an id
  // taken by another schedule. The schedule is written only after all of them pass.
  if (lbSchEvents->count() == 0)
    return Prompter::ShowMessage(QStringLiteral(
        "This schedule contains no events.  You can not save a schedule with no events.  If you wish to delete this "
        "schedule, please click Cancel and delete the schedule from the schedule list window."));
  if (cbxAutoExport->isChecked() && edtFileName->text().isEmpty())
    return Prompter::ShowMessage(QStringLiteral("You must have a filename selected if you plan on using Auto Export."));
  const QString id = edSchId->text();
  if (id.isEmpty()) {
    Prompter::Current().Ask(Prompter::Kind::Warning, QString(), QStringLiteral("Schedule ID required"), Prompter::Ok,
                            Prompter::Ok);
    return;
  }
  // A changed id is checked against IdsInUse without regard to letter case.
  if (id != EditedSchedule.ScheduleId && IdsInUse.contains(id, Qt::CaseInsensitive))
    return Prompter::ShowMessage(QStringLiteral("This Schedule Id is already in use."));
  EditedSchedule.ScheduleId = id;
  EditedSchedule.AutoExport = cbxAutoExport->isChecked();
  EditedSchedule.AutoReport = cbxAutoReport->isChecked();
  EditedSchedule.FileName = edtFileName->text();
  // When no option is checked, checkedId is -1 and 0 is stored.
  EditedSchedule.AppendFile = std::max(rgpExportFile->checkedId(), 0);
  // The predicate answers false for every event, and then the list's copies are added in row
  // order, so the schedule ends up holding fresh copies, not the dialog's own.
  EditedSchedule.KeepEvents([](const tSchEvent&) { return false; });
  for (int row = 0; row < lbSchEvents->count(); ++row) EditedSchedule.AddEvent(CopyEvent(*EventAt(row)));
  accept();
}
