/*
 * Builds a row of buttons under the form's controls and routes each button and each shortcut to
 * its click handler. The row is a stretch followed by the buttons in the order they are added, so
 * they sit at its right end; derived windows reach the same row through ButtonRow. Every button's
 * click runs inside Guarded.
 */
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"

#include "platform/sys/HelpRequest.h"
#include "widgets/WdgCancelButton.h"

#include <QHBoxLayout>
#include <QPushButton>

TFrmEcrPrgMntCtrl::TFrmEcrPrgMntCtrl(QWidget* owner) : TFrmEcrPrgMnt(owner), PnlCtrl(new QWidget(this)) {
  PnlCtrl->setObjectName(QStringLiteral("PnlCtrl"));
  buttons_ = new QHBoxLayout(PnlCtrl);
  buttons_->setContentsMargins(0, 0, 0, 0);
  buttons_->addStretch(1);
  // OK, Cancel and Print take the base form's handlers. A pointer to a base-class member converts
  // to this class's member pointer type, so AddButton accepts both kinds.
  btnOK = AddButton("btnOK", "&OK", &TFrmEcrPrgMnt::btnOKClick);
  btnCancel = AddButton("btnCancel", "C&ancel", &TFrmEcrPrgMnt::btnCancelClick);
  WdgMarkCancel(*btnCancel);
  btnExport = AddButton("btnExport", "&Export", &TFrmEcrPrgMntCtrl::btnExportClick);
  btnImport = AddButton("btnImport", "&Import", &TFrmEcrPrgMntCtrl::btnImportClick);
  btnPrint = AddButton("btnPrint", "P&rint", &TFrmEcrPrgMnt::btnPrintClick);
  btnHelp = AddButton("btnHelp", "&Help", &TFrmEcrPrgMntCtrl::btnHelpClick);
  // Every button has autoDefault turned off, so OK is the only default button and is not replaced
  // by whichever button has focus.
  btnOK->setDefault(true);
  layout()->addWidget(PnlCtrl);

  AddShortcut("OK1", "Ctrl+O", [this] { btnOKClick(); });
  AddShortcut("Cancel1", "Ctrl+A", [this] { btnCancelClick(); });
  AddShortcut("Export1", "Ctrl+E", [this] {
    // The check runs when the key is pressed, not when the shortcut is made. TFrmEcrPrgMntCtrlDtl
    // hides Export and Import after this constructor, and from then on these keys must do nothing.
    if (Offered(btnExport)) btnExportClick();
  });
  AddShortcut("Import1", "Ctrl+I", [this] {
    if (Offered(btnImport)) btnImportClick();
  });
  AddShortcut("Print1", "Ctrl+R", [this] { btnPrintClick(); });
  AddShortcut("Help1", "Ctrl+H", [this] { btnHelpClick(); });
}

QPushButton* TFrmEcrPrgMntCtrl::AddButton(const char* name, const char* text, void (TFrmEcrPrgMntCtrl::*click)()) {
  auto* button = new QPushButton(QLatin1String(text), PnlCtrl);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  buttons_->addWidget(button);
  // The member pointer is captured by value and called through this. A virtual handler such as
  // btnImportClick therefore reaches a subclass's override.
  connect(button, &QPushButton::clicked, this, [this, click] { Guarded([&] { (this->*click)(); }); });
  return button;
}

// isHidden means hidden explicitly, not merely off screen, so the test gives the same answer
// before the window is first shown.
bool TFrmEcrPrgMntCtrl::Offered(const QPushButton* button) const { return !button->isHidden() && button->isEnabled(); }

// The program-table windows ask with an empty topic: the guide's contents.
void TFrmEcrPrgMntCtrl::btnHelpClick() { ShowHelpTopic(QString()); }

void TFrmEcrPrgMntCtrl::btnExportClick() { ExportTableText(); }

void TFrmEcrPrgMntCtrl::btnImportClick() { ImportTableText(); }
