#pragma once
// The stored schedules: the object file "Sched" (tSchedFile), opened once on first use and
// closed at program end, and the operations that read and change it.
//
// Every operation holds the file's busy flag while it works and clears it when it ends,
// also on an error. Nothing pumps events while the flag is held, so on the one GUI thread
// no one can find it set and wait for it; a caller that still finds it set (a timer that
// fires inside a modal loop opened further down) gets ESchedFileBusy at once and tries
// again later, instead of waiting for something below it on the stack.
#include "platform/sys/Exception.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class tSchedFile;
class tSchedule;

TB_EXCEPTION_FIXED(ESchedFileBusy, Exception, "The schedule file is busy")

// Opens the file when it is not open yet; the table is made when the engine cannot open
// it. nullptr when the object database could not be opened (the user has been told).
tSchedFile* OpenSchedFile();
// At program end (and between tests): closes and frees the file and gives up its use of
// the object database.
void CloseSchedFile();
bool SchedFileBusy();

// What the listing needs to know of the rest of the system: whether a machine is stored,
// and whether a script is. The default looks in the machine list and the script file.
struct TSchedLookups {
  std::function<bool(const QString& machineId)> machineExists;
  std::function<bool(const QString& scriptId)> scriptExists;
  static TSchedLookups Stored();
};

// The ids of every stored schedule in key order, repairing on the way: an event whose
// machine or script is no longer stored is removed (the others keep their order) and the
// schedule stored again; a schedule left without events is deleted and not listed.
QStringList LoadScheduleList(const TSchedLookups& lookups = TSchedLookups::Stored());
// A copy of the stored schedule with that id (the caller owns it), or nullptr.
std::unique_ptr<tSchedule> LoadSchedule(const QString& id);
// Stores the schedule as a new record; a key violation (the id is in use) passes on as
// the engine's error.
void InsertSchedule(const tSchedule& schedule);
// Writes the schedule over the stored record with the id oldId (renaming it when the
// schedule's own id differs). False, and nothing written, when no record has that id.
bool UpdateSchedule(const QString& oldId, const tSchedule& schedule);
// Deletes the stored schedule with that id; false when there is none.
bool DeleteSchedule(const QString& id);
// "Schedule List": mode 0 returns the schedule chosen to run (a copy with its RunMode and
// RunOffset; the caller owns it) or nullptr; mode 1 is for maintenance and returns nullptr.
std::unique_ptr<tSchedule> SelectSchedule(int mode);
