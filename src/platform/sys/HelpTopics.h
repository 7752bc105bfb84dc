#pragma once
// The topic keywords and context numbers that the windows ask the user guide for. The guide
// names them in its pages; a test checks that each one has its page.
#include <QList>
#include <QString>
#include <QStringList>

namespace HelpTopics {
inline constexpr char Contents[] = "Contents";
inline constexpr char Machines[] = "Setup__Machines";
inline constexpr char Scripts[] = "Communicate__Script";
inline constexpr char Schedules[] = "Communicate__Schedule";
inline constexpr char Calendar[] = "setup__calendar_index";
inline constexpr char ColorBrowser[] = "setup__cal_func_show_browser";
inline constexpr char AutoSchedule[] = "setup__cal_func_auto_sched_set";
// "Machine Maintenance" asks by number.
inline constexpr int MachineMaintenance = 48;

// Every keyword asked for; the program-table windows ask with an empty one (the contents).
inline QStringList Asked() {
  return {QString(),
          QLatin1String(Contents),
          QLatin1String(Machines),
          QLatin1String(Scripts),
          QLatin1String(Schedules),
          QLatin1String(Calendar),
          QLatin1String(ColorBrowser),
          QLatin1String(AutoSchedule)};
}
inline QList<int> AskedContexts() { return {MachineMaintenance}; }
} // namespace HelpTopics
