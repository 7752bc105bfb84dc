#include "widgets/WdgPickerLayout.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
class PickerTyping : public QObject {
public:
  explicit PickerTyping(QDateTimeEdit& picker) : QObject(&picker), picker_(picker) { picker.installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    if (typed.size() != 1 || !typed.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
      return false;
    const QLineEdit* line = picker_.findChild<QLineEdit*>();
    if (!line) return false;
    const QString text = line->text();
    if (!text.isEmpty() && line->selectedText() == text) {
      picker_.setSelectedSection(picker_.sectionAt(0));
      return false;
    }
    // The character before the cursor or the selection: a separator where a part starts.
    const qsizetype at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const QChar before = at > 0 && at <= text.size() ? text.at(at - 1) : QChar();
    if (!typed.at(0).isLetterOrNumber()) return at > 0 && before == typed.at(0);
    if (!line->hasSelectedText() && !before.isLetterOrNumber()) picker_.setSelectedSection(picker_.currentSection());
    return false;
  }

private:
  QDateTimeEdit& picker_;
};
} // namespace

void WdgPickerLayout(QDateTimeEdit& picker, const QString& layout) {
  picker.setDisplayFormat(layout);
  new PickerTyping(picker);
}
