// The chain crs-poll receives into, or sends from, the program tables of a data folder,
// walked on the protocol tests' 3.02 driver with its head and member table of program 21:
// the head is the one program of the code that carries the capability, the member follows
// it, every table takes the program ID, and the printed lines count each table's rows. The
// ROM drivers' own chain, the system options, leads through the parts of its family only.
#include "PollPrgChain.h"
#include "PollRun.h"

#include "ProtoChainPrgs.h"

#include "model/ScopedDataFolder.h"
#include "model/tEcr.h"
#include "store/streaming/StreamRegistry.h"
#include "model/tMachine.h"
#include "platform/sys/Folders.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using ProtoChainPrgs::tProtoChainDriver;
using ProtoChainPrgs::tProtoChainHead;

class PollPrgChainTest : public ::testing::Test {
protected:
  PollPrgChainTest() {
    QDir().mkpath(Folders::CommonFolder());
    machine.MachineId = QStringLiteral("Front");
    machine.SetEcr(tEcr::New(tProtoChainDriver::StaticClass(), &machine));
  }
  tProtoChainHead& Prg(const char* cls) const {
    return static_cast<tProtoChainHead&>(*machine.Ecr()->FindPrgByClass(QString::fromLatin1(cls)));
  }

  QTemporaryDir work;
  ScopedDataFolder data{work.path()};
  tMachine machine;
};
} // namespace

TEST_F(PollPrgChainTest, TheHeadAndItsMemberAreStoredUnderTheProgramId) {
  for (const bool send : {false, true}) {
    SCOPED_TRACE(send ? "send" : "receive");
    const PollPrgChain chain(*machine.Ecr(), 21, send, QStringLiteral("Back"));
    EXPECT_EQ(&chain.Head(), &Prg("tProtoChainHead"));
    Prg("tProtoChainHead").Fill({"AAAA 1", "BBBB 2", "CCCC 3"});
    Prg("tProtoChainMember").Fill({"EEEE 5"});
    EXPECT_EQ(chain.StoredLines(), QStringList({"Stored: Back.tProtoChainHead, 3 rows",
                                                "Stored: Back.tProtoChainMember, 1 row"}));
  }
}

// The member has the head's code but may be neither received nor sent by itself: the
// program of that code is the head, whatever the driver's order.
TEST_F(PollPrgChainTest, AMemberIsReachedOnlyThroughItsHead) {
  const PollPrgChain chain(*machine.Ecr(), 21, false, QString());
  EXPECT_EQ(chain.Head().ClassName(), QStringLiteral("tProtoChainHead"));
  Prg("tProtoChainHead").Fill({"AAAA 1", "BBBB 2"});
  Prg("tProtoChainMember").Fill({});
  EXPECT_EQ(chain.StoredLines(), QStringList({"Stored: Default.tProtoChainHead, 2 rows",
                                              "Stored: Default.tProtoChainMember, 0 rows"}));
}

TEST_F(PollPrgChainTest, ACodeWithoutTheCapabilityIsRefused) {
  try {
    PollPrgChain(*machine.Ecr(), 13, false, QString());
    ADD_FAILURE() << "the date and time cannot be received";
  } catch (const EPollSetup& e) {
    EXPECT_EQ(e.Message(), "The tProtoChainDriver driver has no program 13 that can be received");
  }
}

// The 4.02 head leads through its own parts to the base misc part; the 2.22 driver holds
// base parts, but its 2.21 head names the 2.21 ones, so its chain is the head alone.
TEST_F(PollPrgChainTest, TheSystemOptionsChainIsThePartsOfTheHeadsFamily) {
  struct Case {
    const char* driver;
    QStringList tables;
  };
  const Case cases[] = {
      {"tEcrCrs3000V0402",
       {"tEcrPrgCrs3000SystemOptions402", "tEcrPrgCrs3000TrnsCtrl402", "tEcrPrgCrs3000PrntCtrl402",
        "tEcrPrgCrs3000TaxCtrl402", "tEcrPrgCrs3000MiscCtrl"}},
      {"tEcrCrs3000V0222", {"tEcrPrgCrs3000SystemOptions"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    const std::unique_ptr<tEcr> driver = tEcr::New(ClassByName(QString::fromLatin1(c.driver)), &machine);
    QStringList lines;
    for (const QString& table : c.tables) lines << QStringLiteral("Stored: Default.%1, 1 row").arg(table);
    EXPECT_EQ(PollPrgChain(*driver, 1, true, QString()).StoredLines(), lines);
  }
}
