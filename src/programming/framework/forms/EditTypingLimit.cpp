#include "programming/framework/forms/EditTypingLimit.h"

#include "programming/framework/PrgNumberText.h"
#include "widgets/WdgFitEditWidth.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <QValidator>

#include <algorithm>
#include <limits>
#include <optional>

namespace {
constexpr const char* kShownText = "tbShownText";

// Lets typing make the text no longer than the limit, or than the text the edit was
// given when that is longer, and give it no more decimals than the field carries, or than
// the text given; a text set by the program is taken as it is. A validator the edit had
// before still judges what is typed.
// In a whole number the separator stops the typing, as a price's last decimal does: it is
// refused, and so are the digits typed after it at that place, which would otherwise join
// the whole number ("2,6" would hold 26). Anything else the user does there (a cursor
// moved, a deletion, another key, the edit left) ends the stop.
class TypingLimitValidator : public QValidator {
public:
  TypingLimitValidator(int limit, int decimals, const QValidator* inner, QLineEdit& edit)
      : QValidator(&edit), limit_(limit), allowed_(limit), decimals_(Separators(decimals)),
        allowedDecimals_(decimals_), inner_(inner), text_(edit.text()) {
    QObject::connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { Follow(text); });
    QObject::connect(&edit, &QLineEdit::cursorPositionChanged, this, [this] { stop_.reset(); });
    QObject::connect(&edit, &QLineEdit::selectionChanged, this, [this] { stop_.reset(); });
    edit.installEventFilter(this);
  }

  State validate(QString& input, int& pos) const override {
    if (input.size() > allowed_) return Invalid;
    if (decimals_ != kAny) {
      if (Stopped(input, pos)) return Invalid;
      if (PrgNumberText::TypedDecimals(input) > allowedDecimals_) {
        if (allowedDecimals_ < 0) NoteStop(input, pos);
        return Invalid;
      }
    }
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
    if (event->type() == QEvent::FocusOut) stop_.reset();
    return QValidator::eventFilter(watched, event);
  }

private:
  static constexpr int kAny = std::numeric_limits<int>::max();


  // The most characters after the separator: -1 where a whole number takes no separator.
  static int Separators(int decimals) {
    if (decimals == EditTypingLimit::kAnyDecimals) return kAny;
    return decimals > 0 ? decimals : -1;
  }

  // The input is the edit's text with characters put in at the place (ending before pos):
  // their count, or -1 where it is anything else (a selection replaced, a deletion).
  int InsertedAt(const QString& input, int pos, int place) const {
    const int inserted = int(input.size() - text_.size());
    if (inserted <= 0 || place < 0 || pos - inserted != place) return -1;
    if (QStringView(input).left(place) != QStringView(text_).left(place)) return -1;
    if (QStringView(input).mid(pos) != QStringView(text_).mid(place)) return -1;
    return inserted;
  }

  // A separator alone typed into the edit's text: the place it was typed at.
  void NoteStop(const QString& input, int pos) const {
    if (pos >= 1 && input.at(pos - 1) == PrgNumberText::Separator() && InsertedAt(input, pos, pos - 1) == 1)
      stop_ = pos - 1;
  }

  // Digits typed where a separator was refused, the text unchanged since.
  bool Stopped(const QString& input, int pos) const {
    if (!stop_) return false;
    const int inserted = InsertedAt(input, pos, *stop_);
    if (inserted < 0) return false;
    for (const QChar c : QStringView(input).mid(*stop_, inserted))
      if (!c.isDigit()) return false;
    return true;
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
  mutable std::optional<int> stop_; // where a separator was refused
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
