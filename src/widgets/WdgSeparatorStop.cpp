#include "widgets/WdgSeparatorStop.h"

#include "widgets/core/WdgNumberSeparator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {
constexpr const char* kStopFilterName = "tbSeparatorStop";

// A key that only holds a modifier down: it does nothing to the text or the caret.
bool StopModifierAlone(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr;
}

// The characters a key types; none for a command or a key that types nothing printable.
QString StopTypedBy(const QKeyEvent& key) {
  if (WdgSeparatorStop::CommandKey(key) || key.text().isEmpty() || !key.text().front().isPrint()) return {};
  return key.text();
}

bool StopHasSeparator(const QString& typed) { return std::any_of(typed.cbegin(), typed.cend(), WdgIsNumberSeparator); }

bool StopHasDigit(const QString& typed) {
  return std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); });
}

bool StopAllDigits(const QString& typed) {
  return !typed.isEmpty() && std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); });
}

bool StopIsMiddleButton(const QEvent& event) {
  const QEvent::Type type = event.type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
    return false;
  return static_cast<const QMouseEvent&>(event).button() == Qt::MiddleButton;
}

// The Paste of a line edit's standard menu: named in newer Qt versions, its shortcut shown
// after its text in older ones.
bool StopIsMenuPaste(const QAction& action) {
  if (action.objectName() == QLatin1String("edit-paste")) return true;
  const QString keys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  return !keys.isEmpty() && action.text().endsWith(QLatin1Char('\t') + keys);
}

// The text, the caret and the selection of a line edit.
struct StopPlace {
  QString text;
  int caret = 0;
  int selectionStart = -1;
  qsizetype selectionLength = 0;
  bool operator==(const StopPlace&) const = default;
};

StopPlace StopPlaceOf(const QLineEdit* edit) {
  if (!edit) return {};
  return {edit->text(), edit->cursorPosition(), edit->selectionStart(), edit->selectedText().size()};
}

// Watches the box, and the line edit it types into, which takes the clicks on the text and
// makes the box's menu. The refusals change nothing there: any change of the text, the caret
// or the selection (the window's too) was something else.
class SeparatorStopFilter final : public QObject {
public:
  explicit SeparatorStopFilter(QWidget& box) : QObject(&box) {
    setObjectName(QLatin1String(kStopFilterName));
    box.installEventFilter(this);
    QList<QLineEdit*> edits = box.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    if (auto* edit = qobject_cast<QLineEdit*>(&box)) edits.append(edit);
    if (!edits.isEmpty()) edit_ = edits.constFirst();
    for (QLineEdit* edit : edits) {
      if (edit != &box) edit->installEventFilter(this);
      const auto moved = [this] {
        if (stop_ && *stop_ != StopPlaceOf(edit_)) stop_.reset();
      };
      connect(edit, &QLineEdit::textChanged, this, moved);
      connect(edit, &QLineEdit::cursorPositionChanged, this, moved);
      connect(edit, &QLineEdit::selectionChanged, this, moved);
    }
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (WdgSeparatorStop::PasteKey(key)) return Refused(QApplication::clipboard()->text());
      const QString typed = StopTypedBy(key);
      if (StopHasSeparator(typed)) {
        if (!stop_) stop_ = StopPlaceOf(edit_);
        return true;
      }
      if (stop_ && StopAllDigits(typed)) return true;
      if (stop_ && !typed.isEmpty() && Refuses(typed)) return true;
      break;
    }
    case QEvent::ChildPolished:
      // The menu the line edit makes for the box, made ready to show: its Paste is held to
      // the rule too.
      if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child()); menu && watched == edit_)
        HoldMenuPaste(*menu);
      return false;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (!drop->mimeData()->hasText() || !Refused(drop->mimeData()->text())) break;
      drop->ignore();
      return true;
    }
    default:
      break;
    }
    // The middle button pastes the selection where the caret is, moving the caret there
    // first: the paste refused, the caret stays where it was.
    if (StopIsMiddleButton(*event) && Refused(QApplication::clipboard()->text(QClipboard::Selection))) return true;
    if (WdgSeparatorStop::EndsStop(*event)) stop_.reset();
    return QObject::eventFilter(watched, event);
  }

private:
  // Whether a text pasted is refused: one with a separator always, one with a digit while
  // the typing is stopped.
  bool Refused(const QString& pasted) const { return StopHasSeparator(pasted) || (stop_ && StopHasDigit(pasted)); }

  void HoldMenuPaste(QMenu& menu) {
    for (QAction* action : menu.actions()) {
      if (!StopIsMenuPaste(*action) || !edit_) continue;
      disconnect(action, &QAction::triggered, nullptr, nullptr);
      QLineEdit* edit = edit_;
      connect(action, &QAction::triggered, edit, [this, edit] {
        if (!Refused(QApplication::clipboard()->text())) edit->paste();
      });
    }
  }

  // Whether the box's validator refuses the characters typed over its selection or at its
  // caret. A box refusing them would still take its selection away and put it back, which
  // is no change of the user's, so a stopped box refuses them itself.
  bool Refuses(const QString& typed) const {
    const QValidator* validator = edit_ ? edit_->validator() : nullptr;
    if (!validator) return false;
    QString text = edit_->text();
    const int from = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    text.replace(from, edit_->hasSelectedText() ? edit_->selectedText().size() : 0, typed);
    int at = from + typed.size();
    return validator->validate(text, at) == QValidator::Invalid;
  }

  QLineEdit* edit_ = nullptr;
  std::optional<StopPlace> stop_; // where a separator stopped the typing
};
} // namespace

namespace WdgSeparatorStop {
void Hold(QWidget& box) {
  if (box.findChild<QObject*>(QLatin1String(kStopFilterName), Qt::FindDirectChildrenOnly)) return;
  new SeparatorStopFilter(box);
}

bool CommandKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers held = key.modifiers();
  return (held.testFlag(Qt::ControlModifier) && !held.testFlag(Qt::AltModifier)) || held.testFlag(Qt::MetaModifier);
}

bool PasteKey(const QKeyEvent& key) {
  return key.matches(QKeySequence::Paste) || (key.key() == Qt::Key_Insert && key.modifiers() == Qt::ShiftModifier);
}

bool EndsStop(const QEvent& event) {
  switch (event.type()) {
  case QEvent::FocusOut: {
    // The box's own menu, or another window for a while, leaves the box as it was.
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
  }
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
    // A click; not the button that opens the menu or pastes.
    return static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
  case QEvent::Wheel:
    return true;
  case QEvent::KeyPress: {
    const auto& key = static_cast<const QKeyEvent&>(event);
    // A character ends nothing by itself: one the box takes changes its text, which ends
    // the stop there; one it refuses leaves the number as it was, stopped. So with a paste,
    // and the key that opens the menu.
    if (StopModifierAlone(key.key()) || key.key() == Qt::Key_Menu || PasteKey(key)) return false;
    return StopTypedBy(key).isEmpty();
  }
  default:
    return false;
  }
}
} // namespace WdgSeparatorStop
