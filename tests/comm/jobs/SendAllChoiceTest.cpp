// "Send All" settles what goes before any job is queued: a program its register may not be
// sent stays out with its reason, and programs whose tables hold only the rows they were
// made with go only when the user says so, asked once; unattended, they stay out.
#include "JobsFixture.h"

#include "comm/actions/tActn.h"
#include "comm/jobs/SendAllChoice.h"
#include "model/EcrForms.h"
#include "model/EcrStreamForm.h"
#include "model/MachineList.h"
#include "model/tMachineSelection.h"
#include "platform/sys/FormRegistry.h"
#include "store/streaming/StreamRegistry.h"
#include "model/EcrLayout.h"

#include <QFile>
#include "model/tEcr.h"
#include "model/tMachine.h"
#include "platform/engine/TTable.h"
#include "platform/sys/UnattendedWork.h"

namespace {
// A program whose table, of one number a row, is made with initRows rows of 0; its table is
// named after it.
class tChoiceTestPrg : public tEcrPrg {
  TB_OBJECT(tChoiceTestPrg)
public:
  explicit tChoiceTestPrg(TBlank blank) : tEcrPrg(blank) {}
  QString name;
  int initRows = 1;
  QString refusal;
  const TClass* next = nullptr;

  QString GetPrgName() const override { return name; }
  QString GetTableName() const override { return QStringLiteral("tChoice") + GetPrgName(); }
  const EcrLayout* RecordLayout() const override {
    static const EcrLayout layout{{3}, {{"Rate", TFieldType::Long, 0, EcrCoding::Bcd, {{0, 3}}}}};
    return &layout;
  }
  void PreFillTable(TTable& table) override {
    for (int i = 0; i < initRows; ++i) {
      table.Append();
      table.FieldByName(QStringLiteral("Rate")).SetAsInteger(0);
      table.Post();
    }
  }
  QString SendRefusal() override { return refusal; }
  const TClass* NextPrgClass() override { return next; }
  // A register's block gives one row of 0: what a new table holds.
  void DecodeBlock(TTable& table, const TEcrBlock&) override {
    table.Append();
    table.FieldByName(QStringLiteral("Rate")).SetAsInteger(0);
    table.Post();
  }
};

// Tables of chains: classes of their own, as a driver finds them.
class tChoiceTestTail : public tChoiceTestPrg {
  TB_OBJECT(tChoiceTestTail)
public:
  explicit tChoiceTestTail(TBlank blank) : tChoiceTestPrg(blank) {}
};
class tChoiceTestOther : public tChoiceTestPrg {
  TB_OBJECT(tChoiceTestOther)
public:
  explicit tChoiceTestOther(TBlank blank) : tChoiceTestPrg(blank) {}
};
class tChoiceTestEmpty : public tChoiceTestPrg {
  TB_OBJECT(tChoiceTestEmpty)
public:
  explicit tChoiceTestEmpty(TBlank blank) : tChoiceTestPrg(blank) {}
};

// A stored machine's programs, named by their classes: "Rates" and "Names".
class tChoiceRates : public tChoiceTestPrg {
  TB_OBJECT(tChoiceRates)
public:
  explicit tChoiceRates(TBlank blank) : tChoiceTestPrg(blank) {}
  QString GetPrgName() const override { return QStringLiteral("Rates"); }
};
class tChoiceNames : public tChoiceTestPrg {
  TB_OBJECT(tChoiceNames)
public:
  explicit tChoiceNames(TBlank blank) : tChoiceTestPrg(blank) {}
  QString GetPrgName() const override { return QStringLiteral("Names"); }
};
class tChoiceTestEcr : public tEcr {
  TB_OBJECT(tChoiceTestEcr)
public:
  explicit tChoiceTestEcr(TBlank blank) : tEcr(blank) {}
  void Create(TObject* owner) override {
    tEcr::Create(owner);
    if (PrgCount() > 0) return;
    AddPrg(tEcrFnct::New<tChoiceRates>(this));
    AddPrg(tEcrFnct::New<tChoiceNames>(this));
  }
  QString GetModelName() const override { return QStringLiteral("Test"); }
};
} // namespace

TB_DEFINE_CLASS(tChoiceRates, tChoiceTestPrg)
TB_DEFINE_CLASS(tChoiceNames, tChoiceTestPrg)
TB_DEFINE_CLASS(tChoiceTestEcr, tEcr)

namespace {
[[maybe_unused]] const bool choiceClassesStored = [] {
  EcrStreamForm::RegisterPrg(tChoiceRates::StaticClass());
  EcrStreamForm::RegisterPrg(tChoiceNames::StaticClass());
  RegisterStreamable(tChoiceTestEcr::StaticClass(), {&EcrStreamForm::ReadEcr}, {&EcrStreamForm::WriteEcr});
  return true;
}();
} // namespace

TB_DEFINE_CLASS(tChoiceTestPrg, tEcrPrg)
TB_DEFINE_CLASS(tChoiceTestTail, tChoiceTestPrg)
TB_DEFINE_CLASS(tChoiceTestOther, tChoiceTestPrg)
TB_DEFINE_CLASS(tChoiceTestEmpty, tChoiceTestPrg)

namespace {
class SendAllChoiceTest : public JobsFixture {
protected:
  SendAllChoiceTest() {
    machine.MachineId = QStringLiteral("Till");
    auto driver = std::make_unique<tTestDriver>();
    driver_ = driver.get();
    machine.SetEcr(std::move(driver));
  }
  template <class Prg = tChoiceTestPrg>
  Prg& Add(const char* name, int initRows = 1) {
    auto prg = tEcrFnct::New<Prg>(driver_);
    prg->name = QLatin1String(name);
    prg->initRows = initRows;
    prg->SetProgramID(QStringLiteral("CHOICE"));
    Prg& added = *prg;
    driver_->Add(std::move(prg));
    return added;
  }
  // A row of the program's table set as the user sets it.
  static void Edit(tEcrPrg& prg, int rate) {
    TTable& table = prg.OpenTable();
    table.Edit();
    table.FieldByName(QStringLiteral("Rate")).SetAsInteger(rate);
    table.Post();
    prg.CloseTable();
  }
  // The questions Send All asked.
  QList<ScriptedPrompter::Shown> Asked() const {
    QList<ScriptedPrompter::Shown> asked;
    for (const ScriptedPrompter::Shown& shown : prompter.shown)
      if (shown.caption == QLatin1String("Send All Programs") || shown.text.startsWith(QLatin1String("Send All")))
        asked << shown;
    return asked;
  }

  tMachine machine;
  tTestDriver* driver_ = nullptr;
};

const QString kMadeUp = QStringLiteral(
    "These programs hold only the rows made when their tables were first opened; they were never received from a "
    "register, imported or edited, and would replace the register's own programming: ");
} // namespace

TEST_F(SendAllChoiceTest, TablesOfMadeUpRowsAreAskedForOnceAndGoOnlyWhenTheUserSaysSo) {
  Add("Rates");
  Edit(Add("Names"), 5);
  Add("Items", 0); // made empty: nothing to send, nothing to ask
  Add("Refused").refusal = QStringLiteral("Not sent: it is another register's.");
  Add("Head").next = &tChoiceTestTail::StaticClass();
  Edit(Add<tChoiceTestTail>("Tail"), 7); // a chain with a table of its own rows goes
  Add("Keys");
  Add<tChoiceTestOther>("Messages").next = &tChoiceTestEmpty::StaticClass();
  Add<tChoiceTestEmpty>("Empty", 0); // an empty table of a chain adds no rows of its own
  const QStringList names{"Rates", "Names", "Items", "Refused", "Head", "Keys", "Messages"};

  prompter.answers = {Prompter::No};
  EXPECT_EQ(SendAllChoice::Chosen(machine, names), (QStringList{"Names", "Items", "Head"}));
  const QList<ScriptedPrompter::Shown> asked = Asked();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].kind, Prompter::Kind::Confirmation);
  EXPECT_EQ(asked[0].buttons, Prompter::Yes | Prompter::No | Prompter::Cancel);
  EXPECT_EQ(asked[0].text, QStringLiteral("Send All Programs to Till:\nThese programs are not sent:\nRefused: Not "
                                          "sent: it is another register's.\n") +
                               kMadeUp +
                               QStringLiteral("Rates, Keys, Messages.\nSend them as well? (Yes sends them, No leaves "
                                              "them out, Cancel sends nothing.)"));
  EXPECT_EQ(SendAllChoice::TakeLeftOut(QStringLiteral("Till")),
            (QStringList{"Left out of Send All Programs:", "    Refused: Not sent: it is another register's.",
                         "    Rates: it holds only the rows made when its table was first opened",
                         "    Keys: it holds only the rows made when its table was first opened",
                         "    Messages: it holds only the rows made when its table was first opened"}));
  EXPECT_TRUE(SendAllChoice::TakeLeftOut(QStringLiteral("Till")).isEmpty()) << "given once";

  prompter.shown.clear();
  prompter.answers = {Prompter::Yes};
  EXPECT_EQ(SendAllChoice::Chosen(machine, names), (QStringList{"Rates", "Names", "Items", "Head", "Keys", "Messages"}));
  EXPECT_EQ(Asked().size(), 1);
  EXPECT_EQ(SendAllChoice::TakeLeftOut(QStringLiteral("Till")),
            (QStringList{"Left out of Send All Programs:", "    Refused: Not sent: it is another register's."}));

  prompter.answers = {Prompter::Cancel};
  EXPECT_EQ(SendAllChoice::Chosen(machine, names), std::nullopt) << "called off";
}

// A table received from a register, even one that holds what a new table holds (a
// register whose groups are all blank), is the register's own programming: it is never
// offered as made up, also to another machine of the Program ID.
TEST_F(SendAllChoiceTest, AProgramReceivedHereIsNeverCountedAsMadeUp) {
  tChoiceTestPrg& groups = Add("Groups");
  Add("Rates");
  EXPECT_EQ(groups.HeldRows(), tEcrPrg::TableRows::Made);
  QFile received(WorkFile(QStringLiteral("groups.ecr"), {Framed(QByteArray(3, '\0'))}));
  groups.ReadBlockFile(received);
  EXPECT_EQ(Rows(groups.GetDataBaseName(), groups.LocalTableName()), 1);
  prompter.answers = {Prompter::No};
  EXPECT_EQ(SendAllChoice::Chosen(machine, {"Groups", "Rates"}), QStringList{"Groups"});
  ASSERT_EQ(Asked().size(), 1);
  EXPECT_TRUE(Asked()[0].text.contains(kMadeUp + QStringLiteral("Rates."))) << Asked()[0].text.toStdString();

  tMachine other;
  other.MachineId = QStringLiteral("Other");
  auto driver = std::make_unique<tTestDriver>();
  auto shared = tEcrFnct::New<tChoiceTestPrg>(driver.get());
  shared->name = QStringLiteral("Groups");
  shared->SetProgramID(QStringLiteral("CHOICE"));
  driver->Add(std::move(shared));
  other.SetEcr(std::move(driver));
  prompter.shown.clear();
  EXPECT_EQ(SendAllChoice::Chosen(other, {"Groups"}), QStringList{"Groups"});
  EXPECT_TRUE(Asked().isEmpty());
}

// With nobody at the screen the question takes its answer, No, without a box.
TEST_F(SendAllChoiceTest, UnattendedTheMadeUpTablesStayOut) {
  Add("Rates");
  Edit(Add("Names"), 5);
  const UnattendedWork work;
  EXPECT_EQ(SendAllChoice::Chosen(machine, {"Rates", "Names"}), QStringList{"Names"});
  EXPECT_TRUE(Asked().isEmpty());
  EXPECT_EQ(SendAllChoice::TakeLeftOut(QStringLiteral("Till")),
            (QStringList{"Left out of Send All Programs:",
                         "    Rates: it holds only the rows made when its table was first opened"}));
}

TEST_F(SendAllChoiceTest, NothingToAskAsksNothingAndARefusalAloneIsTold) {
  Edit(Add("Names"), 5);
  EXPECT_EQ(SendAllChoice::Chosen(machine, {"Names"}), QStringList{"Names"});
  EXPECT_TRUE(Asked().isEmpty());
  EXPECT_TRUE(SendAllChoice::TakeLeftOut(QStringLiteral("Till")).isEmpty());
  Add("Refused").refusal = QStringLiteral("Not sent: it is another register's.");
  EXPECT_EQ(SendAllChoice::Chosen(machine, {"Names", "Refused"}), QStringList{"Names"});
  const QList<ScriptedPrompter::Shown> told = Asked();
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told[0].kind, Prompter::Kind::Warning);
  EXPECT_EQ(told[0].text, QStringLiteral("Send All Programs to Till:\nThese programs are not sent:\nRefused: Not sent: "
                                         "it is another register's."));
}

// The menu's Send All: a made-up table is queued only when the user says so, and Cancel
// queues nothing.
TEST_F(SendAllChoiceTest, SendAllQueuesTheMadeUpTablesOnlyWhenTheUserSaysSo) {
  auto shop = std::make_unique<tMachine>();
  shop->MachineId = QStringLiteral("Shop");
  shop->CommPort = QStringLiteral("Direct to COM3");
  shop->BaudRate = 9600;
  shop->SetEcr(tEcr::New(tChoiceTestEcr::StaticClass()));
  ::AddMachine(*shop);
  Edit(*shop->Ecr()->FindPrgByClass(QStringLiteral("tChoiceNames")), 5);
  ScopedForm<MachineListRequest> machines([](MachineListRequest& r) {
    r.selection.Chosen = FindMachine(QStringLiteral("Shop"));
    return EcrForms::FormOk;
  });
  for (const Prompter::Answer answer : {Prompter::No, Prompter::Yes, Prompter::Cancel}) {
    prompter.shown.clear();
    prompter.answers = {answer};
    history().QueueSendAll();
    QStringList queued;
    for (const QString& id : history().GetPendingList()) {
      const std::unique_ptr<tHistoryEvent> job = Pending(id);
      queued << job->GetActn()->GetSubTitle();
      history().RemovePending(*job);
    }
    EXPECT_EQ(Asked().size(), 1);
    const QStringList expected = answer == Prompter::No    ? QStringList{"Names"}
                                 : answer == Prompter::Yes ? QStringList{"Rates", "Names"}
                                                           : QStringList();
    EXPECT_EQ(queued, expected);
  }
}
