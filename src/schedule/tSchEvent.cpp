#include "schedule/tSchEvent.h"

#include "schedule/ScheduleTimeText.h"
#include "store/streaming/StreamRegistry.h"
#include "store/streaming/TObjectReader.h"
#include "store/streaming/TObjectWriter.h"

#include <cmath>

TB_DEFINE_CLASS(tSchEvent, TObject)

namespace {
const struct Registration {
  Registration() { RegisterStreamable(tSchEvent::StaticClass(), {&tSchEvent::ReadSchEvent}, {&tSchEvent::WriteSchEvent}); }
} registration;
} // namespace

QString SchStatusText(int status) {
  switch (status) {
  case 0: return QStringLiteral("Pending");
  case 1: return QStringLiteral("In Process");
  case 2: return QStringLiteral("Successfull");
  case 3: return QStringLiteral("Partial");
  case 4: return QStringLiteral("Failed");
  default: return QStringLiteral("UNDEFINED");
  }
}

TDateTime tSchEvent::GetTime() const { return TDateTime(timeOfDay_ - std::trunc(timeOfDay_)); }

void tSchEvent::SetTime(TDateTime value) {
  if (value.Days() != timeOfDay_) timeOfDay_ = value.Days() - std::trunc(value.Days());
}

quint8 tSchEvent::FoldResult(quint8 runResult, quint8 actionResult) {
  switch (runResult) {
  case 2:
  case 4: return actionResult == runResult ? runResult : 3;
  case 3: return 3;
  default: return actionResult;
  }
}

QString tSchEvent::GetListLine() const {
  const QDateTime start = NextRun.ToQDateTime();
  return start.toString(QStringLiteral("yyyy/MM/dd  HH:mm:ss")) + QStringLiteral("   ") + machineId_ +
         QStringLiteral("  ") + scriptId_ + QStringLiteral("  ") + SchStatusText(Status);
}

QString tSchEvent::GetEditLine() const {
  return machineId_.leftJustified(20) + QLatin1Char(' ') + scriptId_.leftJustified(20) + QLatin1Char(' ') +
         ScheduleTimeText::LongTime(GetTime());
}

void tSchEvent::ReadSchEvent(TObject& obj, TObjectReader& reader) {
  auto& e = static_cast<tSchEvent&>(obj);
  e.machineId_ = reader.ReadString();
  e.scriptId_ = reader.ReadString();
  e.timeOfDay_ = reader.ReadFloat();
}

void tSchEvent::WriteSchEvent(const TObject& obj, TObjectWriter& writer) {
  const auto& e = static_cast<const tSchEvent&>(obj);
  writer.WriteString(e.machineId_);
  writer.WriteString(e.scriptId_);
  writer.WriteFloat(e.timeOfDay_);
}
