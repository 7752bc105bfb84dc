#pragma once
// The stored scripts: the object file "Scripts" (tScrptFile), opened once on first use and
// closed at program end, and the operations that read and change it. Each takes the
// file's busy flag (TScrptFileLock, a TBusyFlag) and clears it when it ends, also on an
// error, and lets no events run while it holds it; a request that still finds it set (one
// that came in through a modal box opened further down) gets EFileBusy at once instead of
// moving the file's cursor under the holder.
#include "platform/sys/TBusyFlag.h"

#include <QString>
#include <QStringList>
#include <memory>

class tEcr;
class tMachine;
class tScrpt;
class tScrptFile;

// The machine the script windows work for: the actions of a script read from then on
// attach to it.
QString ScrptMachineId();
void SetScrptMachineId(const QString& machineId);

// Opens the file when it is not open yet; the table is made when the engine cannot open
// it. nullptr when the object database could not be opened (the user has been told).
tScrptFile* OpenScrptFile();
// At program end (and between tests): closes and frees the file, gives up its use of the
// object database and clears ScrptMachineId.
void CloseScrptFile();

// Appends the id of every stored script made for exactly the driver's class (of every
// stored script without a driver), with "Loading Scripts..." on the screen. Stored scripts
// made for the bare base class tEcr are deleted on the way. Events run between scripts,
// never while the file's flag is held, so what they start may use the file.
void ListScrpts(QStringList& list, const tEcr* driver);
// The id of every stored script in key order, whatever its driver, read without reading
// the scripts: one whose record cannot be read is named as well.
QStringList StoredScrptIds();
// A copy of the stored script with that id (the caller owns it), or nullptr: none is
// stored, or it cannot be read (readError, when given, then gets why).
std::unique_ptr<tScrpt> LoadScrpt(const QString& id, QString* readError = nullptr);
// Stores the script as a new record; a key violation (the id is in use) passes on as the
// engine's error.
void InsertScrpt(const tScrpt& script);
// Writes the script over the stored record with the id oldId (the script's own id may
// differ: the record is then renamed). False when no record has that id.
bool UpdateScrpt(const QString& oldId, const tScrpt& script);
// Deletes the stored script with that id; false when there is none.
bool DeleteScrpt(const QString& id);

// "Script List" for the machine and the driver: the script the user selects (a copy the
// caller owns), or nullptr; with maintenance only set nothing can be selected.
std::unique_ptr<tScrpt> SelectScrpt(const tMachine* machine, const tEcr* driver, bool maintenanceOnly);

bool ScrptFileBusy();

// Takes the busy flag (EFileBusy when it is set); clears it when it goes away.
class TScrptFileLock {
public:
  TScrptFileLock();
  ~TScrptFileLock();
  TScrptFileLock(const TScrptFileLock&) = delete;
  TScrptFileLock& operator=(const TScrptFileLock&) = delete;

private:
  TBusyFlagLock lock_;
};
