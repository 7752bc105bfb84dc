/*
 * Binds scripts to the Scripts object file, keyed and uniquely indexed on the script id.
 * SetKeyFields copies each script's id into the key field. FindId, Ids and Records use that key to
 * find and list the stored scripts.
 */
#include "comm/scripts/tScrptFile.h"

#include "comm/scripts/tScrpt.h"
#include "store/odb/ObjectFileRecords.h"
#include "store/odb/TOdbField.h"

// Not made blank by readers: a file is always opened over a database.
TB_DEFINE_ABSTRACT_CLASS(tScrptFile, TObjectFile)

namespace {
const QString KeyName = QStringLiteral("ScrptId");
} // namespace

tScrptFile::tScrptFile(TObjectDatabase& database)
    : TObjectFile(database, tScrpt::StaticClass(), QStringLiteral("Scripts")) {}

tScrptFile::~tScrptFile() {
  try {
    Close();
  } catch (...) {
  }
}

void tScrptFile::SetKeyFields(const TObject& obj) {
  FieldByName(KeyName).SetAsString(static_cast<const tScrpt&>(obj).ScrptID());
}

// 32 characters and the length byte.
void tScrptFile::DefineFields() { AddField(KeyName, TOdbFieldType::String, 33); }

void tScrptFile::DefineIndexes() {
  AddIndex(KeyName, TOdbIndexOption::Primary | TOdbIndexOption::Unique, {KeyName});
}

bool tScrptFile::FindId(const QString& id) {
  // An empty file skips the index search and reports not found.
  if (IsEmpty()) return false;
  SetIndexName(KeyName);
  // A blank script carries the id as the search key.
  tScrpt key{TBlank{}};
  key.SetScrptID(id);
  SetCurrent(&key);
  return Find();
}

QStringList tScrptFile::Ids() { return ObjectFileKeys(*this, KeyName); }

QList<TStoredRecord> tScrptFile::Records() { return ObjectFileRecords(*this, KeyName); }
