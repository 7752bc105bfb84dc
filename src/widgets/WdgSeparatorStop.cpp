#include "widgets/WdgSeparatorStop.h"

#include "widgets/core/WdgNumberSeparator.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

#include <algorithm>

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

bool StopAllDigits(const QString& typed) {
  return !typed.isEmpty() && std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); });
}

// Watches the box, and the line edit it types into, which takes the clicks on the text.
// The refusals change nothing there: any change of the text, the caret or the selection
// (the window's too) was something else.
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
      const auto end = [this] { stopped_ = false; };
      connect(edit, &QLineEdit::textChanged, this, end);
      connect(edit, &QLineEdit::cursorPositionChanged, this, end);
      connect(edit, &QLineEdit::selectionChanged, this, end);
    }
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const QString typed = StopTypedBy(static_cast<const QKeyEvent&>(*event));
      if (StopHasSeparator(typed)) {
        stopped_ = true;
        return true;
      }
      if (stopped_ && StopAllDigits(typed)) return true;
      if (stopped_ && !typed.isEmpty() && Refuses(typed)) return true;
    }
    if (WdgSeparatorStop::EndsStop(*event)) stopped_ = false;
    return QObject::eventFilter(watched, event);
  }

private:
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
  bool stopped_ = false;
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

bool EndsStop(const QEvent& event) {
  switch (event.type()) {
  case QEvent::FocusOut:
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
  case QEvent::Wheel:
    return true;
  case QEvent::KeyPress: {
    const auto& key = static_cast<const QKeyEvent&>(event);
    // A character ends nothing by itself: one the box takes changes its text, which ends
    // the stop there; one it refuses leaves the number as it was, stopped.
    if (StopModifierAlone(key.key())) return false;
    return StopTypedBy(key).isEmpty();
  }
  default:
    return false;
  }
}
} // namespace WdgSeparatorStop
