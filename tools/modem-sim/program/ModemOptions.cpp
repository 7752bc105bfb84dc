/*
 * Turns command-line arguments into ModemOptions. QCommandLineParser reads the option table, each
 * numeric option is range-checked, and --default and each --number are parsed as outcomes into a
 * ModemSimConfig and its register config. Describe gives a one-line summary of the timing and
 * outcomes for printing. Each error becomes a ModemSimError carrying the text to show.
 */
#include "ModemOptions.h"

#include "crs-sim/SimStatusScript.h"
#include "modem-sim/ModemSimErrors.h"

#include <QCommandLineParser>

namespace {
// Called only for options that have a default or are set. An empty or non-numeric value fails
// toLongLong and throws. The ceiling of 1000000000 keeps the value within int for the callers that
// narrow it.
qint64 Number(const QCommandLineParser& parser, const char* option, qint64 min) {
  const QString name = QLatin1String(option);
  const QString value = parser.value(name);
  bool ok = false;
  const qint64 n = value.toLongLong(&ok);
  if (!ok || n < min || n > 1000000000)
    throw ModemSimError(QStringLiteral("--%1 needs a number of at least %2, not \"%3\"").arg(name).arg(min).arg(value));
  return n;
}

void AddNumber(ModemSimConfig& config, const QString& spec) {
  // Splits at the first '=', so "5551234=busy*2" gives the number 5551234 and the outcome busy*2.
  // With no '=', left(-1) returns the whole string and its key may not be empty, so the eq test is
  // what rejects it.
  const qsizetype eq = spec.indexOf(QLatin1Char('='));
  const QString number = spec.left(eq);
  if (eq < 0 || ModemSimConfig::NumberKey(number).isEmpty())
    throw ModemSimError(QStringLiteral("--number takes NUMBER=OUTCOME, not \"%1\"").arg(spec));
  config.SetOutcome(number, ModemOutcome::Parse(spec.mid(eq + 1)));
}

const QList<QCommandLineOption>& Options() {
  // Built once. An option with a fourth value has a default, which value() returns when the option
  // is not given.
  static const QList<QCommandLineOption> options{
      {QStringLiteral("device"), QStringLiteral("Serve this serial device or pseudo-terminal."), QStringLiteral("path")},
      {QStringLiteral("pty"), QStringLiteral("Make a pseudo-terminal, print its path, serve it.")},
      {QStringLiteral("number"), QStringLiteral("What a number meets, e.g. 5551234=busy*2 (repeatable)."), QStringLiteral("number=outcome")},
      {QStringLiteral("default"), QStringLiteral("What other numbers meet (default connect)."), QStringLiteral("outcome"), QStringLiteral("connect")},
      {QStringLiteral("drop-after"), QStringLiteral("The carrier drops after this many bytes from the register."), QStringLiteral("bytes")},
      {QStringLiteral("mute"), QStringLiteral("Answer no command at all.")},
      {QStringLiteral("dial-ms"), QStringLiteral("Time from a dial to its result."), QStringLiteral("ms"), QStringLiteral("2000")},
      {QStringLiteral("guard-ms"), QStringLiteral("The escape's guard time at the default S12."), QStringLiteral("ms"), QStringLiteral("1000")},
      {QStringLiteral("second-ms"), QStringLiteral("How long a second of the carrier wait (S7) lasts."), QStringLiteral("ms"), QStringLiteral("1000")},
      {QStringLiteral("baud"), QStringLiteral("The connection's rate: CONNECT shows it, the line is paced at it."), QStringLiteral("rate"), QStringLiteral("9600")},
      {QStringLiteral("fixtures"), QStringLiteral("The register's folder with programs/<code>.ecr and reports/<code>.ecr."), QStringLiteral("folder")},
      {QStringLiteral("store"), QStringLiteral("The register answers only this store number (default: any)."), QStringLiteral("number")},
      {QStringLiteral("status"), QStringLiteral("The register's answers to the coming status checks, e.g. 1,1,6."), QStringLiteral("nibbles")},
  };
  return options;
}
} // namespace

ModemOptions ModemOptions::Parse(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("A simulated AT modem whose calls reach a simulated CRS 3000 register."));
  parser.addHelpOption();
  parser.addOptions(Options());
  // Unlike process(), parse() neither prints nor exits, so an unknown option or a missing value
  // becomes an exception here.
  if (!parser.parse(arguments)) throw ModemSimError(parser.errorText());
  ModemOptions options;
  options.help = parser.isSet(QStringLiteral("help"));
  options.helpText = parser.helpText();
  // With --help nothing else is checked, so help is printed even when the other option values are
  // bad.
  if (options.help) return options;
  options.device = parser.value(QStringLiteral("device"));
  options.pty = parser.isSet(QStringLiteral("pty"));
  // Exactly one of the two is required. Giving both, or neither, makes pty equal to "the device is
  // non-empty", and the check throws.
  if (options.pty == !options.device.isEmpty()) throw ModemSimError(QStringLiteral("Give either --device PATH or --pty"));
  if (!parser.positionalArguments().isEmpty())
    throw ModemSimError(QStringLiteral("Unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
  ModemSimConfig& config = options.config;
  // These minimums match Check(): dial and guard times may be zero, a second must be at least 1
  // ms, and the rate at least 300.
  config.dialMs = int(Number(parser, "dial-ms", 0));
  config.guardMs = int(Number(parser, "guard-ms", 0));
  config.secondMs = int(Number(parser, "second-ms", 1));
  config.baud = int(Number(parser, "baud", 300));
  // --default always has a value ("connect" when not given), so an outcome is always parsed here.
  config.defaultOutcome = ModemOutcome::Parse(parser.value(QStringLiteral("default")));
  for (const QString& spec : parser.values(QStringLiteral("number"))) AddNumber(config, spec);
  // When not given, dropAfter keeps -1, meaning no drop. When given, any count from 0 upward is
  // accepted.
  if (parser.isSet(QStringLiteral("drop-after"))) config.dropAfter = Number(parser, "drop-after", 0);
  config.mute = parser.isSet(QStringLiteral("mute"));
  if (parser.isSet(QStringLiteral("fixtures"))) config.crs.fixtureDir = parser.value(QStringLiteral("fixtures"));
  if (parser.isSet(QStringLiteral("store"))) {
    // Number's own ceiling is far above 9999, so the store range needs a second check.
    config.crs.storeNumber = int(Number(parser, "store", 0));
    if (config.crs.storeNumber > 9999) throw ModemSimError(QStringLiteral("--store takes 0 to 9999"));
  }
  // --status has no default, so when it is not given an empty string goes to the script parser.
  options.status = SimStatusScript::Parse(parser.value(QStringLiteral("status")));
  return options;
}

QString ModemOptions::Describe() const {
  QStringList numbers;
  for (auto it = config.outcomes.cbegin(); it != config.outcomes.cend(); ++it)
    numbers << it.key() + QLatin1Char('=') + it.value().Text();
  // QHash order is arbitrary, so the entries are sorted to print the same text on each run.
  numbers.sort();
  QString text = QStringLiteral("%1 baud; dial %2 ms; guard %3 ms; a second of S7 %4 ms; other numbers %5")
                     .arg(config.baud)
                     .arg(config.dialMs)
                     .arg(config.guardMs)
                     .arg(config.secondMs)
                     .arg(config.defaultOutcome.Text());
  if (!numbers.isEmpty()) text += QStringLiteral("; ") + numbers.join(QStringLiteral(", "));
  // The global drop appears only when it is set; a number's own drop already shows in its outcome
  // text.
  if (config.dropAfter >= 0) text += QStringLiteral("; the carrier drops after %1 bytes").arg(config.dropAfter);
  if (config.mute) text += QStringLiteral("; mute");
  return text;
}
