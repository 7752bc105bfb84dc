#pragma once
// Binds a window's controls to the fields of the program table's current row by the
// field's name: a line edit shows the field's text, a check box a logical field, a
// drop-down the text of the value through its display list, a label the text read-only.
// The controls load whenever the cursor's row changes; a control the user leaves stores
// its value into the row (putting it into edit mode) and checks the range rules of its
// field, the window's own first, then the field's limits (PrgFieldLimits). AcceptRecord
// stores every control again and checks every rule, so Accept never lets a value typed out
// of range through. A value the user did not touch, still as the stored row held it when it
// was shown, is not checked: it came from the register (or passed the checks when it came
// in) and is kept as it is, so OK on a row the user did not change changes nothing. What
// the user typed or chose is checked, the stored value typed again too. A new row's values
// are all checked. An edit shows its field's value whole, and takes typing up to the
// window's own limit for it, or where the window gives none, up to what the field's values
// take (a text never more than its field keeps), and a number no more decimals than its
// field's place carries; see EditTypingLimit. A number with a
// fraction shows, and is typed, in the user's form (PrgNumberText), as in the grids.
#include "programming/framework/PrgDisplayList.h"
#include "programming/framework/PrgFieldLimits.h"
#include "programming/framework/PrgRangeRule.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

class QComboBox;
class TField;
class TPrgDataSource;

class TFieldBinder : public QObject {
  Q_OBJECT
public:
  explicit TFieldBinder(TPrgDataSource& source, QObject* parent = nullptr);

  void Bind(QWidget* control, const QString& field, PrgDisplayList items = {}, int maxLength = 0);
  void AddRule(PrgRangeRule rule) { rules_.append(std::move(rule)); }
  // The limits of the table's fields, before the controls are bound.
  void SetLimits(PrgFieldLimits limits) { limits_ = std::move(limits); }
  // A field whose range the window checks itself, in its own order and words: the binder
  // leaves its limits to the window (its edit still takes what the field holds).
  void ChecksOwnRange(const QString& field) { ownRanges_ << field.toLower(); }
  // Binds a bound control to another field of the row: what was typed into it goes to its
  // old field first, then it shows the new one.
  void Rebind(QWidget* control, const QString& field);
  // Shows the current row in every control.
  void Load();
  // Stores every control and checks every rule; false when a rule corrected a value.
  bool AcceptRecord();
  // The control bound to a field (the first), or nullptr.
  QWidget* ControlOf(const QString& field) const;
  // The user has not typed into the field's controls since the row was shown, and it still
  // holds the value the stored row held then.
  bool Untouched(const QString& field) const;
  // The user typed or chose a value of a bound control since the row was shown.
  bool AnyTouched() const { return !touched_.isEmpty(); }
  // The field of each bound control, in the order they were bound.
  QStringList Fields() const;

private:
  struct Binding {
    QPointer<QWidget> control;
    QString field;
    PrgDisplayList items;
    // A drop-down's choice as last shown: one the user neither chose nor changed stores
    // nothing.
    mutable int shownIndex = -1;
    mutable QString shownText;
    mutable bool chosen = false;
  };
  // The value a drop-down has chosen, nothing for no choice.
  static std::optional<QVariant> Chosen(const QComboBox& combo, const PrgDisplayList& items, const TField& field);
  void Connect(int index);
  // Notes the stored row's values as shown (none for a row being inserted).
  void RememberRow();
  void LoadOne(const Binding& binding);
  // Stores one control's value; false when the value cannot be stored.
  bool Store(const Binding& binding);
  void Left(int index);
  bool CheckRules(const QString& field);
  bool CheckRule(const PrgRangeRule& rule);
  // The most characters typed into an edit bound to the field; 0 for no limit.
  int TypedLength(const TField& field, int asked) const;
  // The most decimals typed into an edit bound to the field: its place's.
  int TypedDecimals(const TField& field) const;

  TPrgDataSource& source_;
  QList<Binding> bindings_;
  QList<PrgRangeRule> rules_;
  PrgFieldLimits limits_;
  QStringList ownRanges_; // lower case
  QHash<QString, QVariant> shown_; // the stored row's values when shown, by lower-case field
  QSet<QString> touched_;           // the lower-case fields the user stored a value into since then
  bool loading_ = false;
};
