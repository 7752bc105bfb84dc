#include "programming/framework/forms/EditTypingLimit.h"

#include "programming/framework/PrgNumberText.h"
#include "widgets/WdgFitEditWidth.h"
#include "widgets/WdgSeparatorStop.h"
#include "widgets/core/WdgNumberSeparator.h"

#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {
constexpr const char* kShownText = "tbShownText";

// Lets typing make the text no longer than the limit, or than the text the edit was
// given when that is longer, and give it no more decimals than the field carries, or than
// the text given; a text set by the program is taken as it is. A validator the edit had
// before still judges what is typed. A whole number takes no separator: the user's decimal
// one, the thousands' one, a point or a comma.
class TypingLimitValidator : public QValidator {
public:
  TypingLimitValidator(int limit, int decimals, const QValidator* inner, QLineEdit& edit)
      : QValidator(&edit), limit_(limit), allowed_(limit), decimals_(Separators(decimals)),
        allowedDecimals_(decimals_), inner_(inner), text_(edit.text()) {
    QObject::connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { Follow(text); });
  }

  State validate(QString& input, int& pos) const override {
    // The separators first: one typed into a full edit is refused all the same.
    if (decimals_ != kAny) {
      if (decimals_ < 0 && OtherSeparators(input) > OtherSeparators(text_)) return Invalid;
      if (PrgNumberText::TypedDecimals(input) > allowedDecimals_) return Invalid;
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

private:
  static constexpr int kAny = std::numeric_limits<int>::max();

  // The most characters after the separator: -1 where a whole number takes no separator.
  static int Separators(int decimals) {
    if (decimals == EditTypingLimit::kAnyDecimals) return kAny;
    return decimals > 0 ? decimals : -1;
  }

  // The separators in a text that are not the user's decimal one.
  static int OtherSeparators(const QString& text) {
    return int(std::count_if(text.cbegin(), text.cend(),
                             [](QChar c) { return WdgIsNumberSeparator(c) && c != PrgNumberText::Separator(); }));
  }

  // What is typed can only shorten a text longer than the limit, or take decimals off
  // one with more than the field carries; such a text came from the program and stays
  // whole.
  void Follow(const QString& text) {
    text_ = text;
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
  // A separator stops a whole number's typing as a price's last decimal does.
  if (decimals == 0) WdgSeparatorStop::Hold(edit);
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
