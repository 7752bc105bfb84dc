/*
 * Keeps the numeric edit control's rules apart from any window: the control passes in its text,
 * caret and selection, and acts on the Key, LeaveResult, texts and Reads that come back. A typed
 * character goes through Type, which maps the user's separators and keeps the stop, then Filter,
 * which checks sign and point before Fits weighs it against the mask; a paste goes through
 * Inserted and Holds instead. Change guards each new text and keeps the last one accepted. The
 * mask, range, data type and flags are shared by all of these.
 */
#include "widgets/core/TUlvaneEditRules.h"

#include "widgets/core/UlvaneEditTexts.h"
#include "widgets/core/UlvaneNumber.h"
#include "widgets/core/WdgIntlSup.h"
#include "widgets/core/WdgNumberSeparator.h"

#include <QRegularExpression>

namespace {
const QLatin1Char kPeriod('.');
const QLatin1Char kMinus('-');
const QLatin1Char kDollar('$');

// The characters before the "." (all of them when there is none).
int IntegerLength(const QString& text) {
  // A leading "-" counts here, so Fits adds a place for the sign and Holds strips the sign before
  // counting.
  const qsizetype period = text.indexOf(kPeriod);
  return int(period < 0 ? text.size() : period);
}

int DecimalLength(const QString& text) {
  const qsizetype period = text.indexOf(kPeriod);
  return period < 0 ? 0 : int(text.size() - period - 1);
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
} // namespace

TUlvaneEditRules::TUlvaneEditRules() {
  QStringList none;
  // The messages from repairing the built-in "0" mask are dropped.
  mask_ = TUlvaneMask::Repaired(QStringLiteral("0"), DTInteger, none);
}

QStringList TUlvaneEditRules::SetEditMask(const QString& raw, QString& text) {
  QStringList messages;
  mask_ = TUlvaneMask::Repaired(raw, dataType_, messages);
  if (mask_.HasDollar() && (text.isEmpty() || text == QLatin1String("0"))) text = QStringLiteral("$0");
  // Both bounds go back to the new mask's defaults, so a range set before this call is lost and
  // must be set after it.
  rangeHigh_ = mask_.DefaultRangeHigh(dataType_);
  rangeLow_ = mask_.DefaultRangeLow(dataType_);
  return messages;
}

std::optional<QString> TUlvaneEditRules::SetDataType(TDataType type) {
  if (type == dataType_) return std::nullopt;
  dataType_ = type;
  // Only a change to DTInteger touches the mask, and only when it has a decimal part; the text and
  // the range are left as they are.
  if (type != DTInteger || !mask_.HasDecimalPart()) return std::nullopt;
  mask_ = mask_.WithoutDecimals();
  return QString::fromLatin1(UlvaneText::kNoFloatForInteger);
}

TUlvaneEditRules::Key TUlvaneEditRules::Filter(QChar c, const Edit& edit) const {
  if (dataType_ == DTInteger && c == kPeriod) return Key::Refused;
  if (c != kMinus && c != kPeriod && !IsDigit(c)) return Key::Refused;
  // A "-" goes only at position 0, and only when no "-" stays outside the selection: typed over a
  // selected "-" it is taken, but a second one is not.
  if (c == kMinus && (edit.caret != 0 || edit.Outside().contains(kMinus))) return Key::Refused;
  if (c == kPeriod) {
    // A second "." is refused unless the selection covers the first, which the typed one then
    // replaces.
    if (edit.text.contains(kPeriod) && !edit.Selected().contains(kPeriod)) return Key::Refused;
    // Without decimals the "." only ends the number typed at its end: typed over a
    // selection it would take the number away, and the digits after it would stand alone.
    if (mask_.Decimals() == 0 && edit.selectionLength > 0) return Key::Refused;
  }
  if (edit.selectionLength > 0) return Key::ReplacesSelection;
  return Fits(c, edit.text, edit.caret) ? Key::Typed : Key::Refused;
}

TUlvaneEditRules::Key TUlvaneEditRules::Type(QChar& c, const Edit& edit) {
  const bool separator = WdgIsNumberSeparator(c);
  // Stopped, the number stays as it is: no digit joins it, and no point ends it.
  if (Stopped(edit) && (IsDigit(c) || separator)) return Key::Refused;
  if (c == RegionalSettings().DecimalChar()) c = kPeriod;
  const Key key = separator && c != kPeriod ? Key::Refused : Filter(c, edit);
  // Only a separator refused in a mask without decimals starts a stop, tied to exactly this text,
  // caret and selection; a taken key clears it, while a refused non-separator leaves it. Example:
  // in "12" with the caret at 0, Fits refuses "." because 2 characters would become decimals
  // against 0, so a "3" typed next at caret 0 is refused by the stop.
  if (key == Key::Refused && separator && mask_.Decimals() == 0) stop_ = edit;
  else if (key != Key::Refused) stop_.reset();
  return key;
}

bool TUlvaneEditRules::Fits(QChar c, const QString& text, int caret) const {
  const QString candidate = text + c;
  const int length = int(candidate.size());
  const int period = int(candidate.indexOf(kPeriod)) + 1; // 1-based, 0 when none
  const int sign = candidate.startsWith(kMinus) ? 1 : 0;
  const int integers = mask_.IntegerDigits();
  const int decimals = mask_.Decimals();
  if (period == 0) return length <= integers + sign;
  // A typed "." turns the characters after the caret into decimals. With 2 decimals and "1234"
  // with the caret at 2, 4 - 2 = 2 fits.
  if (c == kPeriod) return IntegerLength(text) - caret <= decimals;
  if (period > caret) return IntegerLength(text) < integers + sign;
  // A digit after the ".": "1.2" with 2 decimals takes "3" at caret 3, since the candidate "1.23"
  // has 4 <= 2 + 2 characters.
  return length <= period + decimals;
}

bool TUlvaneEditRules::Change(const QString& text) {
  // Only a change that loses the "." is weighed, with one place left for a sign. With 3 integer
  // digits, deleting the "." of "123.45" gives "12345", and 5 > 4, so it is refused and lastText_
  // stays "123.45".
  if (lastText_.contains(kPeriod) && !text.contains(kPeriod) && text.size() > mask_.IntegerDigits() + 1)
    return false;
  lastText_ = text;
  hasPeriod_ = text.contains(kPeriod);
  return true;
}

QString TUlvaneEditRules::Entered(const QString& text) const { return WithoutDollar(text); }

QString TUlvaneEditRules::WithoutEndingPoint(const QString& text) const {
  // A "." typed into a mask without decimals stopped the typing; the number ends before it.
  return mask_.Decimals() == 0 && text.endsWith(kPeriod) ? text.chopped(1) : text;
}

TUlvaneEditRules::LeaveResult TUlvaneEditRules::Leave(const QString& text) const {
  QString number = WithoutEndingPoint(WithoutDollar(text));
  if (number.isEmpty()) {
    // A blank text stays blank only with leaveBlank_ on; otherwise it is read as "0", which must
    // still be in range.
    if (leaveBlank_) return {Leaving::StaysBlank, number};
    number = QStringLiteral("0");
  }
  if (!InRange(number)) return {Leaving::OutOfRange, number};
  // The range was checked on the bare number. With a "$" mask of 2 decimals and padding on, "$1.5"
  // leaves as "1.50", then "$1.50".
  number = Padded(number);
  return {Leaving::Left, HasDollar() ? kDollar + number : number};
}

QString TUlvaneEditRules::RangeMessage() const {
  return QString::fromLatin1(UlvaneText::kRangePrefix) + rangeLow_ + QString::fromLatin1(UlvaneText::kRangeAnd) +
         rangeHigh_ + kPeriod;
}

bool TUlvaneEditRules::InRange(const QString& text) const {
  if (text.isEmpty()) return true;
  double value = 0;
  // A text that is no number at all ("-", "--5", ".") is as wrong as one out of range.
  if (dataType_ == DTInteger) {
    const auto integer = UlvaneIntFromText(text);
    if (!integer) return false;
    value = *integer;
  } else {
    const auto floating = UlvaneFloatFromText(text);
    if (!floating) return false;
    value = *floating;
  }
  // A bound that is no number limits nothing; an integer bound compares exactly as a double.
  const auto low = UlvaneFloatFromText(rangeLow_);
  const auto high = UlvaneFloatFromText(rangeHigh_);
  // Both bounds are inclusive: with -32768..32767, 32767 passes and 32768 fails.
  return (!low || value >= *low) && (!high || value <= *high);
}

QString TUlvaneEditRules::Padded(const QString& text) const {
  if (!populateZeros_) return text;
  QString padded = text.isEmpty() ? QStringLiteral("0") : text;
  if (padded.startsWith(kPeriod)) padded.prepend(QLatin1Char('0'));
  // With 2 decimals, "3" is missing 2 and becomes "3.00"; "3.456" gives -1 and is kept as it is.
  const int missing = mask_.Decimals() - DecimalLength(padded);
  if (missing <= 0) return padded;
  if (!padded.contains(kPeriod)) padded += kPeriod;
  return padded + QString(missing, QLatin1Char('0'));
}

std::optional<QString> TUlvaneEditRules::Inserted(const Edit& edit, const QString& inserted) const {
  const QString piece = InsertedPart(inserted);
  if (piece.isEmpty()) return std::nullopt;
  const QString result = edit.text.left(edit.caret) + piece + edit.text.mid(edit.caret + edit.selectionLength);
  // The whole result is checked, not the piece alone, so a paste that would make too many digits
  // is refused whole.
  if (!Holds(result)) return std::nullopt;
  return result;
}

QString TUlvaneEditRules::InsertedPart(const QString& inserted) const {
  QString piece = inserted.trimmed();
  if (HasDollar() && piece.startsWith(kDollar)) piece.remove(0, 1);
  return piece;
}

bool TUlvaneEditRules::Holds(const QString& text) const {
  // The pattern takes "", "-" and "." as well as numbers, so such texts pass the shape check.
  static const QRegularExpression shape(QStringLiteral("^-?[0-9]*(\\.[0-9]*)?$"));
  if (!shape.match(text).hasMatch()) return false;
  const QString digits = text.startsWith(kMinus) ? text.mid(1) : text;
  if (digits.contains(kPeriod) && (dataType_ == DTInteger || mask_.Decimals() == 0)) return false;
  // With 3 integer digits and 2 decimals, "-123.45" holds and "1234" does not.
  return IntegerLength(digits) <= mask_.IntegerDigits() && DecimalLength(digits) <= mask_.Decimals();
}

TUlvaneEditRules::Read<qint32> TUlvaneEditRules::IntValue(const QString& text) const {
  if (text.isEmpty() || text == QLatin1String("-")) return {};
  const QString number = WithoutDollar(text);
  if (number.isEmpty()) return {};
  if (const auto value = UlvaneIntFromText(number)) return {*value, {}};
  return {0, QString::fromLatin1(UlvaneText::kIntPrefix) + number + QString::fromLatin1(UlvaneText::kIntSuffix)};
}

TUlvaneEditRules::Read<double> TUlvaneEditRules::FloatValue(const QString& text) const {
  // Unlike IntValue, a lone "$" reads as 0 with no error even on a mask without "$".
  if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("$")) return {};
  const QString number = WithoutDollar(text);
  if (number.isEmpty()) return {};
  if (const auto value = UlvaneFloatFromText(number)) return {*value, {}};
  return {0, QString::fromLatin1(UlvaneText::kFloatPrefix) + number + QString::fromLatin1(UlvaneText::kFloatSuffix)};
}

QString TUlvaneEditRules::IntText(qint32 value) const {
  const QString number = QString::number(value);
  return HasDollar() ? kDollar + number : number;
}

TUlvaneEditRules::Read<QString> TUlvaneEditRules::FloatText(double value) const {
  const auto number = UlvaneFloatText(value);
  if (!number) return {{}, QString::fromLatin1(UlvaneText::kNumberToString)};
  return {Padded(HasDollar() ? kDollar + *number : *number), {}};
}

QString TUlvaneEditRules::WithoutDollar(const QString& text) const {
  // On a "$" mask, a text with a "$" in it loses its first character, which is where IntText,
  // FloatText and Leave write the "$".
  return HasDollar() && text.contains(kDollar) ? text.mid(1) : text;
}
