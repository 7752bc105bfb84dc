/*
 * Per-window controller state and the queued notices of entry fields. Each Post method wraps its
 * work in Queue, which runs it on a later pass of the event loop, and captures widgets as
 * QPointer, so a widget destroyed in between either drops the notice or is passed on as nullptr.
 * Entry errors wait one at a time through errorPending_, which PostEntryError sets.
 * ReportEntryError maps the code to a text, keeps it in errorText_, and hands it to the field's
 * own handler or to ShowEntryError. The timer pool's triggers are forwarded to OnTimerTrigger.
 */
#include "widgets/TWdgController.h"

#include "widgets/WdgBeeper.h"
#include "widgets/WdgMessageSink.h"
#include "widgets/core/WdgExceptionDisplay.h"
#include "widgets/core/WdgLibraryStrings.h"
#include "widgets/core/WdgMisc.h"

#include <QPointer>
#include <QWidget>

namespace {
constexpr int kMinEpoch = 1600;
constexpr int kMaxEpoch = 3999;
// Codes 256.. name the library's texts of the field checks, in order.
constexpr int kFirstCheckCode = 256;
// The two bounds give seven codes, 256..262, mapped onto seven consecutive library texts starting
// at kNotInRange.
constexpr int kLastCheckCode = 262;
} // namespace

TWdgController::TWdgController(QObject* owner) : TWdgComponent(owner), epoch_(CurrentCentury()) {
  timerPool_.SetOnAllTriggers([this](TWdgTimerPool&, int handle, quint32 interval, qint32 elapsed) {
    if (OnTimerTrigger) OnTimerTrigger(this, handle, interval, elapsed);
  });
  // An exception thrown by a timer handler is shown through the library's display instead of
  // passing up into the pool.
  timerPool_.SetOnHandlerError([](const std::exception& e) { WdgShowException(e); });
}

TWdgController::~TWdgController() = default;

TWdgController* TWdgController::FindIn(QObject* window) {
  if (!window) return nullptr;
  // Only the window's own children: a dialog owned by this window keeps its own controller.
  return window->findChild<TWdgController*>(QString(), Qt::FindDirectChildrenOnly);
}

TWdgController* TWdgController::For(QWidget* control) {
  QWidget* window = control->window();
  if (auto* found = FindIn(window)) return found;
  auto* made = new TWdgController(window);
  made->setObjectName(QStringLiteral("WdgController1"));
  return made;
}

int TWdgController::Epoch() const {
  int epoch = epoch_;
  if (OnGetEpoch) OnGetEpoch(const_cast<TWdgController*>(this), epoch);
  return epoch;
}

void TWdgController::SetEpoch(int year) {
  if (year != epoch_ && year >= kMinEpoch && year <= kMaxEpoch) epoch_ = year;
}

QString TWdgController::EntryErrorText(int code) const {
  if (code == 0) return {};
  // A negative code gives back the text stored last, so ReportEntryError finds it equal and stores
  // nothing new.
  if (code < 0) return errorText_;
  if (code >= kFirstCheckCode && code <= kLastCheckCode)
    return LibraryString(WdgText::kNotInRange + code - kFirstCheckCode);
  return LibraryString(WdgText::kEntryError);
}

void TWdgController::Queue(std::function<void()> call) {
  QMetaObject::invokeMethod(
      this, [call = std::move(call)] { WdgRunGuarded(call); }, Qt::QueuedConnection);
}

bool TWdgController::PostEntryError(QWidget* field, int code,
                                    std::function<void(QWidget*, int, const QString&)> fieldOnError) {
  if (errorPending_) return false;
  errorPending_ = true;
  // hadField is kept apart from the QPointer because a null target later means a destroyed field
  // only when a field was given; a report made for no field still runs.
  const bool hadField = field != nullptr;
  Queue([this, target = QPointer<QWidget>(field), hadField, code,
         onError = std::move(fieldOnError)] {
    if (hadField && !target) {
      errorPending_ = false; // nobody is left to show it or to take the focus back
      return;
    }
    ReportEntryError(target, code, onError);
  });
  return true;
}

void TWdgController::PostEntryReport(QWidget* field, int code,
                                     std::function<void(QWidget*, int, const QString&)> fieldOnError) {
  const bool hadField = field != nullptr;
  Queue([this, target = QPointer<QWidget>(field), hadField, code, onError = std::move(fieldOnError)] {
    // Unlike PostEntryError, a dropped report here leaves ErrorPending alone, since this path
    // never set it.
    if (!hadField || target) ReportEntryError(target, code, onError);
  });
}

void TWdgController::ReportEntryError(
    QWidget* field, int code, const std::function<void(QWidget*, int, const QString&)>& fieldOnError) {
  if (code == 0) return;
  const QString text = EntryErrorText(code);
  if (text != errorText_) errorText_ = text;
  if (fieldOnError)
    fieldOnError(field, code, text);
  else
    ShowEntryError(field, code, text);
}

void TWdgController::ShowEntryError(QWidget* field, int code, const QString& text) {
  if (OnError) {
    OnError(field, code, text);
    return;
  }
  // With no field, the message box has no parent window.
  QWidget* parent = field ? field->window() : nullptr;
  TWdgMessageSink::Current().Show(parent, TWdgMessageSink::Kind::Error, QStringLiteral("Error"), text);
}

void TWdgController::PostShowControl(QWidget* control) {
  Queue([target = QPointer<QWidget>(control)] {
    if (!target) return;
    target->show();
    // show() leaves the widget hidden while its parent is hidden, so visibility is checked again
    // before the focus is given.
    if (target->isVisible() && target->isEnabled() && target->focusPolicy() != Qt::NoFocus)
      target->setFocus(Qt::OtherFocusReason);
  });
}

void TWdgController::PostPreEdit(QWidget* field, QWidget* losing) {
  Queue([this, target = QPointer<QWidget>(field), other = QPointer<QWidget>(losing)] {
    if (target && OnPreEdit) OnPreEdit(target, other);
  });
}

void TWdgController::PostPostEdit(QWidget* field, QWidget* gaining) {
  Queue([this, target = QPointer<QWidget>(field), other = QPointer<QWidget>(gaining)] {
    if (target && OnPostEdit) OnPostEdit(target, other);
  });
}

void TWdgController::PostDelayNotify(QObject* sender, quint16 code) {
  Queue([this, source = QPointer<QObject>(sender), code] {
    if (OnDelayNotify) OnDelayNotify(source, code);
  });
}

bool TWdgController::IsSpecialControl(QWidget* control) const {
  bool special = false;
  if (OnIsSpecialControl) OnIsSpecialControl(const_cast<TWdgController*>(this), control, special);
  return special;
}

void TWdgController::Beep() const {
  if (entryOptions_.testFlag(efoBeepOnError)) TWdgBeeper::Current().Beep();
}
