/*
 * Parses and prints outcome texts such as busy*2 or connect-drop:300*1. Parse and KindName share
 * one name table, so Text() prints an outcome in the form Parse reads back. ForCall turns an
 * outcome limited to K calls into a plain connect once those K calls are used.
 */
#include "modem-sim/ModemOutcome.h"

#include "modem-sim/ModemSimErrors.h"

#include <QStringList>

#include <array>
#include <utility>

namespace {
// KindName and Parse both search this table, so each name here is both what Text prints and what
// Parse accepts.
constexpr std::array<std::pair<ModemOutcome::Kind, const char*>, 7> kNames{{
    {ModemOutcome::Connect, "connect"},
    {ModemOutcome::Busy, "busy"},
    {ModemOutcome::NoAnswer, "no-answer"},
    {ModemOutcome::NoCarrier, "no-carrier"},
    {ModemOutcome::NoDialtone, "no-dialtone"},
    {ModemOutcome::Error, "error"},
    {ModemOutcome::Silent, "silent"},
}};

[[noreturn]] void Bad(const QString& text, const QString& why) {
  throw ModemSimError(QStringLiteral("Bad outcome \"%1\": %2").arg(text, why));
}

// Reads the text after a marker as a count. An empty or non-numeric remainder fails toLongLong, so
// "busy*" and "busy*x" throw, as does any count below min.
qint64 Count(const QString& text, const QString& digits, const char* what, qint64 min) {
  bool ok = false;
  const qint64 n = digits.toLongLong(&ok);
  if (!ok || n < min) Bad(text, QStringLiteral("%1 must be a whole number of at least %2").arg(QLatin1String(what)).arg(min));
  return n;
}
} // namespace

QString ModemOutcome::KindName(Kind kind) {
  for (const auto& [k, name] : kNames)
    if (k == kind) return QLatin1String(name);
  return {};
}

ModemOutcome ModemOutcome::Parse(const QString& text) {
  ModemOutcome outcome;
  QString rest = text.trimmed().toLower();
  // The count is cut off first so that only the name is matched; lower-casing has already made
  // "BUSY*2" equal "busy*2".
  const qsizetype star = rest.indexOf(QLatin1Char('*'));
  if (star >= 0) {
    outcome.firstCalls = int(Count(text, rest.mid(star + 1), "the number of calls after *", 1));
    rest.truncate(star);
  }
  // "connect-drop:" is 13 characters long. The kind stays the default Connect, and a *K count is
  // allowed here, unlike on a plain connect.
  if (rest.startsWith(QLatin1String("connect-drop:"))) {
    outcome.dropAfter = Count(text, rest.mid(13), "the byte count after connect-drop:", 0);
    return outcome;
  }
  for (const auto& [kind, name] : kNames)
    if (rest == QLatin1String(name)) {
      outcome.kind = kind;
      // "connect*K" would mean connect for K calls and then connect again, so it is refused.
      if (kind == Connect && outcome.firstCalls > 0) Bad(text, QStringLiteral("a connect needs no count"));
      return outcome;
    }
  // Bad never returns, so no return is needed after it.
  Bad(text, QStringLiteral("not one of connect, connect-drop:BYTES, busy, no-answer, no-carrier, no-dialtone, "
                           "error, silent (with *K for the first K calls)"));
}

ModemOutcome ModemOutcome::ForCall(int n) const {
  // After the first K calls the default outcome applies: a connect with no drop of its own. For
  // example, busy*2 on call 3 gives a plain connect.
  if (firstCalls > 0 && n > firstCalls) return {};
  ModemOutcome outcome = *this;
  // The count is cleared so the caller gets the outcome of one call only.
  outcome.firstCalls = 0;
  return outcome;
}

QString ModemOutcome::Text() const {
  QString text = dropAfter >= 0 ? QStringLiteral("connect-drop:%1").arg(dropAfter) : KindName(kind);
  if (firstCalls > 0) text += QStringLiteral("*%1").arg(firstCalls);
  return text;
}
