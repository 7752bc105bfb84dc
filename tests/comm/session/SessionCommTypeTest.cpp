// The kind of session a job starts, as the communication log's "Comm Type" shows it: every
// job gives a kind the column has a text for.
#include "SessionFixture.h"

#include "comm/actions/tActnPrgRec.h"
#include "comm/actions/tActnPrgSnd.h"
#include "comm/actions/tActnRpt.h"
#include "comm/crs/SessionEnums.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/session/SessionCommType.h"
#include "model/MachineList.h"
#include "model/tMachine.h"

#include <gtest/gtest.h>

namespace {
// The kind of action a case puts in the job; Poll stands for a report action.
enum class Kind { Receive, Send, Poll };

// One row of the table: the job's name, the action the job carries, and the text the "Comm Type"
// column must show for that pair.
struct CommTypeCase {
  const char* jobName;
  Kind action;
  const char* text;
};

// Builds the action on the machine's register; Poll breaks out of the switch to the report action
// below, so any kind not handled in the switch also gets a report action.
std::unique_ptr<tActn> MakeAction(Kind kind, const tMachine& machine) {
  switch (kind) {
  case Kind::Receive: return tActn::New<tActnPrgRec>(&machine, machine.Ecr());
  case Kind::Send: return tActn::New<tActnPrgSnd>(&machine, machine.Ecr());
  case Kind::Poll: break;
  }
  return tActn::New<tActnRpt>(&machine, machine.Ecr());
}
} // namespace

using SessionCommTypeTest = SessionFixture;

TEST_F(SessionCommTypeTest, EveryJobGivesAKindWithItsText) {
  AddTill(QStringLiteral("Front"), QStringLiteral("Direct to COM1"));
  const std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("Front"));
  ASSERT_TRUE(machine);
  const CommTypeCase cases[] = {
      {"Save a Prog", Kind::Receive, "Get Single Prog"},     {"Save Programs", Kind::Receive, "Get Selected Progs"},
      {"Save All", Kind::Receive, "Get All Progs"},          {"Send a Prog", Kind::Send, "Send Single Prog"},
      {"Send Programs", Kind::Send, "Send Selected Progs"},  {"Send All", Kind::Send, "Send All Progs"},
      {"Prompted", Kind::Receive, "Get Single Prog"},        {"Prompted", Kind::Send, "Send Single Prog"},
      {"Prompted", Kind::Poll, "Get Single Report"},         {"User Retry", Kind::Send, "Send Single Prog"},
      {"User Retry", Kind::Poll, "Get Single Report"},       {"Nightly Polls", Kind::Poll, "Script"},
      {"Nightly Polls", Kind::Send, "Script"},
  };
  // Each case builds a fresh action and a job event on the till's port and id, then checks the
  // text for the kind the job gives: "Nightly Polls" gives "Script" whether it carries a send or a
  // poll, while "Prompted" and "User Retry" follow the action.
  for (const CommTypeCase& c : cases) {
    const std::unique_ptr<tActn> action = MakeAction(c.action, *machine);
    const tHistoryEvent job(nullptr, action.get(), machine->CommPort, machine->MachineId, QLatin1String(c.jobName),
                            QStringLiteral("User"), false);
    // The failure message names the job and the action by its enum number.
    EXPECT_EQ(CommTypeText(SessionCommType(job)), QLatin1String(c.text)) << c.jobName << " " << int(c.action);
  }
}
