#include "programming/framework/forms/EditTypingLimit.h"

#include "widgets/WdgFitEditWidth.h"

#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <QValidator>

#include <algorithm>

namespace {
constexpr const char* kShownText = "tbShownText";

// Lets typing make the text no longer than the limit, or than the text the edit was
// given when that is longer; a text set by the program is taken as it is. A validator
// the edit had before still judges what is typed.
class TypingLimitValidator : public QValidator {
public:
  TypingLimitValidator(int limit, const QValidator* inner, QLineEdit& edit)
      : QValidator(&edit), limit_(limit), allowed_(limit), inner_(inner) {
    QObject::connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { Follow(text); });
  }

  State validate(QString& input, int& pos) const override {
    if (input.size() > allowed_) return Invalid;
    return inner_ ? inner_->validate(input, pos) : Acceptable;
  }
  void fixup(QString& input) const override {
    if (inner_) inner_->fixup(input);
  }
  // Before the text is set from the program: it may be longer than the limit.
  void Allow(qsizetype length) { allowed_ = std::max(limit_, int(length)); }

private:
  // What is typed can only shorten a text longer than the limit; a longer text came from
  // the program and stays whole.
  void Follow(const QString& text) {
    const int length = int(text.size());
    allowed_ = length > allowed_ ? length : std::max(limit_, length);
  }

  int limit_;
  int allowed_;
  QPointer<const QValidator> inner_;
};
} // namespace

namespace EditTypingLimit {
void Hold(QLineEdit& edit, int limit) {
  if (limit <= 0) return;
  auto* held = new TypingLimitValidator(limit, edit.validator(), edit);
  held->Allow(edit.text().size());
  edit.setValidator(held);
  // The edit's own length only sizes it and never cuts: the validator holds the typing.
  edit.setMaxLength(std::max(limit, int(edit.text().size())));
}

void Show(QLineEdit& edit, const QString& text) {
  if (auto* held = dynamic_cast<TypingLimitValidator*>(const_cast<QValidator*>(edit.validator()))) held->Allow(text.size());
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
