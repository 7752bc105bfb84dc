#pragma once
// A file the program keeps beside its data under a name of its own choosing (a room, the
// record of a session's end, a work file). Such names are easy to guess, and a data folder
// may be shared by several accounts, so the file is opened relative to its folder without
// following a link at its name and without blocking (a FIFO there would hang the program),
// and is used only when it is a regular file of this user with no other name. Whatever else
// stands at the name is neither written through, truncated nor read.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sys/types.h>

class TOwnFile {
public:
  enum class Mode {
    Read,  // an existing file, to read
    Write, // an existing file, to read and write
    Make,  // to read and write, made when missing; what it holds stays until resized
  };
  // A file made gets the permissions the umask leaves of those given.
  TOwnFile(const QString& folder, const QString& name, Mode mode, mode_t permissions = 0666);
  ~TOwnFile();
  TOwnFile(const TOwnFile&) = delete;
  TOwnFile& operator=(const TOwnFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Nothing stood at the name (Read and Write only).
  bool Missing() const { return missing_; }
  // Why the file is not open, or why its last write or resize failed: its path, and what
  // stands there or the system's reason; and the system's error number (EACCES for what is
  // not a file of this program's own).
  const QString& Problem() const { return problem_; }
  int Error() const { return error_; }
  QString Path() const;

  qint64 Size() const;
  bool Resize(qint64 size);
  // Writes at the place; how many of the bytes went in before the disk refused the rest.
  qint64 WriteAt(qint64 place, const char* data, qint64 size);
  // Writes zero bytes from the place on, in pieces, so that a disk that runs out keeps what
  // went in before; how many went in.
  qint64 WriteZeros(qint64 place, qint64 count);
  // Writes at the file's end as it is at each write, as another program appending finds it.
  qint64 Append(const char* data, qint64 size);
  // At most `most` bytes from the place on; fewer at the file's end.
  QByteArray ReadAt(qint64 place, qint64 most) const;
  // Hands the open file over, to be closed by the taker; the object is left closed.
  int Release();
  // Takes the name away where it still names this file.
  void Remove();

  // Makes the file (or empties the one of its own at the name) and writes its room ahead:
  // that many zero bytes, into which later writes go in place, needing no room of the
  // disk's. False when they did not go in whole, and then no file of its is left, and why,
  // where asked.
  static bool MakeRoom(const QString& folder, const QString& name, qint64 bytes, QString* why = nullptr);
  // Whether a file this class would open stands at the name.
  static bool Stands(const QString& folder, const QString& name);
  // Takes the name away whatever stands there, but a folder: a link goes, never what it
  // leads to.
  static void RemoveName(const QString& folder, const QString& name);

private:
  void Check();
  void Failed(int error);
  void NotOwnFile(const QString& why);
  qint64 Written(qint64 place, const char* data, qint64 size);

  int folder_ = -1;
  int fd_ = -1;
  QByteArray name_;
  QString folderPath_;
  QString problem_;
  int error_ = 0;
  bool missing_ = false;
};
