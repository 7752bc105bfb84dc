#pragma once
// The file of a data folder's hold (see DataFolderHold.h): opened beside the folder's own
// lock without following a link at its name and without waiting on what stands there. Every
// user who may write the folder may use it, whoever made it: it gets the permissions and
// group that go with the folder's (SharedMode), and the folder's owner where root makes it.
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

struct DataFolderHoldFile {
  // Opens the file in the folder (an open descriptor; folderPath names it in the texts), made
  // where missing, in place of a link at the name.
  static DataFolderHoldFile Open(int folder, const struct stat& folderStat, const QString& folderPath);
  // The text of the regular file at the name (a few kilobytes at most); empty where there is
  // none or it cannot be read.
  static QByteArray Read(int folder);
  // What stands at the name, unfollowed; false where nothing does.
  static bool StatAt(int folder, struct stat& found);

  // Replaces what the file holds, where it is a regular file open for writing.
  void Write(const QByteArray& text) const;
  void Close();

  int fd = -1;
  bool writable = false;
  // Why nothing at the name serves as the file: the path and what stands there or the
  // system's reason.
  QString problem;
};
