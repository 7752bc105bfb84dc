#pragma once
// How a field's values are shown and chosen: a list of texts, each standing for one
// stored value ("False"/"True", "Manual Entry"/"Scale", "12".."48", a language). Drop-
// downs and grid pick lists offer the texts; a chosen text stores its value. A stored
// value the list does not hold shows the fallback text when the list names one, else the
// value itself; an empty field shows as 0 does. No choice at all leaves the stored value
// alone.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class PrgDisplayList {
public:
  PrgDisplayList() = default;
  PrgDisplayList(QStringList texts, QList<QVariant> values, int fallback = -1);
  // Texts standing for themselves as whole numbers ("12" stores 12).
  static PrgDisplayList Numbers(const QStringList& texts);
  // "False", "True" (or the given texts) for a logical field.
  static PrgDisplayList Booleans(const QString& falseText = QStringLiteral("False"),
                                 const QString& trueText = QStringLiteral("True"));

  bool IsEmpty() const { return texts_.isEmpty(); }
  const QStringList& Texts() const { return texts_; }
  // The position of the stored value's text; the fallback, or -1, when it has none.
  int IndexOf(const QVariant& value) const;
  QString TextOf(const QVariant& value) const;
  QVariant ValueAt(int index) const { return values_.value(index); }

private:
  QStringList texts_;
  QList<QVariant> values_;
  int fallback_ = -1;
};
