/*
 * Gathers one program chain's receive. Twin records each program whose table is staged, once each,
 * and hands out that table's staging twin. Missing and Note collect what the decoding reported.
 * Commit stops at the first Missing line; otherwise it replaces every staged table in the program
 * database, then stamps and marks each program.
 */
#include "model/TProgramReceive.h"

#include "model/EcrErrors.h"
#include "model/OwnRowsNote.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TSession.h"

TProgramReceive::TProgramReceive(QString databaseName) : databaseName_(std::move(databaseName)) {}

TTable& TProgramReceive::Twin(tEcrPrg& program, const TTableDef& structure) {
  if (!programs_.contains(&program)) programs_.append(&program);
  return stage_.Twin(structure);
}

void TProgramReceive::Missing(const QString& line) {
  if (missing_.isEmpty()) missing_ = line;
}

void TProgramReceive::Commit() {
  if (!missing_.isEmpty()) throw ERecordsMissing(missing_);
  stage_.MoveInto(TSession::Default().Database(databaseName_), [this](TStagingArea::Mover& mover) {
    for (const QString& table : stage_.TwinNames()) mover.Replace(table);
  });
  // One timestamp serves every program of the chain, and it is taken only after the move returned,
  // so a failed move stamps no program.
  const TDateTime now = TDateTime::Now();
  for (tEcrPrg* program : programs_) {
    program->SetLastSvd(now);
    OwnRowsNote::Mark(*program);
  }
}

void TProgramReceive::Note(const tEcrPrg& program, const QString& note) {
  // Notes are grouped by program pointer, so each program's table is one entry.
  for (TableNotes& notes : notes_)
    if (notes.program == &program) {
      ++notes.more;
      return;
    }
  notes_.append({&program, note});
}

QStringList TProgramReceive::Notes() const {
  QStringList lines;
  for (const TableNotes& notes : notes_) {
    // A first note with 2 more gives "<note>; 2 more fields of the table came so too"; with 1 more
    // it reads "field", without the s.
    if (notes.more == 0) lines << notes.first;
    else
      lines << QStringLiteral("%1; %2 more field%3 of the table came so too")
                   .arg(notes.first)
                   .arg(notes.more)
                   .arg(notes.more == 1 ? QString() : QStringLiteral("s"));
  }
  return lines;
}
