// The stored form of a schedule, byte for byte: the current form written, the older form
// read and written again in the current one, and the time of day as a 10-byte float.
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"
#include "store/streaming/TMemoryStream.h"
#include "store/streaming/TObjectStream.h"

#include <gtest/gtest.h>

namespace {
// "DAILY", exporting to /data/daily.txt by appending, no printing, one event M1/S1 at 18:00.
const char* const kDaily = "54 50 46 30 06 09 74 53 63 68 65 64 75 6c 65 01"
                           "00 06 13 56 45 52 53 49 4f 4e 32 28 39 2d 32 37"
                           "2d 32 30 30 31 29 06 05 44 41 49 4c 59 06 0f 2f"
                           "64 61 74 61 2f 64 61 69 6c 79 2e 74 78 74 02 01"
                           "09 08 54 50 46 30 06 06 54 41 72 72 61 79 01 00"
                           "06 09 74 53 63 68 45 76 65 6e 74 06 0f 43 6f 6d"
                           "70 61 72 65 53 63 68 45 76 65 6e 74 02 01 02 01"
                           "02 01 09 54 50 46 30 06 09 74 53 63 68 45 76 65"
                           "6e 74 01 00 06 02 4d 31 06 02 53 31 05 00 00 00"
                           "00 00 00 00 c0 fe 3f 06 00";
// The same schedule as stored before export files: no tag, no file name, no append mode.
const char* const kDailyOld = "54 50 46 30 06 09 74 53 63 68 65 64 75 6c 65 01 00"
                              "06 05 44 41 49 4c 59 09 08"
                              "54 50 46 30 06 06 54 41 72 72 61 79 01 00"
                              "06 09 74 53 63 68 45 76 65 6e 74 06 0f 43 6f 6d"
                              "70 61 72 65 53 63 68 45 76 65 6e 74 02 01 02 01"
                              "02 01 09 54 50 46 30 06 09 74 53 63 68 45 76 65"
                              "6e 74 01 00 06 02 4d 31 06 02 53 31 05 00 00 00"
                              "00 00 00 00 c0 fe 3f 06 00";

// Removes the spaces so that each pair of hex digits becomes one byte. The adjacent literal pieces
// in the tables have no separator between them, and each piece starts on a pair boundary, so
// joining them keeps the pairs intact.
QByteArray Bytes(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

// The time is a fraction of a day and goes straight into TDateTime. Tests read it back through
// Days(), so 0.75 is the 18:00 event described for kDaily.
std::unique_ptr<tSchEvent> Event(const char* machine, const char* script, double time) {
  auto event = std::make_unique<tSchEvent>();
  event->SetMachineId(QLatin1String(machine));
  event->SetScriptId(QLatin1String(script));
  event->SetTime(TDateTime(time));
  return event;
}

// Builds the schedule that kDaily must match byte for byte. Changing any field or the event here
// changes the bytes the first test expects. AutoReport is left at its default, and that default is
// what "no printing" refers to.
std::unique_ptr<tSchedule> Daily() {
  auto schedule = std::make_unique<tSchedule>();
  schedule->ScheduleId = QStringLiteral("DAILY");
  schedule->FileName = QStringLiteral("/data/daily.txt");
  schedule->AppendFile = tSchedule::Append;
  schedule->AutoExport = true;
  schedule->AddEvent(Event("M1", "S1", 0.75));
  return schedule;
}

// Each call writes through a fresh TObjectStream, so the returned bytes hold only this one object.
QByteArray Written(const TObject& schedule) {
  TObjectStream stream;
  stream.WriteObject(&schedule);
  return stream.Stream().Bytes();
}

// If the stream yields an object that is not a tSchedule, the dynamic_cast returns null. Callers
// catch that case with ASSERT_TRUE before touching the result.
std::unique_ptr<tSchedule> Read(const QByteArray& bytes) {
  TObjectStream stream(std::make_unique<TMemoryStream>(bytes));
  std::unique_ptr<TObject> obj = stream.ReadObject();
  return std::unique_ptr<tSchedule>(dynamic_cast<tSchedule*>(obj.release()));
}

TEST(ScheduleStream, AScheduleIsWrittenInTheCurrentForm) {
  const QByteArray expected = Bytes(kDaily);
  // Counts the bytes of the literal itself, 9 rows of 16 plus 9, giving 153. A hex table typed
  // short fails here rather than showing up as a writer difference.
  ASSERT_EQ(expected.size(), 153);
  // Compares the hex text with spaces so that a failure shows the differing bytes in readable
  // form.
  EXPECT_EQ(Written(*Daily()).toHex(' '), expected.toHex(' '));
}

TEST(ScheduleStream, TheCurrentFormReadsBackWhole) {
  const std::unique_ptr<tSchedule> read = Read(Bytes(kDaily));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ScheduleId, QStringLiteral("DAILY"));
  EXPECT_EQ(read->FileName, QStringLiteral("/data/daily.txt"));
  EXPECT_EQ(read->AppendFile, tSchedule::Append);
  EXPECT_TRUE(read->AutoExport);
  // Daily() never sets this flag, so the check confirms that the default survives the round trip.
  EXPECT_FALSE(read->AutoReport);
  ASSERT_EQ(read->EventCount(), 1);
  EXPECT_EQ(read->Event(1)->MachineId(), QStringLiteral("M1"));
  EXPECT_EQ(read->Event(1)->ScriptId(), QStringLiteral("S1"));
  // Exact equality holds because 0.75 is an exact binary fraction.
  EXPECT_EQ(read->Event(1)->GetTime().Days(), 0.75);
  EXPECT_EQ(read->Event(1)->Status, 0);
}

TEST(ScheduleStream, TheOlderFormReadsWithoutAFileAndIsWrittenInTheCurrentOne) {
  const QByteArray old = Bytes(kDailyOld);
  ASSERT_EQ(old.size(), 113);
  const std::unique_ptr<tSchedule> read = Read(old);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ScheduleId, QStringLiteral("DAILY"));
  EXPECT_TRUE(read->FileName.isEmpty());
  // The older form carries no append mode, so reading it leaves the schedule in Overwrite mode.
  EXPECT_EQ(read->AppendFile, tSchedule::Overwrite);
  EXPECT_TRUE(read->AutoExport);
  ASSERT_EQ(read->EventCount(), 1);
  // Written again: the tag, an empty file name ("06 00") and append mode 0 ("02 00").
  QByteArray current = Bytes(kDaily);
  // Swaps the 19-byte run (a 2-byte header, 15 bytes of file name, and the 2-byte mode) for 4
  // bytes. The expected output is therefore 153 − 15 = 138 bytes.
  current.replace(Bytes("06 0f 2f 64 61 74 61 2f 64 61 69 6c 79 2e 74 78 74 02 01"), Bytes("06 00 02 00"));
  EXPECT_EQ(Written(*read).toHex(' '), current.toHex(' '));
}

// The events are added at times 0.75, 0.25 and 0.5 with ids M1, M9 and A0. Sorting by time would
// put M9 first and sorting by id would put A0 first, so the expected order proves the list is kept
// as added. Event indexes start at 1.
TEST(ScheduleStream, EventsKeepTheOrderOfAddingAndTheirTimes) {
  std::unique_ptr<tSchedule> schedule = Daily();
  schedule->AddEvent(Event("M9", "S2", 0.25));
  schedule->AddEvent(Event("A0", "S3", 0.5));
  const std::unique_ptr<tSchedule> read = Read(Written(*schedule));
  ASSERT_EQ(read->EventCount(), 3);
  const QStringList machines{read->Event(1)->MachineId(), read->Event(2)->MachineId(), read->Event(3)->MachineId()};
  EXPECT_EQ(machines, (QStringList{"M1", "M9", "A0"}));
  EXPECT_EQ(read->Event(2)->GetTime().Days(), 0.25);
}

TEST(ScheduleStream, TimesOfDayAreTenByteFloats) {
  // Each case pairs a day fraction with the exact bytes expected at the end of the written event.
  const struct {
    double time;
    const char* bytes;
  } cases[] = {{0, "05 00 00 00 00 00 00 00 00 00 00"},
               {0.25, "05 00 00 00 00 00 00 00 80 fd 3f"},
               {0.5, "05 00 00 00 00 00 00 00 80 fe 3f"},
               {0.75, "05 00 00 00 00 00 00 00 c0 fe 3f"}};
  // Only the tail of the output is compared, so the "M" and "S" ids written before it do not
  // matter. The failure message prints the time and the whole output.
  for (const auto& c : cases) {
    const QByteArray written = Written(*Event("M", "S", c.time));
    EXPECT_TRUE(written.endsWith(Bytes(c.bytes))) << c.time << " " << written.toHex(' ').toStdString();
  }
}
} // namespace
