#pragma once
// The receive of one program chain: every table of the chain decodes into a staging
// twin; Commit then replaces the rows of every local table together in one transaction
// of the program database and stamps each program's LastSvd. Nothing changes before
// Commit, so a receive that fails part-way leaves every table as it was.
#include "model/TStagingArea.h"

#include <QList>
#include <QStringList>

class TTable;
class tEcrPrg;

class TProgramReceive {
public:
  // databaseName: the program database.
  explicit TProgramReceive(QString databaseName);

  // The staging twin (empty, open) of the program's table, whose structure is given.
  TTable& Twin(tEcrPrg& program, const TTableDef& structure);
  // A table of the chain came with fewer records than the register holds; the line says
  // which and how many. The first is kept.
  void Missing(const QString& line);
  // Raises ERecordsMissing with the first Missing line, before anything is written.
  void Commit();

  // Notes what the receive says of a value the program's table stored: the first note of
  // each table is kept, the others of that table only counted.
  void Note(const tEcrPrg& program, const QString& note);
  // A line a table that has notes, in the order the tables first noted: its first note,
  // and how many more it had.
  QStringList Notes() const;

private:
  struct TableNotes {
    const tEcrPrg* program;
    QString first;
    int more = 0;
  };

  QString databaseName_;
  TStagingArea stage_;
  QList<tEcrPrg*> programs_;
  QList<TableNotes> notes_;
  QString missing_;
};
