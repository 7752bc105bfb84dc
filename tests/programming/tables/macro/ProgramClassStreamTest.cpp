// Every program class that a ROM version's driver holds is stored with the machine and
// read back: a machine of each of the eighteen ROM versions, streamed out and in, keeps
// every program of its ROM's list, in order, each with its own Program ID. Classes still
// to be built stand in under their listed names, so the test holds while they are built.
#include "model/ModelFixture.h"

#include "crs3000/Crs3000RomLists.h"
#include "crs3000/Crs3000RomVersions.h"
#include "crs3000/Crs3000UnbuiltClasses.h"
#include "model/EcrStreamForm.h"
#include "model/tMachine.h"
#include "store/streaming/StreamRegistry.h"
#include "store/streaming/TObjectStream.h"

#include <array>
#include <utility>

namespace {
// A program of a class the program does not have yet, under that class's name.
class tUnbuiltPrg final : public tEcrPrg {
public:
  explicit tUnbuiltPrg(const TClass& cls) : tEcrPrg(TBlank{}), cls_(cls) {}
  const TClass& ClassType() const override { return cls_; }
  void EncodeRecord(TTable&, TEcrBlock&, int, int&) override {}

private:
  const TClass& cls_;
};

constexpr int kSlots = 80;
std::array<const TClass*, kSlots> slotClasses{};
std::array<QByteArray, kSlots> slotNames;

template <int N>
TObject* MakeSlot() {
  return new tUnbuiltPrg(*slotClasses[N]);
}
template <int... N>
std::array<TClass::BlankFactory, sizeof...(N)> Factories(std::integer_sequence<int, N...>) {
  return {&MakeSlot<N>...};
}

// Registers a stand-in under the name of every program class still to be built.
void RegisterUnbuiltPrograms() {
  static const bool done = [] {
    static const auto factories = Factories(std::make_integer_sequence<int, kSlots>{});
    int slot = 0;
    for (const QString& name : Crs3000UnbuiltClasses::Names()) {
      if (!name.startsWith(QLatin1String("tEcrPrg")) || FindClass(name)) continue;
      if (slot == kSlots) throw std::runtime_error("more unbuilt program classes than stand-in slots");
      slotNames[size_t(slot)] = name.toLatin1();
      // Kept for the life of the process, as the registry keeps every class.
      slotClasses[size_t(slot)] =
          new TClass(slotNames[size_t(slot)].constData(), &tEcrPrg::StaticClass(), factories[size_t(slot)]);
      EcrStreamForm::RegisterPrg(*slotClasses[size_t(slot)]);
      ++slot;
    }
    return true;
  }();
  (void)done;
}

QStringList ProgramClasses(const tEcr& ecr) {
  QStringList names;
  for (int i = 1; i <= ecr.PrgCount(); ++i) names << ecr.Prg(i)->ClassName();
  return names;
}

QStringList ProgramIds(const tEcr& ecr) {
  QStringList ids;
  for (int i = 1; i <= ecr.PrgCount(); ++i) ids << ecr.Prg(i)->GetProgramID();
  return ids;
}

std::unique_ptr<tMachine> MachineOf(const Crs3000RomVersion& version) {
  auto machine = std::make_unique<tMachine>();
  machine->MachineId = QStringLiteral("Till");
  machine->ProgramID = QStringLiteral("Shop");
  machine->SetEcr(tEcr::New(ClassByName(version.ClassName)));
  return machine;
}

std::unique_ptr<tMachine> ReadMachine(const QByteArray& bytes) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->Write(bytes.constData(), bytes.size());
  TObjectStream stream(std::move(memory));
  stream.Rewind();
  std::unique_ptr<TObject> obj = stream.ReadObject();
  auto* machine = dynamic_cast<tMachine*>(obj.get());
  if (machine) (void)obj.release();
  return std::unique_ptr<tMachine>(machine);
}

QByteArray Written(const tMachine& machine) {
  TObjectStream stream;
  stream.WriteObject(&machine);
  return stream.Stream().Bytes();
}

class ProgramClassStream : public ModelFixture, public ::testing::WithParamInterface<int> {
protected:
  ProgramClassStream() { RegisterUnbuiltPrograms(); }
};
} // namespace

TEST_P(ProgramClassStream, AMachineStreamedOutAndBackKeepsEveryProgramOfItsRom) {
  const Crs3000RomVersion& version = Crs3000RomVersions::At(GetParam());
  const std::unique_ptr<tMachine> machine = MachineOf(version);
  tEcr& ecr = *machine->Ecr();
  const QStringList classes = ProgramClasses(ecr);
  for (const QString& listed : Crs3000RomLists::PrgClassNames(version.Column))
    EXPECT_TRUE(classes.contains(listed)) << listed.toStdString() << " is not among the driver's programs";
  for (int i = 1; i <= ecr.PrgCount(); ++i) ecr.Prg(i)->SetProgramID(QStringLiteral("Set%1").arg(i));
  const QStringList ids = ProgramIds(ecr);

  const std::unique_ptr<tMachine> back = ReadMachine(Written(*machine));
  ASSERT_TRUE(back && back->Ecr());
  EXPECT_EQ(back->Ecr()->ClassName(), version.ClassName);
  EXPECT_EQ(ProgramClasses(*back->Ecr()), classes);
  // Each program's own table set came back: the stored list was read, not rebuilt.
  EXPECT_EQ(ProgramIds(*back->Ecr()), ids);
}

INSTANTIATE_TEST_SUITE_P(Rom, ProgramClassStream, ::testing::Range(0, Crs3000RomVersions::Count),
                         [](const auto& param) {
                           return Crs3000RomVersions::At(param.param).ClassName.toStdString();
                         });

// A machine stored by a build that had a program class this one lacks: the driver's
// program list cannot be read, so the machine comes back with its ROM's driver and
// today's programs, and the rest of the machine as stored.
TEST_F(ProgramClassStream, AStoredProgramOfAClassThisBuildLacksGivesTodaysProgramsOfTheRom) {
  const std::unique_ptr<tMachine> machine = MachineOf(Crs3000RomVersions::At(12)); // 3.02
  ASSERT_EQ(machine->Ecr()->RomName(), "3.02");
  const QStringList classes = ProgramClasses(*machine->Ecr());
  QByteArray bytes = Written(*machine);
  ASSERT_TRUE(bytes.contains("tEcrPrgCrs3000XMode"));
  bytes.replace("tEcrPrgCrs3000XMode", "tEcrPrgCrs3000YMode"); // a class no build has
  ASSERT_FALSE(FindClass(QStringLiteral("tEcrPrgCrs3000YMode")));

  const std::unique_ptr<tMachine> back = ReadMachine(bytes);
  ASSERT_TRUE(back && back->Ecr());
  EXPECT_EQ(back->MachineId, "Till");
  EXPECT_EQ(back->Ecr()->ClassName(), "tEcrCrs3000V0302");
  EXPECT_EQ(ProgramClasses(*back->Ecr()), classes);
}
