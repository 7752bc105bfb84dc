// What a start names goes to the communication log with the store and machine number of the
// machine it names, as the machine list holds them.
#include "model/CommLogTable.h"
#include "model/MachineList.h"
#include "model/ModelFixture.h"
#include "model/StartLog.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

#include <gtest/gtest.h>

#include <utility>

namespace {
struct LoggedNumbersCase {
  const char* name;
  const char* machineId;
  qint32 givenStore, givenMachine; // the numbers the line came with
  qint32 store, machine;           // the row's
};

void PrintTo(const LoggedNumbersCase& c, std::ostream* os) { *os << c.name; }

// "Front" is stored as store 12, machine 3.
const LoggedNumbersCase kLoggedNumbers[] = {
    {"AStoredMachineNamedWithoutNumbers", "Front", 0, 0, 12, 3},
    {"AStoredMachineNamedWithAPollsOlderNumbers", "Front", 7, 1, 12, 3},
    {"AMachineNoLongerStoredKeepsThePollsNumbers", "Gone", 7, 1, 7, 1},
    {"NoMachine", "", 0, 0, 0, 0},
};

class StartLogNumbers : public ModelFixture, public ::testing::WithParamInterface<LoggedNumbersCase> {
protected:
  StartLogNumbers() {
    CloseMachineFile();
    tMachine front;
    front.MachineId = QStringLiteral("Front");
    front.StoreNumber = 12;
    front.MachineNumber = 3;
    AddMachine(front);
  }
  ~StartLogNumbers() override { CloseMachineFile(); }

  // The store and machine number of the log's one row.
  static std::pair<qint64, qint64> LoggedNumbers() {
    TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
    query.Exec(QStringLiteral("SELECT \"StoreNumber\", \"MachineNumber\" FROM \"CommLog\""), {});
    EXPECT_TRUE(query.Next());
    return {query.Value(0).toLongLong(), query.Value(1).toLongLong()};
  }
};

TEST_P(StartLogNumbers, AreTheMachineListsForAMachineItHolds) {
  const LoggedNumbersCase& c = GetParam();
  StartLog::Keep({QStringLiteral("Named"), QLatin1String(c.machineId), c.givenStore, c.givenMachine});
  EXPECT_EQ(LoggedNumbers(), (std::pair<qint64, qint64>{c.store, c.machine}));
}

INSTANTIATE_TEST_SUITE_P(Lines, StartLogNumbers, ::testing::ValuesIn(kLoggedNumbers),
                         [](const auto& param) { return std::string(param.param.name); });

// A start line never opens the machine file itself (its failure would end the program): with
// the file closed, the line keeps the numbers it came with.
TEST_F(StartLogNumbers, AreTheLinesOwnWhileTheMachineFileIsClosed) {
  CloseMachineFile();
  StartLog::Keep({QStringLiteral("Named"), QStringLiteral("Front"), 7, 1});
  EXPECT_EQ(LoggedNumbers(), (std::pair<qint64, qint64>{7, 1}));
  EXPECT_FALSE(MachineFileOpen());
}
} // namespace
