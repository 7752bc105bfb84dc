#pragma once
// The object file "Sched": one key field "SchedId" (a string of up to 32 characters)
// filled from the schedule's ScheduleId, with the primary unique index "SchedId".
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

  // Positions the file on the schedule with that id; false when there is none.
  bool FindId(const QString& id);
  // The id of every record in key order, read from the key column alone.
  QStringList Ids();
};
