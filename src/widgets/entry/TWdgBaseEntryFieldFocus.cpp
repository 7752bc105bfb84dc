// The entry field's focus protocol: what arrives and leaves with the focus, the check on
// leaving, the error report and the way back to a failed field.
#include "widgets/entry/TWdgBaseEntryField.h"

#include "widgets/TWdgCaretPair.h"
#include "widgets/TWdgController.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>

namespace {
// The widget that had the focus before the one getting it now: the control being left.
QPointer<QWidget>& EntryPreviousFocus() {
  static QPointer<QWidget> previous;
  static QPointer<QWidget> current;
  static const bool connected = [] {
    QObject::connect(qApp, &QApplication::focusChanged,
                     [](QWidget*, QWidget* now) { current = now; });
    return true;
  }();
  Q_UNUSED(connected);
  previous = current;
  return previous;
}
} // namespace

QWidget* TWdgBaseEntryField::FocusTarget(const QFocusEvent* event) const {
  // Another window, a menu (the field's own context menu too) or the window itself being
  // left: nothing in the window is the target.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
    return nullptr;
  QWidget* target = QApplication::focusWidget();
  if (!target || target == this) return nullptr;
  if (target->window() == window()) return target;
  QWidget* parent = target->parentWidget();
  return parent && parent->window() == window() ? target : nullptr;
}

void TWdgBaseEntryField::focusInEvent(QFocusEvent* event) {
  QWidget* losing = EntryPreviousFocus();
  TWdgController* controller = UsedController();
  hasFocus_ = true;
  controller->EntryCommands().ResetSequence();
  if (!(options_ & (efoForceInsert | efoForceOvertype))) insert_ = controller->InsertMode();
  // Back from another window, or the refocus after an error: the visit goes on.
  const bool returning = leftForm_;
  bool pending = false;
  bool autoSelect = false;
  bool placed = false;
  if (!returning) {
    // Another field's error is being shown: this visit is only the way back to it.
    pending = controller->ErrorPending() && lastError_ == 0;
    if (!pending) {
      if (!notHandedOff_) modified_ = false;
      controller->PostPreEdit(this, losing);
      SaveForRestore();
    }
    if (!mouseFocus_ && event->reason() != Qt::MouseFocusReason) {
      placed = true;
      autoSelect = !pending;
    }
  }
  skipExitCheck_ = pending && !options_.testFlag(efoSoftValidation);
  errorReported_ = false;
  leftForm_ = false;
  mouseFocus_ = false;
  notHandedOff_ = false;
  if (!pending) controller->SetErrorPending(false);
  TWdgCustomControlEx::focusInEvent(event);
  if (options_.testFlag(efoForceInsert)) insert_ = true;
  if (options_.testFlag(efoForceOvertype)) insert_ = false;
  carets_->SetInsertMode(insert_);
  carets_->Link();
  carets_->Show();
  caretOn_ = true;
  blink_->start(carets_->BlinkInterval());
  // The text shown may differ with the focus (a hidden zero); then the selection.
  Refresh();
  if (returning) {
    if (selectedAtExit_) selectAll();
    else SetSelection(0, 0);
  } else if (autoSelect && controller->EntryOptions().testFlag(efoAutoSelect)) {
    selectAll();
  } else {
    deselect();
    if (placed) PlaceCaret();
  }
  ScrollToCaret(placed);
  PositionCaret();
}

void TWdgBaseEntryField::focusOutEvent(QFocusEvent* event) {
  TWdgController* controller = UsedController();
  QWidget* target = FocusTarget(event);
  leftForm_ = target == nullptr;
  selectedAtExit_ = hasSelectedText();
  blink_->stop();
  caretOn_ = false;
  carets_->Hide();
  carets_->Unlink();
  TWdgCustomControlEx::focusOutEvent(event);
  if (!(options_ & (efoForceInsert | efoForceOvertype))) controller->SetInsertMode(insert_);
  if (errorReported_ || skipExitCheck_) {
    notHandedOff_ = errorReported_;
  } else {
    notHandedOff_ = true;
    if (target) {
      if (modified_) uninitialized_ = false;
      if (controller->IsSpecialControl(target)) {
        // Leaving for a control such as Cancel: the value is checked but not reported.
        const bool wasModified = modified_;
        validating_ = true;
        lastError_ = CheckField();
        validating_ = false;
        modified_ = wasModified;
      } else {
        Validate(true);
      }
      notHandedOff_ = errorReported_;
    }
  }
  hasFocus_ = false;
  if (target && !leftForm_ && !skipExitCheck_) controller->PostPostEdit(this, target);
  skipExitCheck_ = false;
  if (!leftForm_) {
    firstVisible_ = 0;
    Refresh();
  }
  update();
}

int TWdgBaseEntryField::FieldError() {
  if (options_.testFlag(efoInputRequired) && !IsReadOnly() &&
      (IsEmpty() || (uninitialized_ && !modified_)))
    return 258;
  validating_ = true;
  const int error = CheckField();
  validating_ = false;
  return error;
}

bool TWdgBaseEntryField::Validate(bool soft) {
  if (!isVisible() || !isEnabled()) return true;
  BeforeCheck();
  lastError_ = FieldError();
  if (caretPos_ > int(shown_.size())) setCursorPosition(int(shown_.size()));
  if (lastError_ == 0) {
    invalid_ = false;
    ShowColors();
    return true;
  }
  if (soft && options_.testFlag(efoSoftValidation)) {
    invalid_ = true;
    ShowColors();
    return true;
  }
  invalid_ = options_.testFlag(efoSoftValidation);
  errorReported_ = true;
  if (hasFocus_) leftForm_ = true;
  ReportError();
  return false;
}

std::function<void(QWidget*, int, const QString&)> TWdgBaseEntryField::FieldOnError() {
  if (!OnError) return {};
  QPointer<TWdgBaseEntryField> field(this);
  return [field](QWidget*, int code, const QString& text) {
    if (field && field->OnError) field->OnError(field, code, text);
  };
}

void TWdgBaseEntryField::ReportError() {
  // The focus comes back first, so that the box, when it closes, returns it to this field.
  TWdgController* controller = UsedController();
  controller->PostShowControl(this);
  controller->PostEntryError(this, lastError_, FieldOnError());
  controller->SetErrorPending(true);
}

bool TWdgBaseEntryField::ValidateForAccept() {
  if (!isVisible() || !isEnabled()) return true;
  if (CheckValue(false) == 0) return true;
  // The field keeps (or gets) the focus the ordinary way: no leave is in progress.
  ReportError();
  return false;
}

int TWdgBaseEntryField::CheckValue(bool report) {
  if (!isEnabled()) return 0;
  MakeReady();
  BeforeCheck();
  lastError_ = FieldError();
  // Reported without a refocus; whether an error is pending is the focus protocol's
  // business, so the controller's state is left as it was.
  if (report && lastError_ != 0) UsedController()->PostEntryReport(this, lastError_, FieldOnError());
  const bool wasInvalid = invalid_;
  if (lastError_ == 0) invalid_ = false;
  else if (options_.testFlag(efoSoftValidation)) invalid_ = true;
  if (wasInvalid != invalid_) ShowColors();
  return lastError_;
}

// ---- Restore

void TWdgBaseEntryField::SaveForRestore() {
  savedText_ = editString_;
  hasSavedText_ = true;
}

void TWdgBaseEntryField::Restore() {
  if (!hasSavedText_) return;
  editString_ = savedText_;
  modified_ = false;
  Refresh();
  PlaceCaret();
  selectAll();
  DoOnChange();
}
