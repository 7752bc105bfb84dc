/*
 * The "Machine List" dialog: it lists the stored machine ids, and its buttons select, edit, add,
 * duplicate, delete, list or cancel. Each action reads the highlighted id and fetches that machine
 * again with FindMachine, so a record deleted meanwhile is reported and its stale row is dropped
 * instead of being acted on. With a maintenance request Select is switched off and a double-click
 * edits instead. The chosen machine is handed back through request_.selection.Chosen, which is
 * cleared at construction and on Cancel.
 */
#include "app/machines/forms/TfmMachSelct.h"

#include "app/machines/MachineEdits.h"
#include "app/machines/MachineListing.h"
#include "model/EcrForms.h"
#include "model/MachineList.h"
#include "model/StoredUsers.h"
#include "model/tMachine.h"
#include "model/tMachineSelection.h"
#include "platform/sys/EUserAbort.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/HelpRequest.h"
#include "platform/sys/HelpTopics.h"
#include "platform/sys/Prompter.h"
#include "reports/engine/RptPreviewRequest.h"
#include "widgets/WdgButtonColumn.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
void TellNotStored() {
  Prompter::Current().Ask(Prompter::Kind::Warning, QString(),
                          QStringLiteral("This machine is no longer stored; the list has been brought up to date"),
                          Prompter::Ok, Prompter::Ok);
}
} // namespace

TfmMachSelct::TfmMachSelct(MachineListRequest& request, QWidget* parent)
    : QDialog(parent), request_(request), list_(new QListWidget(this)) {
  // Chosen starts empty, so a window closed without Select hands back no machine.
  request_.selection.Chosen.reset();
  setObjectName(QStringLiteral("fmMachSelct"));
  setWindowTitle(QStringLiteral("Machine List"));
  list_->setObjectName(QStringLiteral("MachineList"));
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_, 1);
  auto* buttons = new QVBoxLayout;
  layout->addLayout(buttons);
  AddButtonColumn(*this, *buttons,
                  {{"btnSelect", "Select", "Select the Highlighted Machine", [this] { Select(); }},
                   {"btnEdit", "Edit", "Edit The highlighted Machine", [this] { Edit(); }},
                   {"btnAddMachine", "Add Machine", "Add a new Machine ", [this] { AddMachine(); }},
                   {"btnDup", "Duplicate", "Create a copy of the selected machine", [this] { Duplicate(); }},
                   {"btnDeleteMachine", "Delete Machine", "Delete the highlighted Machine", [this] { DeleteMachine(); }},
                   {"btnListing", "Print Listing", "", [this] { Listing(); }},
                   {"btnHelp", "Help", "", [this] { Help(); }},
                   {"btnCancel", "Cancel", "", [this] { Cancel(); }, true}});
  auto* select = findChild<QPushButton*>(QStringLiteral("btnSelect"));
  // In maintenance the Select button is neither enabled nor default, so Enter cannot pick a
  // machine; Select() also returns at once.
  select->setEnabled(!request_.maintenance);
  select->setDefault(!request_.maintenance);
  connect(list_, &QListWidget::itemDoubleClicked, this, &TfmMachSelct::DoubleClicked);

  QStringList ids;
  ListMachines(ids);
  list_->addItems(ids);
  // An empty list has no current row, and every action that needs an id then returns without doing
  // anything.
  if (list_->count() > 0) list_->setCurrentRow(0);
  resize(420, 300);
}

QStringList TfmMachSelct::Entries() const {
  QStringList ids;
  for (int i = 0; i < list_->count(); ++i) ids << list_->item(i)->text();
  return ids;
}

QString TfmMachSelct::SelectedId() const {
  const QListWidgetItem* item = list_->currentItem();
  // A current row the user has deselected gives an empty id, which the actions treat as "nothing
  // highlighted".
  return item && item->isSelected() ? item->text() : QString();
}

void TfmMachSelct::SelectEntry(const QString& id) {
  const QList<QListWidgetItem*> items = list_->findItems(id, Qt::MatchExactly);
  // An id not in the list leaves the current row as it was.
  if (!items.isEmpty()) list_->setCurrentItem(items.first());
}

void TfmMachSelct::DoubleClicked() {
  if (request_.maintenance)
    Edit();
  else
    Select();
}

void TfmMachSelct::Select() {
  if (request_.maintenance) return;
  const QString id = SelectedId();
  if (id.isEmpty()) return;
  // The machine is read from storage again, not taken from the list, since its record may have
  // been deleted since the list was filled.
  std::unique_ptr<tMachine> chosen = FindMachine(id);
  if (!chosen) {
    TellNotStored();
    // takeItem hands the row over to the caller, so it is deleted here.
    delete list_->takeItem(list_->currentRow());
    return;
  }
  request_.selection.Chosen = std::move(chosen);
  accept();
}

void TfmMachSelct::AddNew(tMachine& machine) {
  try {
    // true marks a new machine; the list's ids go along for the duplicate-id check, and false
    // means the user cancelled.
    if (!machine.DoMaint(true, Entries())) return;
  } catch (const EUserAbort&) {
    return; // the register model was not chosen: nothing to add
  }
  ::AddMachine(machine);
  list_->addItem(machine.MachineId);
  // The list is sorted before the new id is looked up, so the row that gets highlighted is the new
  // one wherever it lands.
  list_->sortItems();
  SelectEntry(machine.MachineId);
}

void TfmMachSelct::AddMachine() {
  tMachine machine;
  AddNew(machine);
}

void TfmMachSelct::Duplicate() {
  const QString id = SelectedId();
  if (id.isEmpty()) return;
  const std::unique_ptr<tMachine> original = FindMachine(id);
  if (!original) return TellNotStored();
  const std::unique_ptr<tMachine> copy = MachineEdits::DuplicateOf(*original);
  // The copy's id is empty, so the maintenance window, opened as for a new machine, asks for one.
  AddNew(*copy);
}

void TfmMachSelct::Edit() {
  // The row is held here so that the row that gets renamed or removed later is this one, found
  // again by row(item).
  QListWidgetItem* item = list_->currentItem();
  const QString oldId = SelectedId();
  if (oldId.isEmpty()) return;
  const std::unique_ptr<tMachine> machine = FindMachine(oldId);
  if (!machine) {
    TellNotStored();
    delete list_->takeItem(list_->row(item));
    return;
  }
  try {
    if (!machine->DoMaint(false, Entries())) return;
  } catch (const EUserAbort&) {
    return; // a stored machine without a register model, and none was chosen
  }
  // The write looks up the record under oldId, since the edit may have changed MachineId; false
  // means the record vanished while the window was open.
  if (!MachineEdits::ReplaceMachine(oldId, *machine)) {
    TellNotStored();
    delete list_->takeItem(list_->row(item));
    return;
  }
  // The schedules' events on the machine follow it to its new id.
  StoredUsers::Renamed(StoredUsers::TKind::Machine, oldId, machine->MachineId);
  // Only this row's text changes; the list is not sorted again.
  item->setText(machine->MachineId);
}

void TfmMachSelct::DeleteMachine() {
  const QString id = SelectedId();
  if (id.isEmpty()) return;
  QString question = QStringLiteral("Deleting this machine will also delete schedules associated with it");
  // The schedules that use it, by name: their events on this machine go with it.
  if (const QStringList users = StoredUsers::Of(StoredUsers::TKind::Machine, id); !users.isEmpty())
    question += QStringLiteral("\n\nMachine %1 is used by these schedules:\n%2").arg(id, users.join(QLatin1Char('\n')));
  const Prompter::Answer answer =
      Prompter::Current().Ask(Prompter::Kind::Warning, QString(), question, Prompter::Ok | Prompter::Cancel, Prompter::Cancel);
  if (answer != Prompter::Ok) return;
  // Only the record found under the id goes; the schedules' events on it go with it at once.
  if (::DeleteMachine(id)) StoredUsers::Deleted(StoredUsers::TKind::Machine, id);
  // The row goes whether or not a record was found to delete.
  delete list_->takeItem(list_->currentRow());
}

void TfmMachSelct::Listing() {
  const QStringList ids = Entries();
  if (ids.isEmpty()) return; // an empty list prints nothing
  const std::unique_ptr<MachineListing> listing = MakeMachineListing(ids);
  RptPreviewRequest preview{*listing->report, std::nullopt};
  FormRegistry::Show(preview);
}

void TfmMachSelct::Help() { ShowHelpTopic(HelpTopics::Machines); }

void TfmMachSelct::Cancel() {
  // Cancel clears Chosen again.
  request_.selection.Chosen.reset();
  reject();
}
