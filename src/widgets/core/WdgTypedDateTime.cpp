#include "widgets/core/WdgTypedDateTime.h"

#include <QList>
#include <QStringList>

namespace {
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The layout's letters outside its quoted literals, each with the length of its run, and
// the characters it lays between them.
struct LayoutPart {
  QChar letter;
  int length;
};

struct LayoutParts {
  QList<LayoutPart> parts;
  QString literals;
};

LayoutParts PartsOf(const QString& layout) {
  LayoutParts parts;
  bool quoted = false;
  for (qsizetype i = 0; i < layout.size(); ++i) {
    const QChar c = layout.at(i);
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted || !c.isLetter()) {
      parts.literals += c;
      continue;
    }
    if (!parts.parts.isEmpty() && parts.parts.last().letter == c && layout.at(i - 1) == c)
      ++parts.parts.last().length;
    else
      parts.parts.append({c, 1});
  }
  return parts;
}

bool IsDateLetter(QChar c) { return c == u'd' || c == u'M' || c == u'y'; }
bool IsTimeLetter(QChar c) { return c == u'h' || c == u'H' || c == u'm' || c == u's' || c.toLower() == u'a' || c.toLower() == u'p'; }

// The typed text cut into its runs of digits and its letters; nullopt for a character that
// is neither a digit, a letter nor one of the separators, or for letters between digits.
struct Pieces {
  QStringList numbers;
  QString letters;
};

std::optional<Pieces> PiecesOf(const QString& typed, const QString& separators) {
  Pieces pieces;
  QString kinds; // 'd' for a run of digits, 'l' for a run of letters, in their order
  bool inNumber = false;
  for (const QChar c : typed) {
    const bool digit = IsDigit(c);
    if (digit && !inNumber) pieces.numbers.append(QString());
    inNumber = digit;
    if (digit) pieces.numbers.last() += c;
    else if (c.isLetter()) pieces.letters += c.toLower();
    else if (!c.isSpace() && !separators.contains(c)) return std::nullopt;
    else continue;
    const QChar kind = digit ? u'd' : u'l';
    if (kinds.isEmpty() || kinds.back() != kind) kinds += kind;
  }
  // The letters stand before the numbers or after them, never among them.
  if (kinds.count(u'l') > 1 || kinds.mid(1, kinds.size() - 2).contains(u'l')) return std::nullopt;
  return pieces;
}

// The letters of a day-half text, in lower case ("a.m." is "am").
QString LettersOf(const QString& text) {
  QString letters;
  for (const QChar c : text)
    if (c.isLetter()) letters += c.toLower();
  return letters;
}

// 0 for the morning's text, 12 for the afternoon's, nullopt for neither (or both).
std::optional<int> DayHalf(const QString& typed, const QString& am, const QString& pm) {
  const QString morning = LettersOf(am), afternoon = LettersOf(pm);
  const bool isAm = !morning.isEmpty() && morning.startsWith(typed);
  const bool isPm = !afternoon.isEmpty() && afternoon.startsWith(typed);
  if (isAm && isPm) {
    if (typed == morning) return 0;
    if (typed == afternoon) return 12;
    return std::nullopt;
  }
  if (isAm) return 0;
  if (isPm) return 12;
  return std::nullopt;
}

int Number(const QString& digits) { return digits.toInt(); }

// Splits a run of digits into hours, minutes and seconds, counted from its end.
QStringList ClockDigits(const QString& digits, bool seconds) {
  const qsizetype n = digits.size();
  if (n <= 2) return {digits};
  if (n <= 4) return {digits.left(n - 2), digits.right(2)};
  if (seconds && n <= 6) return {digits.left(n - 4), digits.mid(n - 4, 2), digits.right(2)};
  return {};
}
} // namespace

namespace WdgTypedDateTime {
Kind KindOf(const QString& layout) {
  bool date = false, time = false;
  for (const LayoutPart& part : PartsOf(layout).parts) {
    date = date || IsDateLetter(part.letter);
    time = time || IsTimeLetter(part.letter);
  }
  if (date && time) return Kind::DateTime;
  return time ? Kind::Time : Kind::Date;
}

std::optional<QDate> Date(const QString& typed, const QString& layout) {
  const LayoutParts parts = PartsOf(layout);
  QList<LayoutPart> order;
  for (const LayoutPart& part : parts.parts)
    if (IsDateLetter(part.letter)) order.append(part);
  if (order.size() != 3) return std::nullopt;
  const std::optional<Pieces> pieces = PiecesOf(typed.trimmed(), parts.literals + QStringLiteral("/.-"));
  if (!pieces || !pieces->letters.isEmpty()) return std::nullopt;
  QStringList numbers = pieces->numbers;
  if (numbers.size() == 1) {
    // The digits alone, where every part has its fixed width.
    QStringList split;
    qsizetype at = 0;
    for (const LayoutPart& part : order) {
      if (part.letter != u'y' && part.length != 2) return std::nullopt;
      split.append(numbers[0].mid(at, part.length));
      at += part.length;
    }
    if (at != numbers[0].size()) return std::nullopt;
    numbers = split;
  }
  if (numbers.size() != 3) return std::nullopt;
  int day = 0, month = 0, year = 0;
  for (int i = 0; i < 3; ++i) {
    const QString& digits = numbers[i];
    switch (order[i].letter.unicode()) {
    case u'y':
      if (digits.size() != (order[i].length == 2 ? 2 : 4)) return std::nullopt;
      year = order[i].length == 2 ? 2000 + Number(digits) : Number(digits);
      break;
    case u'M':
      if (digits.size() > 2) return std::nullopt;
      month = Number(digits);
      break;
    default:
      if (digits.size() > 2) return std::nullopt;
      day = Number(digits);
      break;
    }
  }
  const QDate date(year, month, day);
  return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QTime> Time(const QString& typed, const QString& layout, const QString& am, const QString& pm) {
  const LayoutParts parts = PartsOf(layout);
  bool seconds = false;
  for (const LayoutPart& part : parts.parts) seconds = seconds || part.letter == u's';
  const std::optional<Pieces> pieces = PiecesOf(typed.trimmed(), parts.literals + QStringLiteral(":."));
  if (!pieces) return std::nullopt;
  QStringList numbers = pieces->numbers;
  if (numbers.size() == 1) numbers = ClockDigits(numbers[0], seconds);
  if (numbers.isEmpty() || numbers.size() > (seconds ? 3 : 2)) return std::nullopt;
  for (const QString& digits : numbers)
    if (digits.size() > 2) return std::nullopt;
  int hours = Number(numbers[0]);
  const int minutes = numbers.size() > 1 ? Number(numbers[1]) : 0;
  const int secs = numbers.size() > 2 ? Number(numbers[2]) : 0;
  if (!pieces->letters.isEmpty()) {
    const std::optional<int> half = DayHalf(pieces->letters, am, pm);
    if (!half) return std::nullopt;
    if (*half == 12 && hours >= 1 && hours <= 11) hours += 12;
    else if (*half == 0 && hours == 12) hours = 0;
    else if (hours < 1 || hours > 12) {
      // A 24-hour afternoon with its PM is that hour; nothing else is a time.
      if (*half != 12 || hours < 13) return std::nullopt;
    }
  }
  if (hours > 23 || minutes > 59 || secs > 59) return std::nullopt;
  return QTime(hours, minutes, secs);
}

std::optional<QDateTime> DateTime(const QString& typed, const QString& layout, const QString& am, const QString& pm) {
  // The date's layout is what comes before the time's first letter.
  qsizetype timeAt = layout.size();
  bool quoted = false;
  for (qsizetype i = 0; i < layout.size() && timeAt == layout.size(); ++i) {
    if (layout.at(i) == u'\'') quoted = !quoted;
    else if (!quoted && IsTimeLetter(layout.at(i))) timeAt = i;
  }
  const QString dateLayout = layout.left(timeAt).trimmed();
  const QString timeLayout = layout.mid(timeAt);
  // The typed date has as many words as the date's layout.
  const qsizetype words = dateLayout.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
  const QStringList typedWords = typed.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (typedWords.size() < words) return std::nullopt;
  const std::optional<QDate> date = Date(typedWords.mid(0, words).join(QLatin1Char(' ')), dateLayout);
  if (!date) return std::nullopt;
  const QString rest = typedWords.mid(words).join(QLatin1Char(' '));
  if (rest.isEmpty()) return QDateTime(*date, QTime(0, 0));
  const std::optional<QTime> time = Time(rest, timeLayout, am, pm);
  if (!time) return std::nullopt;
  return QDateTime(*date, *time);
}

QString Refusal(Kind kind, const QString& typed) {
  switch (kind) {
  case Kind::Date: return QStringLiteral("'%1' is not a valid date").arg(typed);
  case Kind::Time: return QStringLiteral("'%1' is not a valid time").arg(typed);
  case Kind::DateTime: break;
  }
  return QStringLiteral("'%1' is not a valid date and time").arg(typed);
}
} // namespace WdgTypedDateTime
