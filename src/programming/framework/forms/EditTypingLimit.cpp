#include "programming/framework/forms/EditTypingLimit.h"

#include "programming/framework/PrgNumberText.h"
#include "reports/engine/RptLocale.h"
#include "widgets/WdgFitEditWidth.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <QValidator>

#include <algorithm>
#include <limits>
#include <optional>

namespace {
constexpr const char* kShownText = "tbShownText";

// A key that only holds a modifier down: it does nothing to the text or the cursor.
bool TypingLimitModifierOnly(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr;
}

// A key pressed with Ctrl (not as AltGr, which is Ctrl and Alt on some keyboards) gives a
// command, whatever character it carries.
bool TypingLimitCommandKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers held = key.modifiers();
  return (held.testFlag(Qt::ControlModifier) && !held.testFlag(Qt::AltModifier)) || held.testFlag(Qt::MetaModifier);
}

// Lets typing make the text no longer than the limit, or than the text the edit was
// given when that is longer, and give it no more decimals than the field carries, or than
// the text given; a text set by the program is taken as it is. A validator the edit had
// before still judges what is typed.
// In a whole number a separator stops the typing, as a price's last decimal does: the
// user's decimal separator, the thousands' one, a point or a comma is refused, and so are
// the digits typed after it at that place, at the caret or over the selection it was typed
// over, which would otherwise join the whole number ("2,6" would hold 26, ",5" typed over
// a value 5). Anything else the user does (another key, a click, a deletion, the edit
// left) ends the stop.
class TypingLimitValidator : public QValidator {
public:
  TypingLimitValidator(int limit, int decimals, const QValidator* inner, QLineEdit& edit)
      : QValidator(&edit), limit_(limit), allowed_(limit), decimals_(Separators(decimals)),
        allowedDecimals_(decimals_), inner_(inner), text_(edit.text()) {
    QObject::connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { Follow(text); });
    edit.installEventFilter(this);
  }

  State validate(QString& input, int& pos) const override {
    // The separators first: one typed into a full edit stops the typing all the same.
    if (decimals_ != kAny) {
      if (Stopped(input, pos)) return Invalid;
      if (decimals_ < 0 && OtherSeparators(input) > OtherSeparators(text_)) {
        NoteStop(input, pos);
        return Invalid;
      }
      if (PrgNumberText::TypedDecimals(input) > allowedDecimals_) {
        if (allowedDecimals_ < 0) NoteStop(input, pos);
        return Invalid;
      }
    }
    if (input.size() > allowed_) return Invalid;
    return inner_ ? inner_->validate(input, pos) : Acceptable;
  }
  void fixup(QString& input) const override {
    if (inner_) inner_->fixup(input);
  }
  // Before the text is set from the program: it may be longer than the limit, and have
  // more decimals.
  void Allow(const QString& text) {
    allowed_ = std::max(limit_, int(text.size()));
    allowedDecimals_ = std::max(decimals_, PrgNumberText::TypedDecimals(text));
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (EndsStop(*event)) stop_.reset();
    return QValidator::eventFilter(watched, event);
  }

private:
  static constexpr int kAny = std::numeric_limits<int>::max();

  // Where a separator was typed: its place, and how many characters of the text it was
  // typed over (a selection; 0 at the caret).
  struct Typing {
    int place = 0;
    int replaced = 0;
    bool operator==(const Typing&) const = default;
  };

  // The most characters after the separator: -1 where a whole number takes no separator.
  static int Separators(int decimals) {
    if (decimals == EditTypingLimit::kAnyDecimals) return kAny;
    return decimals > 0 ? decimals : -1;
  }

  static bool IsSeparator(QChar c) {
    return c == u'.' || c == u',' || c == PrgNumberText::Separator() || c == RptLocale::Report().groupSeparator;
  }
  // The separators in a text that are not the user's decimal one.
  static int OtherSeparators(const QString& text) {
    return int(std::count_if(text.cbegin(), text.cend(),
                             [](QChar c) { return IsSeparator(c) && c != PrgNumberText::Separator(); }));
  }

  // Whatever the user does but type a character ends the stop: a key that moves the
  // cursor, selects or deletes (whether or not it changes anything), a click, leaving.
  static bool EndsStop(const QEvent& event) {
    switch (event.type()) {
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return true;
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(event);
      if (TypingLimitModifierOnly(key.key())) return false;
      return key.text().isEmpty() || !key.text().front().isPrint() || TypingLimitCommandKey(key);
    }
    default:
      return false;
    }
  }

  // The input as `typed` characters put into the edit's text before pos, at the caret or
  // in place of a selection; nothing where it is anything else (a deletion).
  std::optional<Typing> TypedOver(const QString& input, int pos, int typed) const {
    const int place = pos - typed;
    const int replaced = int(text_.size() - input.size()) + typed;
    if (typed <= 0 || place < 0 || replaced < 0 || place + replaced > text_.size()) return std::nullopt;
    if (QStringView(input).left(place) != QStringView(text_).left(place)) return std::nullopt;
    if (QStringView(input).mid(pos) != QStringView(text_).mid(place + replaced)) return std::nullopt;
    return Typing{place, replaced};
  }

  // A separator alone typed into the edit's text: where it was typed.
  void NoteStop(const QString& input, int pos) const {
    if (pos < 1 || pos > input.size() || !IsSeparator(input.at(pos - 1))) return;
    if (const auto typing = TypedOver(input, pos, 1)) stop_ = typing;
  }

  // Digits typed where a separator was refused, nothing else done since.
  bool Stopped(const QString& input, int pos) const {
    if (!stop_) return false;
    const int typed = pos - stop_->place;
    if (TypedOver(input, pos, typed) != stop_) return false;
    const QStringView digits = QStringView(input).mid(stop_->place, typed);
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
  }

  // What is typed can only shorten a text longer than the limit, or take decimals off
  // one with more than the field carries; such a text came from the program and stays
  // whole.
  void Follow(const QString& text) {
    text_ = text;
    stop_.reset();
    const int length = int(text.size());
    allowed_ = length > allowed_ ? length : std::max(limit_, length);
    if (decimals_ == kAny) return;
    const int decimals = PrgNumberText::TypedDecimals(text);
    allowedDecimals_ = decimals > allowedDecimals_ ? decimals : std::max(decimals_, decimals);
  }

  int limit_;
  int allowed_;
  int decimals_;
  int allowedDecimals_;
  QPointer<const QValidator> inner_;
  QString text_; // the edit's text as it stands, not as a keystroke being judged makes it
  mutable std::optional<Typing> stop_; // where a separator was refused
};
} // namespace

namespace EditTypingLimit {
void Hold(QLineEdit& edit, int limit, int decimals) {
  if (limit <= 0 && decimals == kAnyDecimals) return;
  // Without a limit of its own the text is as long as a line edit takes.
  const int length = limit > 0 ? limit : edit.maxLength();
  auto* held = new TypingLimitValidator(length, decimals, edit.validator(), edit);
  held->Allow(edit.text());
  edit.setValidator(held);
  // The edit's own length only sizes it and never cuts: the validator holds the typing.
  edit.setMaxLength(std::max(length, int(edit.text().size())));
}

void Show(QLineEdit& edit, const QString& text) {
  if (auto* held = dynamic_cast<TypingLimitValidator*>(const_cast<QValidator*>(edit.validator()))) held->Allow(text);
  if (text.size() > edit.maxLength()) edit.setMaxLength(int(text.size()));
  WdgFitEditWidth(edit, text);
  edit.setText(text);
  edit.setProperty(kShownText, text);
}

bool Changed(const QLineEdit& edit) {
  const QVariant shown = edit.property(kShownText);
  return shown.isValid() ? edit.text() != shown.toString() : edit.isModified();
}
} // namespace EditTypingLimit
