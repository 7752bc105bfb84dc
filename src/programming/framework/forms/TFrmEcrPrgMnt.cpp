#include "programming/framework/forms/TFrmEcrPrgMnt.h"

#include "model/tEcrPrg.h"
#include "model/forms/FormImagePrint.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Exception.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/ScopeGuard.h"
#include "programming/framework/PrgFieldLimits.h"
#include "programming/framework/PrgTextTransfer.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "widgets/WdgPickerLayout.h"

#include <QAction>
#include <QEvent>
#include <QMap>
#include <QVBoxLayout>

namespace {
QMap<QString, TFrmEcrPrgMnt::Factory>& Classes() {
  static QMap<QString, TFrmEcrPrgMnt::Factory> classes;
  return classes;
}
} // namespace

void TFrmEcrPrgMnt::RegisterClass(const QString& name, Factory factory) { Classes().insert(name, std::move(factory)); }
bool TFrmEcrPrgMnt::HasClass(const QString& name) { return Classes().contains(name); }
QStringList TFrmEcrPrgMnt::ClassNames() { return Classes().keys(); }

TFrmEcrPrgMnt* TFrmEcrPrgMnt::CreateMnt(const QString& formClass, QWidget* owner, tEcrPrg* program,
                                        TPrgDataSource& source) {
  const auto found = Classes().constFind(formClass);
  if (found == Classes().constEnd()) return nullptr;
  TFrmEcrPrgMnt* form = (*found)(owner);
  form->Attach(program, source);
  return form;
}

TFrmEcrPrgMnt::TFrmEcrPrgMnt(QWidget* owner) : QDialog(owner), client_(new QWidget(this)) {
  client_->setObjectName(QStringLiteral("Client"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(client_, 1);
}

// The source outlives its windows. A window deleted while shown hides in the dialog's own
// destructor, and a control that loses the focus then may still store into the source:
// its changes must not reach the handlers of a window whose parts are gone. A form whose
// handlers go before this base cuts them in its own destructor.
TFrmEcrPrgMnt::~TFrmEcrPrgMnt() {
  if (dtsToUse) disconnect(dtsToUse, nullptr, this, nullptr);
}

void TFrmEcrPrgMnt::Attach(tEcrPrg* program, TPrgDataSource& source) {
  dtsToUse = &source;
  tblToUse = &source.Table();
  EcrPrg = program;
  if (program) setWindowTitle(program->GetPrgName());
  binder_ = new TFieldBinder(source, this);
  if (program) binder_->SetLimits(PrgFieldLimits(*program, PrgFieldLimits::Scope::Typed));
  Bind();
}

std::function<void(QWidget&)>& TFrmEcrPrgMnt::PrintImage() {
  static std::function<void(QWidget&)> print = PrintFormImage;
  return print;
}

void TFrmEcrPrgMnt::Guarded(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    Prompter::ShowMessage(ExceptionMessage(e), Prompter::Kind::Error);
  }
}

QAction* TFrmEcrPrgMnt::AddShortcut(const char* name, const char* keys, std::function<void()> action) {
  auto* item = new QAction(this);
  item->setObjectName(QLatin1String(name));
  item->setShortcut(QKeySequence(QLatin1String(keys)));
  item->setShortcutContext(Qt::WindowShortcut);
  connect(item, &QAction::triggered, this, [this, action = std::move(action)] { Guarded(action); });
  addAction(item);
  return item;
}

bool TFrmEcrPrgMnt::event(QEvent* e) {
  const bool handled = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate && tblToUse) Guarded([this] { FormActivate(); });
  return handled;
}

void TFrmEcrPrgMnt::FormActivate() {
  if (tblToUse->Active() && tblToUse->State() == TDataSetState::Browse) dtsToUse->Edit();
}

bool TFrmEcrPrgMnt::AcceptRecord() { return binder_->AcceptRecord(); }

// A click on a button that takes no focus, or an action run from its menu entry, leaves the
// focus, and the typing, in the picker: the record would be taken with the value from
// before the text.
bool TFrmEcrPrgMnt::TypingTaken() {
  const QString refusal = WdgPickersEndTyping(*this);
  if (refusal.isEmpty()) return true;
  Prompter::ShowMessage(refusal, Prompter::Kind::Warning);
  return false;
}

void TFrmEcrPrgMnt::btnOKClick() {
  Guarded([this] {
    if (!TypingTaken() || !AcceptRecord()) return;
    dtsToUse->Post();
    accept();
  });
}

void TFrmEcrPrgMnt::btnCancelClick() {
  Guarded([this] {
    dtsToUse->Cancel();
    reject();
  });
}

void TFrmEcrPrgMnt::btnPrintClick() { PrintImage()(*this); }

void TFrmEcrPrgMnt::ExportTableText() {
  if (!EcrPrg) return;
  if (tblToUse->State() == TDataSetState::Edit) dtsToUse->Post();
  PrgExportTable(*EcrPrg);
  if (tblToUse->State() == TDataSetState::Browse) dtsToUse->Edit();
}

void TFrmEcrPrgMnt::ImportTableText() {
  if (!EcrPrg) return;
  if (tblToUse->State() == TDataSetState::Edit) dtsToUse->Post();
  // The cursor does not see rows replaced under it: it is closed for the import and
  // opened again whatever the import did.
  tblToUse->Close();
  const auto reopen = OnScopeExit([this] {
    tblToUse->Open();
    dtsToUse->Reloaded();
    FormActivate();
  });
  if (PrgImportTable(*EcrPrg)) dtsToUse->RowsReplaced();
}
