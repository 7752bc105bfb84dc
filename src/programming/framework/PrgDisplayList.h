#pragma once
// How a field's values are shown and chosen: a list of texts, each standing for one
// stored value ("False"/"True", "Manual Entry"/"Scale", "12".."48", a language). Drop-
// downs and grid pick lists offer the texts; a chosen text stores its value. A stored
// value the list does not hold shows the fallback text when the list names one, else the
// value itself (or nothing, for a list that shows only its own texts); an empty field
// shows as 0 does. No choice at all leaves the stored value alone.
//
// A list may also take typed text by a rule of its own (a drop-down the user types into,
// a grid cell): the rule gives the value the text stands for, or nothing to keep the stored
// value. Without a rule a typed text stands for the value of the list text it names (case
// ignored), and for nothing else.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class PrgDisplayList {
public:
  // The value typed text stands for, given the value stored now; nothing keeps it.
  using TypedRule = std::function<std::optional<QVariant>(const QString& typed, const QVariant& stored)>;
  // Which characters may be typed at all.
  using CharFilter = std::function<bool(QChar)>;

  PrgDisplayList() = default;
  PrgDisplayList(QStringList texts, QList<QVariant> values, int fallback = -1);
  // Texts standing for themselves as whole numbers ("12" stores 12).
  static PrgDisplayList Numbers(const QStringList& texts);
  // "False", "True" (or the given texts) for a logical field.
  static PrgDisplayList Booleans(const QString& falseText = QStringLiteral("False"),
                                 const QString& trueText = QStringLiteral("True"));

  // The list showing nothing for a stored value it does not hold.
  PrgDisplayList ShowingOnlyItsTexts() const;
  // The list taking typed text by the rule, and only the characters the filter lets through.
  PrgDisplayList TakingTyping(TypedRule rule, CharFilter accepts = {}) const;

  bool IsEmpty() const { return texts_.isEmpty(); }
  const QStringList& Texts() const { return texts_; }
  // The position of the stored value's text; the fallback, or -1, when it has none.
  int IndexOf(const QVariant& value) const;
  QString TextOf(const QVariant& value) const;
  QVariant ValueAt(int index) const { return values_.value(index); }

  // True when typing into the list follows a rule of its own.
  bool TakesTyping() const { return static_cast<bool>(typed_); }
  bool Accepts(QChar ch) const { return !accepts_ || accepts_(ch); }
  std::optional<QVariant> ValueOfTyped(const QString& typed, const QVariant& stored) const;

private:
  QStringList texts_;
  QList<QVariant> values_;
  int fallback_ = -1;
  bool onlyItsTexts_ = false;
  TypedRule typed_;
  CharFilter accepts_;
};
