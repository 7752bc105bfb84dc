#pragma once
// Who holds a data folder (see DataFolderHold.h): the text a holder writes into the hold's
// file, and the name of the program that holds the folder's lock or the file's, from what
// the system shows of the locks and the processes and from that text.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace DataFolderHolder {
// A lock's file, as the system names it in its list of locks.
struct LockedFile {
  dev_t device = 0;
  ino_t inode = 0;
};

// This process as the hold's file tells it: its program, user, process, start time and
// computer, one "key=value" line each.
QByteArray OwnText();

// The processes the system shows holding a whole-file lock (flock) on the file, in the
// order it lists them. A process the system cannot show (in another namespace) is left out.
QList<pid_t> Holders(const LockedFile& file);

// The holder named: "tillbridge (user alice, process 1234, started 2026-12-16 11:00:21)",
// "tillbridge on shop2 (...)" where the text names another computer and no process here
// holds the folder, "another program" where nothing is known. holders are the processes
// holding either lock, the first one's lock that of the refusal; text is the hold's file's.
QString Name(const QList<pid_t>& holders, const QByteArray& text);
} // namespace DataFolderHolder
