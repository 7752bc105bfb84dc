#pragma once
// Where the serial library writes its diagnostic files (the trace and the dispatch log), and
// how: a relative name lies in the working folder unless a folder is set for it.
#include <QByteArray>
#include <QString>

// The folder relative names resolve against; empty restores the working folder. No name
// stays none.
void SetSclFileFolder(const QString& folder);
QString SclFilePath(const QString& name);
// Writes bytes to the file of that name, appending when asked and the file exists, else
// replacing it. A file there that this user may not write (another account's, or a link, a
// FIFO, a folder) is left as it is, and the bytes go to this user's own file beside it, the
// user's name before the extension. No name keeps no file (a port whose folder may not be
// used). 0, or minus the system's I/O error number.
int WriteSclFile(const QString& name, bool append, const QByteArray& bytes);
// One byte as the trace and the log show it: itself from 0x20 (0x21 in hex mode) to 0x7E,
// otherwise "[hh]" in hex mode or "[ddd]" in decimal.
const QByteArray& SclByteText(unsigned char byte, bool hex);
