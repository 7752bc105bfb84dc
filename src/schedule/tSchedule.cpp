/*
 * Implements a schedule's event list and its stream form. The events sit in a TArray whose
 * comparer finds every two equal, so they stay in the order they were added. ReadSchedule tells
 * the tagged form from the older one by its first string. WriteSchedule always writes the tagged
 * form, and the two methods must keep the same field order.
 */
#include "schedule/tSchedule.h"

#include "schedule/tSchEvent.h"
#include "store/containers/CompareFuncRegistry.h"
#include "store/containers/TArray.h"
#include "store/streaming/StreamErrors.h"
#include "store/streaming/StreamRegistry.h"
#include "store/streaming/TObjectReader.h"
#include "store/streaming/TObjectStream.h"
#include "store/streaming/TObjectWriter.h"

#include <vector>

TB_DEFINE_CLASS(tSchedule, TObject)

namespace {
const QString kTag = QStringLiteral("VERSION2(9-27-2001)");

// Every two events are equal: the array keeps the order of adding.
quint8 CompareSchEvent(const TObject&, const TObject&) { return 0; }

// Registers the streamer and the comparer at static initialisation; the comparer is named
// "CompareSchEvent".
const struct Registration {
  Registration() {
    RegisterStreamable(tSchedule::StaticClass(), {&tSchedule::ReadSchedule}, {&tSchedule::WriteSchedule});
    RegisterCompareFunc(QStringLiteral("CompareSchEvent"), &CompareSchEvent);
  }
} registration;

std::unique_ptr<TArray> NewEvents() { return std::make_unique<TArray>(tSchEvent::StaticClass(), &CompareSchEvent, 1, 1); }
} // namespace

tSchedule::tSchedule() : events_(NewEvents()) {}
tSchedule::tSchedule(TBlank blank) : TObject(blank), events_(NewEvents()) {}

tSchedule::~tSchedule() {
  try {
    // Empties the array before it is freed; any error is dropped so the destructor does not throw.
    events_->Clear();
  } catch (...) {
  }
}

int tSchedule::EventCount() const { return events_->Count(); }

// Indexes run from 1 to EventCount, as the loop in KeepEvents uses them.
tSchEvent* tSchedule::Event(int index) const { return static_cast<tSchEvent*>(events_->GetItem(index)); }

void tSchedule::AddEvent(std::unique_ptr<tSchEvent> event) {
  // Ownership is released only after Add has run, so an Add that throws still frees the event.
  events_->Add(event.get());
  (void)event.release();
}

void tSchedule::KeepEvents(const std::function<bool(const tSchEvent&)>& keep) {
  // Clear frees every event, so the kept ones are copied first, then added back in their order.
  std::vector<std::unique_ptr<TObject>> kept;
  for (int i = 1; i <= EventCount(); ++i)
    if (keep(*Event(i))) kept.push_back(CopyObject(Event(i)));
  events_->Clear();
  for (std::unique_ptr<TObject>& event : kept) AddEvent(std::unique_ptr<tSchEvent>(static_cast<tSchEvent*>(event.release())));
}

void tSchedule::ReadSchedule(TObject& obj, TObjectReader& reader) {
  auto& s = static_cast<tSchedule&>(obj);
  const QString first = reader.ReadString();
  // In the older form the first string is already the ScheduleId.
  if (first == kTag) {
    s.ScheduleId = reader.ReadString();
    s.FileName = reader.ReadString();
    s.AppendFile = reader.ReadInteger();
  } else {
    s.ScheduleId = first;
    s.FileName.clear();
    // Older records had no export file settings, so they get the defaults.
    s.AppendFile = Overwrite;
  }
  s.AutoExport = reader.ReadBoolean();
  s.AutoReport = reader.ReadBoolean();
  std::unique_ptr<TObject> events = ReadStreamedObject(reader);
  // The array read here replaces the one the constructor made. Anything other than a TArray stops
  // the read with the schedule's id.
  if (!events || !events->Is<TArray>()) throw EReadError(QStringLiteral("Schedule %1 has no event list").arg(s.ScheduleId));
  s.events_.reset(static_cast<TArray*>(events.release()));
  s.ExportProcId = reader.ReadString();
}

void tSchedule::WriteSchedule(const TObject& obj, TObjectWriter& writer) {
  const auto& s = static_cast<const tSchedule&>(obj);
  // The tag comes first, so ReadSchedule can tell this form from the older one.
  writer.WriteString(kTag);
  writer.WriteString(s.ScheduleId);
  writer.WriteString(s.FileName);
  writer.WriteInteger(s.AppendFile);
  writer.WriteBoolean(s.AutoExport);
  writer.WriteBoolean(s.AutoReport);
  WriteStreamedObject(writer, s.events_.get());
  writer.WriteString(s.ExportProcId);
}

std::unique_ptr<tSchedule> CopySchedule(const tSchedule& schedule) {
  // CopyObject returns a TObject, which is cast down to tSchedule.
  std::unique_ptr<TObject> copy = CopyObject(&schedule);
  return std::unique_ptr<tSchedule>(static_cast<tSchedule*>(copy.release()));
}
