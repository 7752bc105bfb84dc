#pragma once
// The stored schedules: the object file "Sched" (tSchedFile), opened once on first use and
// closed at program end, and the operations that read and change it.
//
// Every operation holds the file's busy flag (TBusyFlag) while it works and clears it when
// it ends, also on an error. Nothing lets events run while the flag is held; a caller that
// still finds it set (a timer that fires inside a modal box opened further down) gets
// EFileBusy at once and tries again later, instead of waiting for something below it on
// the stack.
#include "platform/sys/TBusyFlag.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class tSchedFile;
class tSchedule;

// The schedule file could not be opened (the object database could not be; the user has
// been told): there is no list of the stored schedules to go by.
TB_EXCEPTION_FIXED(ESchedFileUnavailable, Exception, "The stored schedules cannot be read")

// Opens the file when it is not open yet; the table is made when the engine cannot open
// it. nullptr when the object database could not be opened (the user has been told).
tSchedFile* OpenSchedFile();
// At program end (and between tests): closes and frees the file and gives up its use of
// the object database.
void CloseSchedFile();
bool SchedFileBusy();

// What the listing needs to know of the rest of the system: the ids of the stored machines
// and of the stored scripts, each asked once a listing. The default reads the key columns
// of the machine file and of the script file, so a machine or script whose record cannot
// be read still counts as stored. A file found busy passes on its EFileBusy.
struct TSchedLookups {
  std::function<QStringList()> machineIds;
  std::function<QStringList()> scriptIds;
  static TSchedLookups Stored();
};

// The ids of every stored schedule in key order, repairing on the way: an event whose
// machine or script is no longer stored (its id no longer listed) is removed, the others
// keeping their order, and the schedule stored again; a schedule left without events is
// deleted and not listed. What the repair removed is kept for TakeScheduleRepairs.
// A record that cannot be read is listed all the same and left as it is; its id also goes
// to damaged, when given. ESchedFileUnavailable when the file cannot be opened: an empty
// list would pass for one that holds no schedule, and whatever is pruned by it would lose
// every schedule's id.
QStringList LoadScheduleList(const TSchedLookups& lookups = TSchedLookups::Stored(), QStringList* damaged = nullptr);
// What the listings' repairs removed since the last call, one line a schedule, in the
// order they were done; cleared by the call.
QStringList TakeScheduleRepairs();
// The id of every stored schedule in key order, read from the key column alone: nothing is
// read or repaired.
QStringList StoredScheduleIds();
// Every stored schedule that can be read, in key order, read in one pass: nothing is
// repaired, and a record that cannot be read is left out.
std::vector<std::unique_ptr<tSchedule>> ReadStoredSchedules();
// A copy of the stored schedule with that id (the caller owns it), or nullptr: none is
// stored, or its record cannot be read (readError, when given, then gets why).
std::unique_ptr<tSchedule> LoadSchedule(const QString& id, QString* readError = nullptr);
// Stores the schedule as a new record; a key violation (the id is in use) passes on as
// the engine's error.
void InsertSchedule(const tSchedule& schedule);
// Writes the schedule over the stored record with the id oldId (renaming it when the
// schedule's own id differs, which the plan remembers: SchedulePlan.h), also over one that
// could not be read. False, and nothing
// written, when no record has that id.
bool UpdateSchedule(const QString& oldId, const tSchedule& schedule);
// Deletes the stored schedule with that id, also one that cannot be read; false when
// there is none.
bool DeleteSchedule(const QString& id);
// "Schedule List": mode 0 returns the schedule chosen to run (a copy with its RunMode and
// RunOffset; the caller owns it) or nullptr; mode 1 is for maintenance and returns nullptr.
std::unique_ptr<tSchedule> SelectSchedule(int mode);
