// A price schedule received with "no time" (99 99) at one end of its window, or switched off
// (99 99 99) at one of its dates, shows as the schedule reads it (both times midnight;
// "Disabled" with both dates the day of the receive) and goes back as the register sent
// it, also after the program's own export and import, until the user changes its dates,
// its times or "Disabled"; then it goes as the row shows it.
#include "PricingFixture.h"

#include "TestSupport.h"
#include "model/tEcrPrg.h"
#include "programming/framework/PrgTextTransfer.h"

namespace {
class ScheduleEnds : public PricingFixture {
protected:
  ScheduleEnds() { SetSize("Price Schedule", 8); }

  tEcrPrg& schedules = Prg("tEcrPrgCrs3000PriceSchedule");

  QString SentSchedule(int number) { return HexOf(Send(schedules).value(0).mid(2 + 11 * (number - 1), 11)); }
  QString ExportImport() {
    PrgExportTable(schedules);
    prompter.shown.clear();
    return PrgImportTable(schedules) ? QString() : prompter.Texts().value(0);
  }
};
} // namespace

TEST_F(ScheduleEnds, AnEndTheScheduleReadsAsNoneGoesBackAsItCameUntilTheRowIsChanged) {
  const struct {
    const char* name;
    const char* received;
    QVariantMap shown;  // as the schedule reads it
    QVariantMap change; // what the user changes
    const char* changed;
  } cases[] = {
      {"no start time", "01 03 03 01 12 31 7f 99 99 12 00", {{"Start Time", At(0, 0)}, {"Stop Time", At(0, 0)}},
       {{"Start Time", At(8, 0)}}, "01 03 03 01 12 31 7f 08 00 00 00"},
      {"no stop time", "01 03 03 01 12 31 7f 12 00 99 99", {{"Start Time", At(0, 0)}, {"Stop Time", At(0, 0)}},
       {{"Stop Time", At(13, 0)}}, "01 03 03 01 12 31 7f 00 00 13 00"},
      {"no time at either end", "01 03 03 01 12 31 7f 99 99 99 99", {{"Start Time", At(0, 0)}},
       {{"Sunday", false}, {"Start", On(2001, 3, 4)}}, "01 03 04 01 12 31 7e 00 00 00 00"},
      // The test clock's day is 4 March 2026.
      {"switched off at its start", "99 99 99 01 12 31 41 06 00 10 30",
       {{"Disabled", true}, {"Start", On(2026, 3, 4)}, {"Stop", On(2026, 3, 4)}, {"Start Time", At(6, 0)}},
       {{"Disabled", false}}, "26 03 04 26 03 04 41 06 00 10 30"},
      {"switched off at its stop", "01 03 03 99 99 99 41 06 00 10 30",
       {{"Disabled", true}, {"Start", On(2026, 3, 4)}, {"Stop", On(2026, 3, 4)}},
       {{"Stop", On(2026, 3, 5)}}, "99 99 99 00 00 00 41 06 00 10 30"},
      {"switched off with no time", "99 99 99 01 12 31 00 99 99 99 99", {{"Disabled", true}},
       {{"Start Time", At(9, 0)}}, "99 99 99 00 00 00 00 09 00 00 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray record = Hex(c.received);
    Receive(schedules, {record});
    const QVariantMap row = RowsOf(schedules).value(0);
    for (auto it = c.shown.cbegin(); it != c.shown.cend(); ++it)
      EXPECT_EQ(row.value(it.key()).toDouble(), it.value().toDouble()) << it.key().toStdString();
    EXPECT_EQ(SentSchedule(1), HexOf(record));
    EXPECT_EQ(ExportImport().toStdString(), "");
    EXPECT_EQ(SentSchedule(1), HexOf(record)) << "after the export and import";
    Set(schedules, 1, c.change);
    EXPECT_EQ(SentSchedule(1), c.changed);
  }
}

// A field set to what it holds is no change; a switch-off that the schedule writes itself
// (99 99 99 00 00 00) and a window of times lose nothing and keep nothing.
TEST_F(ScheduleEnds, OnlyAChangedValueOrANewReadingEndsWhatTheRowKeeps) {
  Receive(schedules, {Hex("01 03 03 01 12 31 7f 99 99 12 00") + Hex("99 99 99 00 00 00 01 08 00 09 00")});
  Set(schedules, 1, {{"Start Time", At(0, 0)}, {"Disabled", false}, {"Start", On(2001, 3, 3)}});
  EXPECT_EQ(SentSchedule(1), "01 03 03 01 12 31 7f 99 99 12 00");
  const QList<QVariantMap> rows = RowsOf(schedules);
  ASSERT_GE(rows.size(), 2);
  EXPECT_EQ(rows[0].value("Received Ends").toString(), "01 03 03 01 12 31 99 99 12 00 2026-03-04");
  EXPECT_TRUE(rows[1].value("Received Ends").isNull());
  EXPECT_EQ(SentSchedule(2), "99 99 99 00 00 00 01 08 00 09 00");
}

// An export made before the schedules kept their ends has a field fewer: its rows import
// keeping nothing, and go as they show.
TEST_F(ScheduleEnds, AnExportWithoutTheKeptEndsImportsAndGoesAsItShows) {
  Receive(schedules, {Hex("01 03 03 01 12 31 7f 99 99 12 00")});
  PrgExportTable(schedules);
  const QString file = PrgTextTransfer::ExportFile(schedules);
  QByteArray text = TestSupport::ReadFile(file);
  const qsizetype kept = text.indexOf(",01 03 03 01 12 31 99 99 12 00 2026-03-04");
  ASSERT_GT(kept, 0) << text.toStdString();
  text.remove(kept, qsizetype(qstrlen(",01 03 03 01 12 31 99 99 12 00 2026-03-04")));
  TestSupport::WriteFile(file, text);
  prompter.shown.clear();
  ASSERT_TRUE(PrgImportTable(schedules)) << prompter.Texts().value(0).toStdString();
  EXPECT_EQ(SentSchedule(1), "01 03 03 01 12 31 7f 00 00 00 00");
}
