#include "widgets/WdgPickerLayout.h"

#include "platform/sys/Prompter.h"
#include "widgets/WdgCancelButton.h"
#include "widgets/core/WdgTypedDateTime.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

#include <functional>

namespace {
using WdgTypedDateTime::Kind;

// The click that took the focus from a picker whose text was then refused: its press and
// release, on a control of the picker's window, reach no control (an OK would take the
// window with the value from before). It is gone with the release, or with the next input
// that is no part of that click (the press never came, as when a box was shown meanwhile).
class RefusedClick : public QObject {
public:
  RefusedClick(QWidget& window, QObject& owner) : QObject(&owner), window_(&window) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (!pressed_ && InWindow(watched)) {
        pressed_ = true;
        return true;
      }
      Done();
      return false;
    case QEvent::MouseButtonRelease:
      if (!pressed_ || !InWindow(watched)) return false;
      Done();
      return true;
    case QEvent::KeyPress:
      Done();
      return false;
    default: return false;
    }
  }

private:
  // A control of the window, as the application hands the event on to it (not the
  // window's own surface, which hands it on).
  bool InWindow(QObject* watched) const {
    const auto* widget = qobject_cast<QWidget*>(watched);
    return widget && window_ && widget->window() == window_;
  }
  void Done() {
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
  }

  QPointer<QWidget> window_;
  bool pressed_ = false;
};

// While a text is typed in a picker, a shortcut of its window (a button's mnemonic, the
// window's key for OK) is heard before it acts: the focus stays in the picker as the button
// acts, so no leaving of the picker ends the typing first.
class PickerShortcutWatch : public QObject {
public:
  PickerShortcutWatch(std::function<bool(QObject&)> heard, QObject& owner)
      : QObject(&owner), heard_(std::move(heard)) {}

  void Watch(bool on) {
    if (on) QCoreApplication::instance()->installEventFilter(this);
    else QCoreApplication::instance()->removeEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::Shortcut && heard_(*watched);
  }

private:
  std::function<bool(QObject&)> heard_;
};

class PickerTyping : public QObject {
public:
  PickerTyping(QDateTimeEdit& picker, const QString& layout)
      : QObject(&picker), picker_(picker), self_(&picker), line_(picker.findChild<QLineEdit*>()), layout_(layout),
        kind_(WdgTypedDateTime::KindOf(layout)),
        shortcuts_(new PickerShortcutWatch([this](QObject& target) { return Shortcut(target); }, *this)) {
    picker.installEventFilter(this);
    if (line_) line_->installEventFilter(this);
    connect(&picker, &QDateTimeEdit::dateTimeChanged, this, [this] { Given(); });
  }

  void SetLayout(const QString& layout) {
    layout_ = layout;
    kind_ = WdgTypedDateTime::KindOf(layout);
  }

  // The refusal of the text typed, empty when the picker took it.
  QString End() {
    if (!typing_) return {};
    Typing(false);
    if (shown_) shown_->hide();
    if (const std::optional<QDateTime> value = Reading()) {
      // A value typed shows as itself, never as the picker's text for no value.
      if (!picker_.specialValueText().isEmpty() && *value == picker_.minimumDateTime()) picker_.setSpecialValueText({});
      return {};
    }
    picker_.setDateTime(before_);
    return WdgTypedDateTime::Refusal(kind_, typed_);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A picker being destroyed is no picker any more (it hides as it goes): nothing to end.
    if (!qobject_cast<QDateTimeEdit*>(self_)) {
      Typing(false);
      return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress: return watched == self_ && Key(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The window goes (closed from its title bar, it is hidden before its focus goes), or
      // its Cancel, clicked or by its shortcut, takes the typing away with it: nothing to
      // refuse, and the click goes on.
      if (picker_.window()->isHidden() ||
          ((reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) && ToCancel())) {
        End();
        return false;
      }
      // The mouse took the focus to another control: its click goes no further.
      if (EndShown() && reason == Qt::MouseFocusReason) new RefusedClick(*picker_.window(), *this);
      return false;
    }
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: EndShown(); return false;
    case QEvent::Hide: End(); return false; // the window it is in goes: no message then
    default: return false;
    }
  }

private:
  static bool Printable(const QKeyEvent& key) {
    const QString typed = key.text();
    return typed.size() == 1 && typed.at(0).isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  }

  bool Key(const QKeyEvent& key) {
    if (typing_) return WhileTyping(key);
    if (!Printable(key) || !line_) return false;
    if (AtStart()) {
      Start();
      typed_ = key.text();
      Show();
      return true;
    }
    return WithinText(key.text().at(0));
  }

  bool WhileTyping(const QKeyEvent& key) {
    if (Printable(key)) {
      typed_ += key.text();
      Show();
      return true;
    }
    switch (key.key()) {
    case Qt::Key_Backspace:
      typed_.chop(1);
      Show();
      return true;
    case Qt::Key_Delete: return true; // nothing follows the text typed
    case Qt::Key_Escape:
      Typing(false);
      if (shown_) shown_->hide();
      picker_.setDateTime(before_);
      return false;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr: return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A refused text's Enter goes no further: it would accept the window it is in with
      // the value from before.
      return EndShown();
    default: EndShown(); return false;
    }
  }

  // The picker shows no value (its special text), or the typing starts before its first
  // character: over the whole text, over the first part, or at the cursor there.
  bool AtStart() const {
    if (!picker_.specialValueText().isEmpty() && picker_.dateTime() == picker_.minimumDateTime()) return true;
    return line_->hasSelectedText() ? line_->selectionStart() == 0 : line_->cursorPosition() == 0;
  }

  void Typing(bool typing) {
    typing_ = typing;
    shortcuts_->Watch(typing);
  }

  // A shortcut of the window pressed while the text is typed: the window's Cancel takes
  // the typing away and acts; any other (OK's mnemonic, say) goes no further after a
  // refused text, as the click does, since it would act on the value from before.
  bool Shortcut(QObject& target) {
    if (!WdgIsCancel(&target)) return EndShown();
    End();
    return false;
  }

  void Start() {
    Typing(true);
    before_ = picker_.dateTime();
    if (!shown_) {
      shown_ = new QLineEdit(&picker_);
      shown_->setObjectName(QStringLiteral("TypedText"));
      shown_->setFrame(false);
      shown_->setReadOnly(true);
      shown_->setFocusPolicy(Qt::NoFocus);
      shown_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    shown_->setFont(line_->font());
    shown_->setAlignment(line_->alignment());
  }

  // A value the window gives the picker while a text is typed (it shows another row, say)
  // ends the typing without a word: the text was typed over a value that is gone, and the
  // value from before the typing is no longer the picker's to take back.
  void Given() {
    if (!typing_ || taking_) return;
    Typing(false);
    if (shown_) shown_->hide();
  }

  // The text typed over the picker's own, and the value it stands for taken as it goes.
  void Show() {
    shown_->setGeometry(line_->geometry());
    shown_->setText(typed_);
    shown_->show();
    shown_->raise();
    const QScopedValueRollback<bool> taking(taking_, true);
    const std::optional<QDateTime> value = Reading();
    if (!value) return picker_.setDateTime(before_);
    switch (kind_) {
    case Kind::Date: return picker_.setDate(value->date());
    case Kind::Time: return picker_.setTime(value->time());
    case Kind::DateTime: return picker_.setDateTime(*value);
    }
  }

  // The value the text typed stands for, within the picker's range.
  std::optional<QDateTime> Reading() const {
    const QLocale locale = picker_.locale();
    switch (kind_) {
    case Kind::Date: {
      const std::optional<QDate> date = WdgTypedDateTime::Date(typed_, layout_);
      if (!date || *date < picker_.minimumDate() || *date > picker_.maximumDate()) return std::nullopt;
      return QDateTime(*date, picker_.time());
    }
    case Kind::Time: {
      const std::optional<QTime> time = WdgTypedDateTime::Time(typed_, layout_, locale.amText(), locale.pmText());
      if (!time || *time < picker_.minimumTime() || *time > picker_.maximumTime()) return std::nullopt;
      return QDateTime(picker_.date(), *time);
    }
    case Kind::DateTime: {
      const std::optional<QDateTime> both = WdgTypedDateTime::DateTime(typed_, layout_, locale.amText(), locale.pmText());
      if (!both || *both < picker_.minimumDateTime() || *both > picker_.maximumDateTime()) return std::nullopt;
      return both;
    }
    }
    return std::nullopt;
  }

  // The focus went to the Cancel of the picker's window (the application hands it on
  // before the picker hears that it lost it).
  bool ToCancel() const {
    const QWidget* to = QApplication::focusWidget();
    return to && to->window() == picker_.window() && WdgIsCancel(to);
  }

  // Ends the typing, showing its refusal; true when the text was refused.
  bool EndShown() {
    const QString refusal = End();
    if (refusal.isEmpty()) return false;
    Prompter::ShowMessage(refusal, Prompter::Kind::Warning);
    return true;
  }

  // Typing from a later part on: a separator typed where the picker has already moved on
  // to the next part is passed over; a character typed at a part's start replaces it.
  bool WithinText(QChar typed) {
    const QString text = line_->text();
    const qsizetype at = line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    const QChar before = at > 0 && at <= text.size() ? text.at(at - 1) : QChar();
    if (!typed.isLetterOrNumber()) return at > 0 && before == typed;
    if (!line_->hasSelectedText() && !before.isLetterOrNumber()) picker_.setSelectedSection(picker_.currentSection());
    return false;
  }

  QDateTimeEdit& picker_;
  QObject* const self_; // the picker, asked what it still is
  QPointer<QLineEdit> line_; // the picker's own
  QString layout_;
  Kind kind_;
  PickerShortcutWatch* const shortcuts_;
  QPointer<QLineEdit> shown_; // the text typed, over the picker's own while it is typed
  bool typing_ = false;
  bool taking_ = false; // the picker takes a value of the text typed
  QString typed_;
  QDateTime before_;
};

PickerTyping* TypingOf(QDateTimeEdit& picker) {
  for (QObject* child : picker.children())
    if (auto* typing = dynamic_cast<PickerTyping*>(child)) return typing;
  return nullptr;
}
} // namespace

void WdgPickerLayout(QDateTimeEdit& picker, const QString& layout) {
  picker.setDisplayFormat(layout);
  if (PickerTyping* typing = TypingOf(picker)) typing->SetLayout(layout);
  else new PickerTyping(picker, layout);
}

QString WdgPickerEndTyping(QDateTimeEdit& picker) {
  PickerTyping* typing = TypingOf(picker);
  return typing ? typing->End() : QString();
}

QString WdgPickersEndTyping(QWidget& window) {
  QString refusal;
  for (QDateTimeEdit* picker : window.findChildren<QDateTimeEdit*>()) {
    const QString said = WdgPickerEndTyping(*picker);
    if (refusal.isEmpty()) refusal = said;
  }
  return refusal;
}
