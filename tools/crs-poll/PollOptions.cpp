/*
 * Parses crs-poll's command line with QCommandLineParser into PollOptions. After the help check it
 * works in four stages: the action, the report parameters, the line, and the run's settings and
 * folders. The later stages check their options against the action already chosen, so ParseAction
 * must come first. Each value is checked for form and range here. The first problem throws
 * EPollUsage with a message that names the option and repeats the value given.
 */
#include "PollOptions.h"

#include "comm/link/ComPortPaths.h"
#include "crs3000/Crs3000RomVersions.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {
// The text --help prints above the option list, given to the parser in Parse.
const char kDescription[] =
    "Runs one action against a CRS 3000 register through the system's protocol module and\n"
    "serial line, and prints its progress lines as they come.\n"
    "\n"
    "Actions (exactly one):\n"
    "  --logon                  receive the memory allocation and show the table sizes\n"
    "  --receive CODE           receive program CODE; its blocks stay in the work file\n"
    "  --send FILE --program CODE\n"
    "                           send the block file FILE (blocks numbered 1..N) as program CODE\n"
    "  --send-program CODE --data DIR\n"
    "                           send program CODE built from the program tables in DIR\n"
    "  --report CODE            read report CODE; its blocks stay in the work file\n"
    "\n"
    "With --data a report read is decoded and saved into that data folder by the driver's\n"
    "report of that code, as the program saves a poll, and the new Poll Ids are printed.\n"
    "A program receive with --data decodes the program (its chain's tables too) into the\n"
    "program tables of that folder, all or nothing, and prints each table it stored with its\n"
    "rows. A program receive or send with --data logs on first, as a session does, so the\n"
    "driver has the register's table sizes; --program-id names the table set (default\n"
    "\"Default\").\n"
    "\n"
    "The line is a device (--device), a port (--port), or a call through a modem configured\n"
    "in the settings (--modem NAME --dial NUMBER): the modem is initialised and dials as a\n"
    "session's does, with the attempts and the wait between them of the settings' retries;\n"
    "its call log goes to <work-dir>/SCOMMTAPI.HIS and it hangs up at the end.\n"
    "\n"
    "The work file is <work-dir>/crs-pollWORKFILE1.ECR. Exit status: 0 the action succeeded;\n"
    "1 it failed (the reason goes to standard error); 2 a bad command line; 3 the line or the\n"
    "register could not be set up (a modem call that could not be made is one); 4 it was\n"
    "cancelled by SIGTERM or SIGINT (Ctrl+C), which ends the action as the program's Cancel\n"
    "does: a report read so far is neither saved nor cleared; 5 the data folder of --data is in\n"
    "use by another program (one program works a data folder at a time): nothing was sent.";

// Lets option names be given as C strings. Value answers the option's default when it has one (the
// "9600" of baud) and an empty string when it is unset.
struct Parsed {
  QCommandLineParser& parser;
  bool Has(const char* name) const { return parser.isSet(QLatin1String(name)); }
  QString Value(const char* name) const { return parser.value(QLatin1String(name)); }
};

// The value is trimmed, then read as a whole number. Both bounds are inclusive. For example,
// "--receive 256" fails with "--receive takes a number from 1 to 255, not "256"".
int Number(const QString& option, const QString& value, int min, int max) {
  bool ok = false;
  const int n = value.trimmed().toInt(&ok);
  if (!ok || n < min || n > max)
    throw EPollUsage(QStringLiteral("--%1 takes a number from %2 to %3, not \"%4\"").arg(option).arg(min).arg(max).arg(value));
  return n;
}

// Names are compared without regard to case, in the order given, and the first match wins. The
// full list of names is only built when nothing matches, and it goes into the message joined by "
// or ", e.g. "--mode takes read or reset, not "x"".
template <class T> T Choice(const QString& option, const QString& value, std::initializer_list<std::pair<const char*, T>> choices) {
  QStringList names;
  for (const auto& [name, result] : choices) {
    if (value.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return result;
    names << QLatin1String(name);
  }
  throw EPollUsage(QStringLiteral("--%1 takes %2, not \"%3\"").arg(option, names.join(QLatin1String(" or ")), value));
}

// Accepts "COM3", "com3" or just "3". A value that does not match the pattern becomes 0, which
// fails the range check like COM0 or a number above kSclHighestPort.
int ComNumber(const QString& value) {
  static const QRegularExpression name(QStringLiteral("^(?:COM)?(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = name.match(value.trimmed());
  const int n = match.hasMatch() ? match.captured(1).toInt() : 0;
  if (n < 1 || n > kSclHighestPort)
    throw EPollUsage(QStringLiteral("--port takes COM1 to COM%1, not \"%2\"").arg(kSclHighestPort).arg(value));
  return n;
}

// A ROM is chosen by the first word of its RomName, the version, matched exactly, or by its class
// name, matched without regard to case. The answer is always the class name, which is what
// PollOptions keeps.
QString RomClass(const QString& value) {
  QStringList known;
  for (const Crs3000RomVersion& rom : Crs3000RomVersions::All()) {
    const QString version = rom.RomName.section(QLatin1Char(' '), 0, 0);
    if (value == version || value.compare(rom.ClassName, Qt::CaseInsensitive) == 0) return rom.ClassName;
    known << version;
  }
  throw EPollUsage(QStringLiteral("--rom takes one of %1, not \"%2\"").arg(known.join(QLatin1String(", ")), value));
}

void ParseAction(const Parsed& p, PollOptions& options) {
  // Adding the booleans counts the actions given, so both none and two give the same message.
  const int given = int(p.Has("logon")) + int(p.Has("receive")) + int(p.Has("send")) + int(p.Has("send-program")) +
                    int(p.Has("report"));
  if (given != 1)
    throw EPollUsage(QStringLiteral("Give exactly one action: --logon, --receive, --send, --send-program or --report"));
  // This is checked before the action is chosen, so --program is refused alongside --logon or
  // --report too.
  if (p.Has("program") && !p.Has("send")) throw EPollUsage(QStringLiteral("--program goes with --send"));
  if (p.Has("logon")) {
    options.action = PollOptions::Action::Logon;
  } else if (p.Has("receive")) {
    options.action = PollOptions::Action::Receive;
    options.code = Number(QStringLiteral("receive"), p.Value("receive"), 1, 255);
  } else if (p.Has("send-program")) {
    options.action = PollOptions::Action::SendProgram;
    options.code = Number(QStringLiteral("send-program"), p.Value("send-program"), 1, 255);
  } else if (p.Has("send")) {
    options.action = PollOptions::Action::Send;
    options.blockFile = p.Value("send");
    if (!p.Has("program")) throw EPollUsage(QStringLiteral("--send needs --program CODE"));
    options.code = Number(QStringLiteral("program"), p.Value("program"), 1, 255);
  } else {
    options.action = PollOptions::Action::Report;
    options.code = Number(QStringLiteral("report"), p.Value("report"), 1, 255);
  }
}

void ParseReportParams(const Parsed& p, PollOptions& options) {
  // options.action must already be set by ParseAction; these options only mean something for a
  // report read.
  const bool any = p.Has("mode") || p.Has("area") || p.Has("print") || p.Has("registers") || p.Has("sub");
  if (any && options.action != PollOptions::Action::Report)
    throw EPollUsage(QStringLiteral("--mode, --area, --print, --registers and --sub go with --report"));
  // Left unset, area keeps its default of 0 (daily).
  if (p.Has("area")) options.params[1] = Choice<int>(QStringLiteral("area"), p.Value("area"), {{"daily", 0}, {"periodic", 1}});
  // Always written, so a run without --print sends 0.
  options.params[2] = p.Has("print") ? 1 : 0;
  if (p.Has("registers")) {
    // "7" reads as register 7 alone, and "1-24" as first 1 and last 24; each number must be 0 to
    // 99.
    static const QRegularExpression range(QStringLiteral("^(\\d+)(?:-(\\d+))?$"));
    const QRegularExpressionMatch match = range.match(p.Value("registers").trimmed());
    if (!match.hasMatch())
      throw EPollUsage(QStringLiteral("--registers takes FIRST-LAST or one register, not \"%1\"").arg(p.Value("registers")));
    options.params[3] = Number(QStringLiteral("registers"), match.captured(1), 0, 99);
    options.params[4] = match.captured(2).isEmpty() ? options.params[3] : Number(QStringLiteral("registers"), match.captured(2), 0, 99);
  }
  if (p.Has("mode")) options.params[5] = Choice<int>(QStringLiteral("mode"), p.Value("mode"), {{"read", 0}, {"reset", 1}});
  if (p.Has("sub")) options.params[6] = Number(QStringLiteral("sub"), p.Value("sub"), 0, 255);
}

void ParseLine(const Parsed& p, PollOptions& options) {
  // Exactly one line is allowed: a device, a port or a modem call.
  if (int(p.Has("device")) + int(p.Has("port")) + int(p.Has("modem")) != 1)
    throw EPollUsage(QStringLiteral("Give either --device PATH, --port COMn or --modem NAME"));
  // Comparing the two booleans with != refuses either one given without the other.
  if (p.Has("modem") != p.Has("dial")) throw EPollUsage(QStringLiteral("--modem and --dial go together"));
  // Options that were not given read as empty strings here, and comNumber stays 0.
  options.device = p.Value("device");
  if (p.Has("port")) options.comNumber = ComNumber(p.Value("port"));
  options.modem = p.Value("modem").trimmed();
  options.dial = p.Value("dial").trimmed();
  // A name or number of only blanks is empty after trimming, so it counts as missing.
  if (p.Has("modem") && (options.modem.isEmpty() || options.dial.isEmpty()))
    throw EPollUsage(QStringLiteral("--modem takes a modem's name and --dial a number"));
  // Baud is always parsed, because its default "9600" stands in when the option is not given.
  options.baud = Number(QStringLiteral("baud"), p.Value("baud"), 50, 4000000);
  // These stay empty optionals unless given, so the protocol module's own settings are used.
  if (p.Has("data-bits")) options.dataBits = Number(QStringLiteral("data-bits"), p.Value("data-bits"), 5, 8);
  if (p.Has("stop-bits")) options.stopBits = Number(QStringLiteral("stop-bits"), p.Value("stop-bits"), 1, 2);
  if (p.Has("parity"))
    options.parity = Choice<TParity>(QStringLiteral("parity"), p.Value("parity"),
                                     {{"none", pNone}, {"odd", pOdd}, {"even", pEven}, {"mark", pMark}, {"space", pSpace}});
  if (p.Has("flow")) options.rtsFlow = Choice<bool>(QStringLiteral("flow"), p.Value("flow"), {{"rts", true}, {"none", false}});
}

void ParseRun(const Parsed& p, PollOptions& options) {
  // Any store number from 0 up to the largest int is accepted.
  if (p.Has("store")) options.storeNumber = Number(QStringLiteral("store"), p.Value("store"), 0, 2147483647);
  if (p.Has("rom")) options.romClass = RomClass(p.Value("rom"));
  options.workDir = p.Value("work-dir");
  using Action = PollOptions::Action;
  if (p.Has("data")) {
    // --data is only allowed with the actions that save into a data folder or take from one.
    // --send-program cannot work without it.
    if (options.action != Action::Report && options.action != Action::Receive && options.action != Action::SendProgram)
      throw EPollUsage(QStringLiteral("--data goes with --report, --receive or --send-program"));
    options.dataDir = p.Value("data");
    // A folder of only blanks is refused, but the value is kept untrimmed.
    if (options.dataDir.trimmed().isEmpty()) throw EPollUsage(QStringLiteral("--data takes a folder"));
  } else if (options.action == Action::SendProgram) {
    throw EPollUsage(QStringLiteral("--send-program needs --data DIR"));
  }
  if (p.Has("program-id")) {
    // This relies on dataDir, which is only set above, so the --data check must run first.
    if (options.dataDir.isEmpty() || (options.action != Action::Receive && options.action != Action::SendProgram))
      throw EPollUsage(QStringLiteral("--program-id goes with --receive or --send-program and --data"));
    options.programId = p.Value("program-id").trimmed();
    if (options.programId.isEmpty()) throw EPollUsage(QStringLiteral("--program-id takes a name"));
  }
  if (p.Has("timing-scale")) {
    bool ok = false;
    options.timingScale = p.Value("timing-scale").toDouble(&ok);
    // The test is written as !(timingScale > 0) so that NaN, for which every comparison is false,
    // is refused too. The accepted range is above 0 and up to 100.
    if (!ok || !(options.timingScale > 0) || options.timingScale > 100)
      throw EPollUsage(QStringLiteral("--timing-scale takes a factor above 0 and up to 100, not \"%1\"").arg(p.Value("timing-scale")));
  }
}
} // namespace

// Each option that takes a value names it as the third element; baud alone also gets a default as
// the fourth.
PollOptions PollOptions::Parse(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QString::fromLatin1(kDescription));
  parser.addHelpOption();
  parser.addOptions({
      {QStringLiteral("logon"), QStringLiteral("Log on: receive the memory allocation (program 14).")},
      {QStringLiteral("receive"), QStringLiteral("Receive program CODE (1..255)."), QStringLiteral("code")},
      {QStringLiteral("send"), QStringLiteral("Send the block file FILE as program --program."), QStringLiteral("file")},
      {QStringLiteral("program"), QStringLiteral("The program code (1..255) of --send."), QStringLiteral("code")},
      {QStringLiteral("send-program"), QStringLiteral("Send program CODE (1..255) built from the program tables of --data."), QStringLiteral("code")},
      {QStringLiteral("program-id"), QStringLiteral("The table set (Program ID) of --receive or --send-program with --data (default \"Default\")."), QStringLiteral("id")},
      {QStringLiteral("report"), QStringLiteral("Read report CODE (1..255)."), QStringLiteral("code")},
      {QStringLiteral("mode"), QStringLiteral("Report mode: read (default) or reset (the register's totals are cleared)."), QStringLiteral("mode")},
      {QStringLiteral("area"), QStringLiteral("Report area: daily (default) or periodic."), QStringLiteral("area")},
      {QStringLiteral("print"), QStringLiteral("The register prints the report as it consolidates.")},
      {QStringLiteral("registers"), QStringLiteral("The register range of a report, FIRST-LAST (0..99; default 1-24)."), QStringLiteral("range")},
      {QStringLiteral("sub"), QStringLiteral("Sub-reports: for Time Period (35) the sum of 1 groups, 2 eat in, 4 take out, 8 track 1, 16 track 2; for Time Keeping (81) any other than 0 reads the clock punches."), QStringLiteral("bits")},
      {QStringLiteral("device"), QStringLiteral("The serial device or pseudo-terminal of the line."), QStringLiteral("path")},
      {QStringLiteral("port"), QStringLiteral("The line by its system name, COM1..COM50, through the settings' \"ComPorts\" section."), QStringLiteral("COMn")},
      {QStringLiteral("modem"), QStringLiteral("A call through the modem of that name, configured in the settings' \"Modems\" section; with --dial."), QStringLiteral("name")},
      {QStringLiteral("dial"), QStringLiteral("The number the modem dials (its dial prefix comes first)."), QStringLiteral("number")},
      {QStringLiteral("baud"), QStringLiteral("The line speed (default 9600)."), QStringLiteral("rate"), QStringLiteral("9600")},
      {QStringLiteral("data-bits"), QStringLiteral("Data bits, 5..8 (default: 8, as the protocol sets)."), QStringLiteral("n")},
      {QStringLiteral("parity"), QStringLiteral("none, odd, even, mark or space (default: none, as the protocol sets)."), QStringLiteral("parity")},
      {QStringLiteral("stop-bits"), QStringLiteral("Stop bits, 1 or 2 (default 1)."), QStringLiteral("n")},
      {QStringLiteral("flow"), QStringLiteral("Input handshake: rts (default, as the protocol sets) or none."), QStringLiteral("flow")},
      {QStringLiteral("store"), QStringLiteral("The store number every command carries (default 1)."), QStringLiteral("number")},
      {QStringLiteral("rom"), QStringLiteral("The register's ROM version, e.g. 3.02 (default) or 4.02."), QStringLiteral("version")},
      {QStringLiteral("work-dir"), QStringLiteral("Where the work file and the line's log files go (default: the current folder)."), QStringLiteral("folder")},
      {QStringLiteral("data"), QStringLiteral("The data folder (made when missing): a report read saves its poll there, a program receive its tables; a program send takes its tables from there."), QStringLiteral("folder")},
      {QStringLiteral("timing-scale"), QStringLiteral("Multiply every protocol interval by this factor (default 1; for tests)."), QStringLiteral("factor")},
  });
  // parse fails on an unknown option or an option given without its value, and the parser's own
  // text becomes the message.
  if (!parser.parse(arguments)) throw EPollUsage(parser.errorText());
  PollOptions options;
  options.help = parser.isSet(QStringLiteral("help"));
  options.helpText = parser.helpText();
  // --help returns before any other check, so help is printed even next to a bad combination of
  // options.
  if (options.help) return options;
  if (!parser.positionalArguments().isEmpty())
    throw EPollUsage(QStringLiteral("Unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
  // The stages run in this order because the later ones read options.action, and ParseRun also
  // reads dataDir.
  const Parsed p{parser};
  ParseAction(p, options);
  ParseReportParams(p, options);
  ParseLine(p, options);
  ParseRun(p, options);
  return options;
}

QString PollOptions::ActionText() const {
  switch (action) {
  case Action::Logon: return QStringLiteral("logon");
  case Action::Receive: return QStringLiteral("receive program %1").arg(code);
  // A send of a block file and a send built from tables read the same in messages.
  case Action::Send:
  case Action::SendProgram: return QStringLiteral("send program %1").arg(code);
  case Action::Report: return QStringLiteral("read report %1").arg(code);
  }
  // Reached only for a value outside the enum's five actions.
  return QString();
}
