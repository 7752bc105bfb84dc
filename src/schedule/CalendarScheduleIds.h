#pragma once
// The schedule ids the calendar files name, kept in step with the stored schedules: a
// schedule renamed takes its new id into calendar.txt, autosets.txt and colors.txt, and a
// schedule deleted because a deleted machine or script took its last event takes its
// colour sets out of colors.txt with it. The files are those of the folder the program
// installs; without one (a harness without a data folder) no file is touched.
#include <QString>
#include <QStringList>
#include <functional>

namespace CalendarScheduleIds {
// The folder of the calendar files, ending in a separator, asked when a file is to be
// changed (an empty function: none).
void InstallFolder(std::function<QString()> folder);
QString Folder();

// A rename of a schedule carried into the three files: every id equal to the old one,
// letter case aside (the days of calendar.txt after its date line, the ids before the "="
// of a set or colour line), becomes the new one; a line that names the new id already
// keeps it once. Lines that cannot be read as days or sets are renamed as well, and every
// line keeps its place.
class TRename {
public:
  // Writes a file's lines (CalendarFiles::WriteLines, unless a test puts another in).
  using TWriter = std::function<void(const QString& path, const QStringList& lines)>;
  // Reads the files of the folder; EInOutError when one that exists cannot be read. An
  // empty folder: nothing to carry.
  TRename(const QString& folder, const QString& oldId, const QString& newId, TWriter write = {});
  // Writes the files that name the old id. EInOutError when one cannot be written: the
  // files written before it are written back as they were.
  void Write();
  // Writes the files Write changed back as they were (the record kept its old id after
  // all). EInOutError when one cannot be written.
  void Undo();

private:
  struct TFile {
    QString path;
    QStringList before;
    QStringList after;
  };
  QList<TFile> files_;
  qsizetype written_ = 0;
  TWriter write_;
};

// The lines with the rename: in calendar lines the ids after "=" from line 2 on, in set
// and colour lines the ids before "=".
QStringList RenameInCalendar(QStringList lines, const QString& oldId, const QString& newId);
QStringList RenameInSets(QStringList lines, const QString& oldId, const QString& newId);

// Drops from colors.txt of the installed folder every colour set that names one of the
// ids (letter case aside). EInOutError when the file cannot be read or written.
void DropColorSets(const QStringList& deletedIds);
QStringList DropColorSetLines(QStringList lines, const QStringList& deletedIds);
} // namespace CalendarScheduleIds
