/*
 * Implements the script list dialog for a ScrptListRequest. The constructor fills a sorting list
 * with the stored ids for the request's driver and wires each button to a handler. The handlers
 * read the highlighted id through SelectedId and load the script with LoadScrpt. They change
 * storage through InsertScrpt, UpdateScrpt or ::DeleteScrpt, and keep StoredUsers in step on
 * rename and delete. AddScrpt serves both Add Script and Duplicate. AfterChange re-sorts the list
 * and leaves nothing highlighted, so the next action needs a fresh pick.
 */
#include "comm/scripts/forms/TfmScrptSelct.h"

#include "comm/scripts/ScrptForms.h"
#include "comm/scripts/ScrptList.h"
#include "comm/scripts/TQrScript.h"
#include "comm/scripts/tScrpt.h"
#include "model/StoredUsers.h"
#include "platform/engine/EDBEngineError.h"
#include "platform/sys/Clock.h"
#include "platform/sys/EUserAbort.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/HelpRequest.h"
#include "platform/sys/HelpTopics.h"
#include "platform/sys/Prompter.h"
#include "reports/engine/RptDateTimeText.h"
#include "reports/engine/RptPreviewRequest.h"
#include "store/odb/OdbErrors.h"
#include "widgets/WdgButtonColumn.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shown when storing hits a key clash; the caller then reopens the window or restores the old id.
void TellIdInUse() {
  Prompter::Current().Ask(Prompter::Kind::Warning, QString(),
                          QStringLiteral("Script ID Already In Use, Please Use A Different ID"), Prompter::Ok,
                          Prompter::Ok);
}
} // namespace

TfmScrptSelct::TfmScrptSelct(ScrptListRequest& request, QWidget* parent)
    : QDialog(parent), request_(request), list_(new QListWidget(this)) {
  // Clears any earlier choice, so the caller sees a script only if Select accepts.
  request_.chosen.reset();
  setWindowTitle(QStringLiteral("Script List"));
  list_->setObjectName(QStringLiteral("ScrptList"));
  list_->setSortingEnabled(true);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_, 1);
  auto* buttons = new QVBoxLayout;
  layout->addLayout(buttons);
  AddButtonColumn(*this, *buttons,
                  {{"btnSelect", "Select", "Select the highlighted Script", [this] { Select(); }},
                   {"btnDup", "Duplicate", "Duplicate the highlighted script", [this] { Duplicate(); }},
                   {"btnEdit", "Edit", "Edit the highlighted script", [this] { Edit(); }},
                   {"btnAddScrpt", "Add Script", "Add a new script", [this] { AddNew(); }},
                   {"btnListing", "Listing", "Print the listings", [this] { Listing(); }},
                   {"btnDeleteScrpt", "Delete Script", "Delete the highlighted script", [this] { DeleteScrpt(); }},
                   {"btnHelp", "Help", "", [this] { Help(); }},
                   {"Button1", "Cancel", "", [this] { reject(); }, true}});
  // In maintenance-only mode Select only edits, so the button is disabled and is not the Enter
  // default. A double-click still reaches Select, which then calls Edit.
  auto* select = findChild<QPushButton*>(QStringLiteral("btnSelect"));
  select->setEnabled(!request_.maintenanceOnly);
  select->setDefault(!request_.maintenanceOnly);
  connect(list_, &QListWidget::itemDoubleClicked, this, &TfmScrptSelct::Select);

  QStringList ids;
  ListScrpts(ids, request_.driver);
  list_->addItems(ids);
  // In the default single-selection mode, setCurrentRow also selects the row, so SelectedId
  // returns the lowest id without a click.
  if (list_->count() > 0) list_->setCurrentRow(0);
  resize(460, 320);
}

QString TfmScrptSelct::SelectedId() const {
  const QListWidgetItem* item = list_->currentItem();
  // An item that is current but not selected gives an empty id, and every handler then does
  // nothing.
  return item && item->isSelected() ? item->text() : QString();
}

// Called after an edit or delete. It re-sorts because a renamed id may belong elsewhere, and it
// drops current and selection.
void TfmScrptSelct::AfterChange() {
  list_->sortItems();
  list_->clearSelection();
  list_->setCurrentItem(nullptr);
}

void TfmScrptSelct::Select() {
  if (request_.maintenanceOnly) return Edit();
  const QString id = SelectedId();
  if (id.isEmpty()) return;
  // The caller gets a freshly loaded script; if the script no longer loads, the dialog stays open.
  request_.chosen = LoadScrpt(id);
  if (request_.chosen) accept();
}

void TfmScrptSelct::AddNew() {
  // The request's driver is passed on; without one, tScrpt asks the user for a register type and
  // throws EUserAbort on cancel.
  try {
    tScrpt script(request_.driver);
    AddScrpt(script);
  } catch (const EUserAbort&) {
    // the register type was not chosen: nothing to add
  }
}

void TfmScrptSelct::AddScrpt(tScrpt& script) {
  // Each pass reopens the maintenance window with the script's current edits. A false result
  // (cancel) ends the loop with nothing stored.
  while (script.Maint(request_.machine)) {
    try {
      InsertScrpt(script);
    } catch (const EDBEngineError&) {
      // A duplicate key from either store error type sends the user back to the window, with the
      // edits kept.
      TellIdInUse();
      continue;
    } catch (const EOdbKeyViolation&) {
      TellIdInUse();
      continue;
    } catch (const EUserAbort&) {
      // An abort while inserting stores nothing and adds nothing to the list.
      return;
    }
    // Only a successful insert reaches this point and adds the id to the list.
    list_->addItem(script.ScrptID());
    list_->sortItems();
    return;
  }
}

void TfmScrptSelct::Edit() {
  // The item is taken before the edit so that its text can be replaced with the possibly new id.
  QListWidgetItem* item = list_->currentItem();
  const QString id = SelectedId();
  if (id.isEmpty()) return;
  std::unique_ptr<tScrpt> script = LoadScrpt(id);
  if (!script) return;
  if (script->Maint(request_.machine)) {
    bool stored = false;
    try {
      // The old id and the edited script are passed. Only a true result tells StoredUsers of the
      // rename.
      stored = UpdateScrpt(id, *script);
    } catch (const EDBEngineError&) {
      TellIdInUse(); // stored by someone else meanwhile: the record keeps its id
      script->SetScrptID(id);
    } catch (const EOdbKeyViolation&) {
      TellIdInUse();
      script->SetScrptID(id);
    }
    // The schedules' events on the script follow it to its new id.
    if (stored) StoredUsers::Renamed(StoredUsers::TKind::Script, id, script->ScrptID());
  }
  // This also runs when the window was cancelled; the id is then unchanged, and only the re-sort
  // and deselect take effect.
  item->setText(script->ScrptID());
  AfterChange();
}

void TfmScrptSelct::DeleteScrpt() {
  const QString id = SelectedId();
  if (id.isEmpty()) return;
  std::unique_ptr<tScrpt> script = LoadScrpt(id);
  if (!script) return;
  // Without the user's consent nothing is deleted and the list stays as it is.
  if (!UsersAgree(id)) return;
  // The schedules' events on the script go with it at once, as the question said.
  if (::DeleteScrpt(id)) StoredUsers::Deleted(StoredUsers::TKind::Script, id);
  // The current row is the one SelectedId read, so that item is removed from the list and freed.
  delete list_->takeItem(list_->currentRow());
  AfterChange();
}

// A script that schedules use takes their events with it: the user is asked first.
bool TfmScrptSelct::UsersAgree(const QString& id) {
  const QStringList users = StoredUsers::Of(StoredUsers::TKind::Script, id);
  // A script that no schedule uses is deleted without a question.
  if (users.isEmpty()) return true;
  const QString text = QStringLiteral("Script %1 is used by these schedules:\n%2\n\nDeleting it removes its events from "
                                      "them, and a schedule left without events is deleted. Delete the script?")
                           .arg(id, users.join(QLatin1Char('\n')));
  // No is the default button, so pressing Enter keeps the script.
  return Prompter::Current().Ask(Prompter::Kind::Warning, QString(), text, Prompter::Yes | Prompter::No, Prompter::No) ==
         Prompter::Yes;
}

void TfmScrptSelct::Duplicate() {
  const QString id = SelectedId();
  if (id.isEmpty()) return;
  std::unique_ptr<tScrpt> script = LoadScrpt(id);
  if (!script) return;
  // The copy starts with an empty id, so the maintenance window's Accept requires a new one before
  // AddScrpt can store it.
  script->SetScrptID(QString());
  AddScrpt(*script);
}

void TfmScrptSelct::Listing() {
  QStringList ids;
  // Every listed id in list order, which is sorted order.
  for (int i = 0; i < list_->count(); ++i) ids << list_->item(i)->text();
  // The print time is taken once, before any script is loaded.
  const QString printedAt = RptDateTimeText::Shown(Clock::Current().Now());
  QList<TQrScript::Record> records = TQrScript::Records(ids);
  if (records.isEmpty()) return; // nothing to print
  TQrScript report(std::move(records), printedAt);
  RptPreviewRequest preview{report, std::nullopt};
  FormRegistry::Show(preview);
}

void TfmScrptSelct::Help() { ShowHelpTopic(HelpTopics::Scripts); }
