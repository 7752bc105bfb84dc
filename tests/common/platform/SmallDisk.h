#pragma once
// A small file system of the test's own (tmpfs, in memory), mounted for the scope over a
// new temporary folder: a disk the test can fill for real, so that a write meets the
// system's own "no room left" rather than a stand-in for it.
//
// Mounting needs the right to: root with CAP_SYS_ADMIN has it. Where the test has not,
// RunWhereADiskMounts runs the test case again in a child process with a user and mount
// namespace of its own (unshare), where it may mount; the child's verdict is the case's.
// Where that cannot be had either, the case is skipped with the reason.
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

class SmallDisk {
public:
  explicit SmallDisk(qint64 bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  // Why the disk could not be mounted.
  const QString& Why() const { return why_; }
  QString Path() const { return folder_.path(); }
  // Fills the disk until it has no room left (a file of its own takes it); Free gives that
  // room back.
  void Fill();
  void Free();

private:
  QTemporaryDir folder_;
  bool mounted_ = false;
  QString why_;
};

// For a case whose disk could not be mounted (why): runs the case in a namespace of its own,
// or skips it. Return from the case after it.
void RunWhereADiskMounts(const QString& why);
