#pragma once
// A QFile that opens as TOwnFile does: relative to its folder, without following a link at
// its name or blocking, only a regular file with no other name, and written only where it is
// this user's own. For a file the program keeps beside its data that code written for any
// QFile reads and writes (a work file). A name refused leaves the open false, with the
// reason as its error string.
#include <QFile>
#include <QString>

class TOwnFileDevice : public QFile {
public:
  TOwnFileDevice() = default;
  explicit TOwnFileDevice(const QString& path) { SetPath(path); }

  // The file's path; the file is closed first.
  void SetPath(const QString& path);
  QString fileName() const override { return path_; }

  using QFile::open;
  // Read only opens an existing file; writing makes a missing one unless ExistingOnly.
  bool open(OpenMode mode) override;
  void close() override;

private:
  QString path_;
};
