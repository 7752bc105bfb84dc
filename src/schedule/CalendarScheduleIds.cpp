/*
 * Carries schedule renames and deletions into the calendar text files. The folder comes from a
 * function installed once and asked each time a file is to be touched. TRename reads all three
 * files in its constructor and keeps only those the rename changes, with their lines before and
 * after; Write saves them in order while counting them in written_, and Undo restores exactly
 * those files, last first. DropColorSets rewrites colors.txt only when a line goes.
 */
#include "schedule/CalendarScheduleIds.h"

#include "platform/sys/Exception.h"
#include "schedule/CalendarTextFiles.h"

#include <algorithm>

namespace CalendarScheduleIds {
namespace {
// A function-local static, so it exists before any install and starts as an empty function.
std::function<QString()>& InstalledFolder() {
  static std::function<QString()> folder;
  return folder;
}

bool SameId(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The TAB-separated ids with the old one renamed; empty pieces (a trailing TAB) stay.
QString RenameInIds(const QString& ids, const QString& oldId, const QString& newId) {
  QStringList pieces = ids.split(QLatin1Char('\t'));
  // hasNew is taken once from the original pieces; when the new id is already there, every old id
  // is dropped instead of renamed. Example: "a\tb\tB", renaming b to c, gives "a\tc".
  const bool hasNew = std::any_of(pieces.begin(), pieces.end(), [&](const QString& id) { return SameId(id, newId); });
  QStringList renamed;
  for (const QString& piece : std::as_const(pieces)) {
    if (!SameId(piece, oldId)) renamed << piece;
    else if (!hasNew && !renamed.contains(newId)) renamed << newId;
  }
  return renamed.join(QLatin1Char('\t'));
}

QStringList IdsBefore(const QString& line) {
  const qsizetype equals = line.indexOf(QLatin1Char('='));
  // A line without "=" yields no ids, so DropColorSetLines keeps it.
  return equals < 0 ? QStringList() : line.left(equals).split(QLatin1Char('\t'));
}
} // namespace

void InstallFolder(std::function<QString()> folder) { InstalledFolder() = std::move(folder); }

QString Folder() {
  const std::function<QString()>& folder = InstalledFolder();
  return folder ? folder() : QString();
}

QStringList RenameInCalendar(QStringList lines, const QString& oldId, const QString& newId) {
  // Starts at 1 to leave the base-date line alone; lines without "=" stay as they are.
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype equals = lines[i].indexOf(QLatin1Char('='));
    if (equals >= 0) lines[i] = lines[i].left(equals + 1) + RenameInIds(lines[i].mid(equals + 1), oldId, newId);
  }
  return lines;
}

QStringList RenameInSets(QStringList lines, const QString& oldId, const QString& newId) {
  for (QString& line : lines) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // mid(equals) keeps the "=" and all that follows it.
    if (equals >= 0) line = RenameInIds(line.left(equals), oldId, newId) + line.mid(equals);
  }
  return lines;
}

TRename::TRename(const QString& folder, const QString& oldId, const QString& newId, TWriter write)
    : write_(write ? std::move(write) : TWriter(&CalendarFiles::WriteLines)) {
  if (folder.isEmpty()) return;
  for (const char* name : {"calendar.txt", "autosets.txt", "colors.txt"}) {
    TFile file{folder + QLatin1String(name), {}, {}};
    file.before = CalendarFiles::ReadLines(file.path);
    // calendar.txt holds its ids after "=", the other two files before it.
    file.after = qstrcmp(name, "calendar.txt") == 0 ? RenameInCalendar(file.before, oldId, newId)
                                                    : RenameInSets(file.before, oldId, newId);
    // Unchanged files are left out, so Write touches only files that name the old id.
    if (file.after != file.before) files_ << file;
  }
}

void TRename::Write() {
  // written_ carries over between calls: a second Write after a full one writes nothing, and after
  // Undo it writes every file again.
  for (; written_ < files_.size(); ++written_) {
    try {
      write_(files_[written_].path, files_[written_].after);
    } catch (const Exception&) {
      // A failure of Undo is only logged, so the caller still gets the write error that started
      // it.
      try {
        Undo();
      } catch (const Exception& e) {
        qWarning("%s", qUtf8Printable(e.Message()));
      }
      throw;
    }
  }
}

void TRename::Undo() {
  // written_ drops only after a write succeeds, so a failed restore leaves it at the files still
  // changed and a later Undo picks up from there.
  for (; written_ > 0; --written_) write_(files_[written_ - 1].path, files_[written_ - 1].before);
}

QStringList DropColorSetLines(QStringList lines, const QStringList& deletedIds) {
  lines.removeIf([&](const QString& line) {
    const QStringList ids = IdsBefore(line);
    // One matching id drops the whole line, even when it names other schedules too.
    return std::any_of(ids.begin(), ids.end(), [&](const QString& id) { return deletedIds.contains(id, Qt::CaseInsensitive); });
  });
  return lines;
}

void DropColorSets(const QStringList& deletedIds) {
  const QString folder = Folder();
  // Without a folder or ids, the file is not even read.
  if (folder.isEmpty() || deletedIds.isEmpty()) return;
  const QString path = folder + QStringLiteral("colors.txt");
  const QStringList before = CalendarFiles::ReadLines(path);
  const QStringList after = DropColorSetLines(before, deletedIds);
  if (after != before) CalendarFiles::WriteLines(path, after);
}
} // namespace CalendarScheduleIds
