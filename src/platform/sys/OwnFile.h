#pragma once
// A file the program keeps beside its data under a name of its own choosing (a room, the
// record of a session's end, a work file, a port's log). Such names are easy to guess, and a
// data folder may be shared by several accounts of the shop, so the file is opened relative
// to its folder without following a link at its name and without blocking (a FIFO there
// would hang the program), and is used only when it is a regular file with no other name.
// What another account left at a name stops nothing: a file made anew takes the name away
// (a link goes, never what it leads to) and is made again as this user's own, and a file
// written for all (a log) is written when this user may. A program holds the files it makes
// anew or writes in place (an exclusive lock on the open file) while it uses them, and never
// takes away, writes or truncates a file another program holds.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <sys/types.h>

class TOwnFile {
public:
  enum class Mode {
    Read,   // an existing file, to read, whoever's
    Write,  // an existing file of this user's, to read and write in place; held
    Make,   // to read and write, made when missing, this user's; what it holds stays until resized
    Shared, // to write, made when missing; an existing one, whoever's, that this user may write
    Fresh,  // made anew as this user's own, to read and write; held
  };
  // A file made gets the permissions the umask leaves of those given, and one of this
  // user's opened to write gets those its folder asks for as well (SharedMode).
  TOwnFile(const QString& folder, const QString& name, Mode mode, mode_t permissions = 0666);
  ~TOwnFile();
  TOwnFile(const TOwnFile&) = delete;
  TOwnFile& operator=(const TOwnFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Nothing stood at the name (Read and Write only).
  bool Missing() const { return missing_; }
  // The open file is this user's.
  bool Own() const { return own_; }
  // Why the file is not open, or why its last write or resize failed: its path, and what
  // stands there or the system's reason; and the system's error number (EACCES for what is
  // not a file the mode takes, EBUSY for a file another program holds).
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
  // Whether the name still names this open file.
  bool Named() const;

  // Makes the file anew (Fresh) and writes its room ahead: that many zero bytes, into which
  // later writes go in place, needing no room of the disk's. The file, held; none when the
  // room did not go in whole (then no file of its is left) or the name could not be taken,
  // and why, where asked.
  static std::unique_ptr<TOwnFile> MakeRoom(const QString& folder, const QString& name, qint64 bytes, QString* why = nullptr);
  // Whether a regular file with no other name stands at the name, whoever's, that no other
  // program holds.
  static bool Stands(const QString& folder, const QString& name);
  // Takes the name away whatever stands there, but a folder or a file another program holds
  // (or one this user cannot open to see): a link goes, never what it leads to.
  static void RemoveName(const QString& folder, const QString& name);

private:
  void Open(Mode mode, mode_t permissions);
  void OpenFresh(mode_t permissions);
  bool TakeNameAway();
  bool Hold();
  void Check(Mode mode);
  void Failed(int error);
  void Refused(int error, const QString& why);
  qint64 Written(qint64 place, const char* data, qint64 size);

  int folder_ = -1;
  int fd_ = -1;
  QByteArray name_;
  QString folderPath_;
  QString problem_;
  int error_ = 0;
  bool missing_ = false;
  bool own_ = false;
};
