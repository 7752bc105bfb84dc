#pragma once
// "Lookup Type" as the look-up forms show and take it: 0 "FUNCTION", 1 "PLU", 2 "MLU".
#include <QString>
#include <QVariant>

namespace LookupTypeText {
// The text of a value: empty (null) or 0 "FUNCTION", 1 "PLU", 2 "MLU", anything else "".
QString Text(const QVariant& value);
// The value of typed text: an empty field takes 0 whatever is typed; otherwise the text,
// trimmed and upper-cased, is 0 when it contains "FUNCTION", else 1 with "PLU", else 2
// with "MLU"; any other text keeps the current value.
QVariant Value(const QString& typed, const QVariant& current);
// True for a character that may be typed into the field ('A' to 'z').
bool Accepts(QChar ch);
} // namespace LookupTypeText
