/*
 * Sorts the programs named for a Send All into refused, made-up and sendable ones, and asks the
 * user only when something would be left out. What is left out is recorded per machine in one
 * table that lasts for the whole run, and the machine's next session takes it once. The Cancel
 * answer is the only path that leaves an earlier record as it was.
 */
#include "comm/jobs/SendAllChoice.h"

#include "comm/jobs/JobProgress.h"
#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "model/tMachine.h"
#include "platform/sys/Exception.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/PumpDelay.h"

#include <QHash>

namespace {
// Caps the walk along a program's chain at 64 programs, so the walk ends even if NextInChain never
// returns null.
constexpr int kMostChained = 64;

// Programs are numbered from 1 to PrgCount. The first one whose name matches is returned, and null
// when none matches.
tEcrPrg* ProgramNamed(const tEcr& ecr, const QString& name) {
  for (int i = 1; i <= ecr.PrgCount(); ++i)
    if (ecr.Prg(i)->GetPrgName() == name) return ecr.Prg(i);
  return nullptr;
}

// The tables the program's send writes (it and the rest of its chain) hold made-up rows and
// none of their own; an empty table adds nothing either way. A table that cannot be read is
// left to the send, which says why.
bool OnlyMadeRows(tEcrPrg& head) {
  try {
    bool made = false;
    tEcrPrg* prg = &head;
    // Any table with its own rows ends the check at once with false. Otherwise the result is true
    // only if at least one table is Made, so a chain of only empty tables gives false.
    for (int i = 0; prg && i < kMostChained; ++i, prg = prg->NextInChain()) {
      const tEcrPrg::TableRows rows = prg->HeldRows();
      if (rows == tEcrPrg::TableRows::Own) return false;
      made = made || rows == tEcrPrg::TableRows::Made;
    }
    return made;
  } catch (const std::exception&) {
    return false;
  }
}

QString Question(const tMachine& machine, const QStringList& refused, const QStringList& madeUp) {
  // The heading comes first, then the refusal lines if there are any, then the made-up names
  // joined on one line followed by the Yes/No/Cancel prompt. The same text serves as the plain
  // warning when nothing is made up.
  QStringList parts{QStringLiteral("Send All Programs to %1:").arg(machine.MachineId)};
  if (!refused.isEmpty()) parts << QStringLiteral("These programs are not sent:") << refused;
  if (!madeUp.isEmpty())
    parts << QStringLiteral("These programs hold only the rows made when their tables were first opened; they were "
                            "never received from a register, imported or edited, and would replace the register's "
                            "own programming: ") +
                 madeUp.join(QStringLiteral(", ")) + QLatin1Char('.')
          << QStringLiteral("Send them as well? (Yes sends them, No leaves them out, Cancel sends nothing.)");
  return parts.join(QLatin1Char('\n'));
}

// What the machine's next session writes into its log: each program left out, with why.
QHash<QString, QStringList>& LeftOut() {
  // A function-local static, so the table is created on first use and lasts for the run; it is
  // keyed by MachineId.
  static QHash<QString, QStringList> leftOut;
  return leftOut;
}

// When both lists are empty no lines are built, and KeepLeftOut then removes any earlier entry for
// the machine.
void LeaveOut(const tMachine& machine, const QStringList& refused, const QStringList& madeUp) {
  QStringList lines;
  if (!refused.isEmpty() || !madeUp.isEmpty()) lines << QStringLiteral("Left out of Send All Programs:");
  for (const QString& line : refused) lines << QStringLiteral("    ") + line;
  for (const QString& name : madeUp)
    lines << QStringLiteral("    %1: it holds only the rows made when its table was first opened").arg(name);
  SendAllChoice::KeepLeftOut(machine.MachineId, lines);
}
} // namespace

namespace SendAllChoice {
std::optional<QStringList> Chosen(const tMachine& machine, const QStringList& names) {
  const tEcr* ecr = machine.Ecr();
  // A machine without a register object sends nothing and leaves its earlier left-out record
  // untouched.
  if (!ecr) return QStringList();
  QStringList refused, madeUp, sent;
  {
    // The progress scope closes before any message box appears. With 4 names the steps are 0, 25,
    // 50 and 75. A name with no matching program is skipped without a word.
    JobProgress progress(QStringLiteral("Checking the Programs"));
    for (qsizetype i = 0; i < names.size(); ++i) {
      PumpMessage();
      progress.Step(int(i * 100 / names.size()));
      tEcrPrg* prg = ProgramNamed(*ecr, names[i]);
      if (!prg) continue;
      QString refusal;
      // A SendRefusal that throws counts as a refusal, with the exception's message as the reason.
      try {
        refusal = prg->SendRefusal();
      } catch (const std::exception& e) {
        refusal = ExceptionMessage(e);
      }
      if (!refusal.isEmpty()) refused << names[i] + QStringLiteral(": ") + refusal;
      else if (OnlyMadeRows(*prg)) madeUp << names[i];
      else sent << names[i];
    }
  }
  // When nothing is left out, the machine's record is cleared and every program found is sent
  // without a question.
  if (madeUp.isEmpty() && refused.isEmpty()) {
    LeaveOut(machine, {}, {});
    return sent;
  }
  const QString text = Question(machine, refused, madeUp);
  // With refusals only there is nothing to choose, so a warning is shown and no answer is asked
  // for.
  if (madeUp.isEmpty()) {
    Prompter::ShowMessage(text, Prompter::Kind::Warning);
    LeaveOut(machine, refused, {});
    return sent;
  }
  const Prompter::Answer answer =
      Prompter::Current().Ask(Prompter::Kind::Confirmation, QStringLiteral("Send All Programs"), text,
                              Prompter::Yes | Prompter::No | Prompter::Cancel, Prompter::No);
  // Cancel returns before LeaveOut, so the machine's earlier record stays as it was.
  if (answer == Prompter::Cancel) return std::nullopt;
  const bool also = answer == Prompter::Yes;
  LeaveOut(machine, refused, also ? QStringList() : madeUp);
  QStringList chosen;
  // Rebuilt from names so the original order is kept. For names A, B, C with B made-up, Yes gives
  // A, B, C and No gives A, C.
  for (const QString& name : names)
    if (sent.contains(name) || (also && madeUp.contains(name))) chosen << name;
  return chosen;
}

void KeepLeftOut(const QString& machineId, const QStringList& lines) {
  // An empty list removes the entry, so a session never takes lines from an older Send All.
  if (lines.isEmpty()) LeftOut().remove(machineId);
  else LeftOut().insert(machineId, lines);
}

// take removes the entry and returns an empty list when there was none.
QStringList TakeLeftOut(const QString& machineId) { return LeftOut().take(machineId); }
} // namespace SendAllChoice
