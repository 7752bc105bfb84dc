/*
 * Drives one TSclStandardTapiDisplay from telephony status callbacks. UpdateDisplay keeps a
 * TapiStatusLines history and sets the inherited visibility. DisplayChanged turns that visibility
 * into showing, hiding, titling and placing the window. The window is created in the constructor
 * and deleted in the destructor; display_ is a QPointer, so once the window is destroyed the null
 * checks on it stop every use.
 */
#include "comm/link/forms/TSclTapiStatus.h"

#include "comm/link/TSclTapiDevice.h"
#include "comm/link/TapiStatusText.h"
#include "comm/link/forms/TSclStandardTapiDisplay.h"
#include "widgets/WdgCentreOnScreen.h"

#include <QWidget>

TSclTapiStatus::TSclTapiStatus(QObject* owner) : TSclAbstractTapiStatus(owner) { CreateDisplay(); }

TSclTapiStatus::~TSclTapiStatus() { DestroyDisplay(); }

// The window stands above the owner's window when the owner is one, else on its own.
void TSclTapiStatus::CreateDisplay() {
  QWidget* ownerWindow = nullptr;
  // Walks up the QObject parents to the first widget; that widget's top-level window becomes the
  // display's parent.
  for (QObject* o = parent(); o && !ownerWindow; o = o->parent()) ownerWindow = qobject_cast<QWidget*>(o);
  display_ = new TSclStandardTapiDisplay(ownerWindow ? ownerWindow->window() : nullptr);
  // The application does not quit when this is the last window to close.
  display_->setAttribute(Qt::WA_QuitOnClose, false);
  display_->OnCancel = [this] {
    if (TSclCustomTapiDevice* device = TapiDevice()) device->CancelCall();
  };
  DisplayChanged();
}

void TSclTapiStatus::DestroyDisplay() { delete display_.data(); }

void TSclTapiStatus::DisplayChanged() {
  if (!display_) return;
  display_->setWindowTitle(Caption());
  if (!Visible()) return display_->hide();
  // A window that is already showing is not moved again, so later status changes keep the user's
  // placement.
  if (display_->isVisible()) return;
  display_->show();
  Place();
}

void TSclTapiStatus::Place() {
  QWidget* owner = display_->parentWidget();
  switch (Position()) {
  case poScreenCenter:
  case poDefault:
    return WdgCentreOnScreen(*display_);
  case poMainFormCenter:
  case poOwnerFormCenter:
    if (owner) {
      QRect frame = display_->frameGeometry();
      frame.moveCenter(owner->window()->frameGeometry().center());
      display_->move(frame.topLeft());
    }
    return;
  case poDesigned:
    return;
  }
}

void TSclTapiStatus::UpdateDisplay(bool first, bool last, int device, int message, int param1, int param2, int param3) {
  Q_UNUSED(device);
  Q_UNUSED(param3);
  TSclCustomTapiDevice* tapi = TapiDevice();
  // The first status only resets the history and notes param1; it adds no text line and shows no
  // call data yet.
  if (first) {
    lines_.Clear();
    lines_.Note(param1);
    if (display_) display_->Clear(!tapi || tapi->Dialing());
    SetVisible(true);
    return;
  }
  if (last) {
    lines_.Note(param1);
    SetVisible(false);
    return;
  }
  lines_.Add(TapiStatusText(message, param1, param2), param1);
  if (!display_) return;
  // With no device known, the call is shown as dialled, with an empty number and "0 of 0".
  const bool dialing = !tapi || tapi->Dialing();
  const QString deviceName = tapi ? tapi->SelectedDevice() : QString();
  // This system's modems report no caller's number.
  if (dialing) display_->ShowCall(tapi ? tapi->DialText() : QString(), deviceName, tapi ? tapi->Attempt() : 0,
                                  tapi ? tapi->MaxAttempts() : 0);
  else display_->ShowCall(QStringLiteral("Caller ID: "), deviceName, 1, 1);
  display_->ShowLines(lines_);
}
