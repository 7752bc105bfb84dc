/*
 * Edits one scheduled event through the reference it is given: the constructor shows the event's
 * time, fills the machine box and then, when the event still has a machine, the script box, and
 * warns about machines or scripts it cannot offer. Changing the machine refills the scripts. The
 * two Edit buttons open their pickers and refill the boxes afterwards. Accept is the only step
 * that writes time, machine and script into the event, and only when both boxes have a selection;
 * the constructor itself already clears a deleted machine from the event.
 */
#include "schedule/forms/TfmSchedEventMaint.h"

#include "comm/scripts/ScrptList.h"
#include "comm/scripts/tScrpt.h"
#include "model/MachineList.h"
#include "model/tEcr.h"
#include "model/tMachine.h"
#include "platform/sys/HelpRequest.h"
#include "platform/sys/HelpTopics.h"
#include "platform/sys/Prompter.h"
#include "reports/engine/RptDateTimeText.h"
#include "schedule/tSchEvent.h"
#include "widgets/WdgCancelButton.h"
#include "widgets/WdgPickerLayout.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>

TfmSchedEventMaint::TfmSchedEventMaint(tSchEvent& event, QWidget* parent)
    : QDialog(parent), cbMachId(new QComboBox(this)), cbScrptId(new QComboBox(this)),
      DateTimePicker1(new QTimeEdit(this)), btnAccept(new QPushButton(QStringLiteral("Accept"), this)),
      btnEdtMachs(new QPushButton(QStringLiteral("Edit Machines"), this)),
      btnEdtScrpts(new QPushButton(QStringLiteral("Edit Scripts"), this)), EditedEvent(event) {
  setWindowTitle(QStringLiteral("Scheduled Event"));
  cbMachId->setObjectName(QStringLiteral("cbMachId"));
  cbScrptId->setObjectName(QStringLiteral("cbScrptId"));
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  WdgPickerLayout(*DateTimePicker1, RptDateTimeText::ShownTimeLayout(true));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Machine to Poll"), cbMachId);
  form->addRow(QStringLiteral("Script to Use"), cbScrptId);
  form->addRow(QStringLiteral("Time to Poll"), DateTimePicker1);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  WdgMarkCancel(*cancel);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {btnAccept, cancel, btnEdtMachs, btnEdtScrpts, help}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  connect(btnAccept, &QPushButton::clicked, this, &TfmSchedEventMaint::btnAcceptClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnEdtMachs, &QPushButton::clicked, this, &TfmSchedEventMaint::btnEdtMachsClick);
  connect(btnEdtScrpts, &QPushButton::clicked, this, &TfmSchedEventMaint::btnEdtScrptsClick);
  connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpTopics::Schedules); });

  DateTimePicker1->setTime(EditedEvent.GetTime().Time());
  // The unreadable ids are reported before any selection, so the messages below come after this
  // warning.
  const QStringList unreadable = FillMachines();
  if (!unreadable.isEmpty())
    Prompter::ShowMessage(QStringLiteral("These machines cannot be read and are not offered:\n") +
                              unreadable.join(QLatin1Char('\n')),
                          Prompter::Kind::Warning);
  const QString machine = EditedEvent.MachineId();
  // With no machines listed at all, nothing is reported and the event's machine is neither checked
  // nor cleared.
  if (!machine.isEmpty() && cbMachId->count() > 0) {
    Select(*cbMachId, machine);
    // An unreadable machine is still stored: the event keeps it unless a new one is accepted.
    if (cbMachId->currentIndex() < 0 && !unreadable.contains(machine)) {
      Prompter::ShowMessage(machine + QStringLiteral(" was deleted, select a new machine."));
      // A cleared machine also skips the script filling below, so the user must pick both again
      // before Accept.
      EditedEvent.SetMachineId(QString());
    }
  }
  if (!EditedEvent.MachineId().isEmpty()) {
    // An unreadable machine keeps its id but is not selected, so FillScripts finds no current
    // index and leaves the script box empty.
    FillScripts();
    const QString script = EditedEvent.ScriptId();
    if (!script.isEmpty() && cbScrptId->count() > 0) {
      Select(*cbScrptId, script);
      // Unlike a deleted machine, a deleted script keeps its id in the event; Accept still demands
      // a script picked from the box.
      if (cbScrptId->currentIndex() < 0) Prompter::ShowMessage(script + QStringLiteral(" was deleted, select a new Script."));
    }
  }
  // Connected only after the initial selections, so setting up the boxes does not run FillScripts
  // through this signal.
  connect(cbMachId, &QComboBox::currentIndexChanged, this, &TfmSchedEventMaint::cbMachIdChange);
}

// findText gives -1 for an id not listed, which clears the selection; callers test currentIndex()
// < 0 for that. Without MatchCaseSensitive the comparison ignores case.
void TfmSchedEventMaint::Select(QComboBox& box, const QString& id) { box.setCurrentIndex(box.findText(id, Qt::MatchExactly)); }

QStringList TfmSchedEventMaint::FillMachines() {
  // Clearing and refilling would emit currentIndexChanged, and cbMachIdChange would refill the
  // scripts halfway through; blocked, the script box is left as it was.
  const QSignalBlocker quiet(cbMachId);
  QStringList ids;
  QStringList unreadable;
  ListMachines(ids, &unreadable);
  cbMachId->clear();
  cbMachId->addItems(ids);
  // No machine is selected after a refill; callers pick one with Select.
  cbMachId->setCurrentIndex(-1);
  return unreadable;
}

void TfmSchedEventMaint::FillScripts() {
  cbScrptId->clear();
  if (cbMachId->currentIndex() < 0) return;
  // Looked up again by the shown id, as the box holds only ids.
  const std::unique_ptr<tMachine> machine = FindMachine(cbMachId->currentText());
  if (!machine || !machine->Ecr()) return; // gone meanwhile: no scripts to offer
  QStringList ids;
  ListScrpts(ids, machine->Ecr());
  cbScrptId->addItems(ids);
  cbScrptId->setCurrentIndex(-1);
}

void TfmSchedEventMaint::cbMachIdChange() { FillScripts(); }

void TfmSchedEventMaint::btnEdtMachsClick() {
  const std::unique_ptr<tMachine> chosen = SelectMachine(false);
  // Refilled whether or not a machine was chosen in the picker.
  FillMachines();
  if (!chosen) return;
  Select(*cbMachId, chosen->MachineId);
  FillScripts();
}

void TfmSchedEventMaint::btnEdtScrptsClick() {
  std::unique_ptr<tMachine> machine;
  if (cbMachId->currentIndex() >= 0) machine = FindMachine(cbMachId->currentText());
  const tEcr* driver = machine ? machine->Ecr() : nullptr;
  // Without a selected machine both the machine and the driver passed to the picker are null.
  const std::unique_ptr<tScrpt> chosen = SelectScrpt(machine.get(), driver, false);
  cbScrptId->clear();
  QStringList ids;
  ListScrpts(ids, driver);
  cbScrptId->addItems(ids);
  cbScrptId->setCurrentIndex(-1);
  // The chosen script is selected only when its register class is the machine's own, compared by
  // address. Without a machine, any chosen script is selected.
  if (chosen && (!driver || &chosen->GetEcrClass() == &driver->ClassType())) Select(*cbScrptId, chosen->ScrptID());
}

void TfmSchedEventMaint::btnAcceptClick() {
  // Each check shows its message and returns, keeping the dialog open and the event unchanged.
  if (cbMachId->currentIndex() < 0) return Prompter::ShowMessage(QStringLiteral("Machine must be specified"));
  if (cbScrptId->currentIndex() < 0) return Prompter::ShowMessage(QStringLiteral("Script must be specified"));
  EditedEvent.SetTime(TDateTime::FromTime(DateTimePicker1->time()));
  EditedEvent.SetMachineId(cbMachId->currentText());
  EditedEvent.SetScriptId(cbScrptId->currentText());
  accept();
}
