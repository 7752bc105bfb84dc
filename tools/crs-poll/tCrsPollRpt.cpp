#include "tCrsPollRpt.h"

#include "tCrsPollPrg.h"

#include "comm/crs/CrsRptCodes.h"
#include "crs3000/tEcrRptCrs3000.h"
#include "model/TBlockFileReader.h"
#include "model/EcrStreamForm.h"
#include "model/tEcr.h"
#include "store/streaming/StreamErrors.h"
#include "store/streaming/StreamRegistry.h"

#include <array>
#include <utility>

TB_DEFINE_CLASS(tCrsPollRpt, tEcrRpt)

// A read that moves blocks only still clears the register in reset mode, so an answer
// whose poll header was lost fails here as it does in a decoder, and is not cleared.
void tCrsPollRpt::ReadBlockFile(QFile& file) {
  TBlockFileReader reader(file);
  TEcrBlock buffer{};
  qint32 length = 0;
  if (reader.Next(buffer, length)) CheckPollHeader(buffer, length);
  while (reader.Next(buffer, length)) {
  }
  Blocks = reader.BlocksRead();
}

QString tCrsPollRpt::DecoderClassName() const {
  if (!decoderClass_.isEmpty()) return decoderClass_;
  const auto* driver = dynamic_cast<const tEcr*>(Owner());
  for (int i = 1; driver && i <= driver->RptCount(); ++i)
    if (driver->Rpt(i)->GetRptCode() == Code) return driver->Rpt(i)->ClassName();
  return QString();
}

void tCrsPollRpt::CheckPollHeader(const TEcrBlock& buffer, int length) const {
  const TClass* cls = FindClass(DecoderClassName());
  std::unique_ptr<TObject> made(cls ? cls->NewBlank() : nullptr);
  if (!dynamic_cast<tEcrRptCrs3000*>(made.get())) made = std::make_unique<tEcrRptCrs3000>(TBlank{});
  static_cast<const tEcrRptCrs3000&>(*made).CheckPollHeader(buffer, length);
}

std::unique_ptr<tEcrRpt> tCrsPollRpt::NewSubRpt(const TClass& cls) const {
  const std::unique_ptr<TObject> blank(cls.NewBlank());
  const auto* decoder = dynamic_cast<const tEcrRpt*>(blank.get());
  auto sub = tEcrFnct::New<tCrsPollRpt>(Owner());
  sub->Code = decoder ? decoder->GetRptCode() : 0;
  sub->decoderClass_ = cls.ClassName();
  return sub;
}

namespace {
// The sub-reports of Time Period, then Clock Punches of Time Keeping.
constexpr std::size_t kSubRptCount = 6;

const CrsRptCodes::SubRpt& SubRptAt(std::size_t index) {
  return index < CrsRptCodes::TimePeriodSubRpts().size() ? CrsRptCodes::TimePeriodSubRpts()[index]
                                                         : CrsRptCodes::ClockPunches();
}

template <std::size_t Index> const TClass& SubRptClass();

// An object of a sub-report class: a raw report with the class's name and code.
template <std::size_t Index> class tCrsPollSubRpt final : public tCrsPollRpt {
public:
  explicit tCrsPollSubRpt(TBlank blank) : tCrsPollRpt(blank) { Code = SubRptAt(Index).rptCode; }
  const TClass& ClassType() const override { return SubRptClass<Index>(); }
};

template <std::size_t Index> const TClass& SubRptClass() {
  static const TClass cls(SubRptAt(Index).className, &tCrsPollRpt::StaticClass(),
                          []() -> TObject* { return new tCrsPollSubRpt<Index>(TBlank{}); });
  return cls;
}

// The class is made only when the program has none of that name.
template <std::size_t Index> void RegisterIfAbsent() {
  try {
    (void)FindStreamable(QString::fromLatin1(SubRptAt(Index).className));
  } catch (const EClassNotRegistered&) {
    EcrStreamForm::RegisterRpt(SubRptClass<Index>());
  }
}

template <std::size_t... Index> void RegisterAll(std::index_sequence<Index...>) { (RegisterIfAbsent<Index>(), ...); }
} // namespace

void tCrsPollRpt::RegisterSubRpts() {
  static_assert(kSubRptCount == std::tuple_size_v<std::decay_t<decltype(CrsRptCodes::TimePeriodSubRpts())>> + 1);
  static const bool done = (RegisterAll(std::make_index_sequence<kSubRptCount>{}), true);
  (void)done;
}
