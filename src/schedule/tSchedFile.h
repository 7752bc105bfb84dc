#pragma once
// The object file "Sched": one key field "SchedId" (a string of up to 32 characters)
// filled from the schedule's ScheduleId, with the primary unique index "SchedId".
#include "store/odb/ObjectFileRecords.h"
#include "store/odb/TObjectFile.h"

class tSchedFile : public TObjectFile {
  TB_OBJECT(tSchedFile)
public:
  explicit tSchedFile(TObjectDatabase& database);
  // Closes the file while this class's hooks still exist.
  ~tSchedFile() override;

  void SetKeyFields(const TObject& obj) override;
  void GetKeyFields(TObject& obj) override;
  void DefineFields() override;
  void DefineIndexes() override;

  // Positions the file on the schedule with that id and reads it; false when there is
  // none. A record that cannot be read raises the stream's error.
  bool FindId(const QString& id);
  // Positions the file on the record with that id without reading it (for a rewrite or a
  // deletion, which need not read what they replace); false when there is none.
  bool LocateId(const QString& id);
  // The id of every record in key order, read from the key column alone, so a record
  // whose object cannot be read is still named.
  QStringList Ids();
  // Every record's id and stored bytes in key order, in one read (ObjectOf rebuilds each).
  QList<TStoredRecord> Records();

private:
  // Makes a schedule holding only the id the current object; false for an empty file.
  bool KeyOf(const QString& id);
};
