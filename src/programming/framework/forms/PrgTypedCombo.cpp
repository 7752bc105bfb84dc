/*
 * Makes a combo box take typing character by character against a display list, with no insertion
 * and no completion.
 */
#include "programming/framework/forms/PrgTypedCombo.h"

#include "programming/framework/PrgDisplayList.h"

#include <QComboBox>
#include <QValidator>

namespace {
class TTypedCharsValidator final : public QValidator {
public:
  TTypedCharsValidator(PrgDisplayList items, QObject* parent) : QValidator(parent), items_(std::move(items)) {}
  // One refused character makes the whole input Invalid. Order is never judged, and an empty text
  // is Acceptable.
  State validate(QString& input, int&) const override {
    for (const QChar ch : input)
      if (!items_.Accepts(ch)) return Invalid;
    return Acceptable;
  }

private:
  PrgDisplayList items_;
};
} // namespace

void MakeTypedCombo(QComboBox& combo, const PrgDisplayList& items) {
  combo.setEditable(true);
  combo.setInsertPolicy(QComboBox::NoInsert);
  combo.setCompleter(nullptr);
  combo.setValidator(new TTypedCharsValidator(items, &combo));
}
