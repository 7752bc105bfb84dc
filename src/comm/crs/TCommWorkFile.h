#pragma once
// The work file of a session slot: the blocks of the transfer in progress, as a block file
// (a 32-bit little-endian block count, then per block a 32-bit length and the bytes).
// A received block is stored as its frame with the doubling removed, from DLE STX to the
// second CRC byte. Each slot has its own file, named after the program, "WORKFILE", the
// slot and ".ECR", and every transfer of the slot makes it anew as this user's own (what
// stood at its name goes, never what a link leads to: another account's file of an earlier
// transfer stops nothing); blocks that are to outlive the transfer are kept under a name of
// their own. The session holds the file from its transfer on, so that no other program
// takes or writes it meanwhile; a slot's file another program holds is left to it, and the
// transfer takes the slot's next name ("...WORKFILE1-2.ECR"). The file is read and written
// as one of the program's own (TOwnFileDevice): a link put at its name meanwhile is neither
// written through nor read.
#include "model/TBlockFileWriter.h"
#include "platform/sys/OwnFile.h"
#include "platform/sys/OwnFileDevice.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <optional>

class TCommWorkFile {
public:
  // The folder of the work files: the "Work" folder of the data folder (beside its "Log";
  // made by a transfer when missing, and not used where another account's link stands at
  // its name: see KeptFolder) until one is set (empty resets).
  static void SetFolder(const QString& folder);
  static QString Folder();
  static QString FileName(int slot);

  void Bind(int slot);
  // Closes the file and makes it anew in the folder as it is set now, held (every transfer
  // starts so, so a folder set after the session began counts). EInOutError, naming the
  // slot's file and why, when none of the slot's names can be made.
  void Rebind();
  QString Path() const { return file_.fileName(); }
  QFile& File() { return file_; }
  qint32 BlkCount() const { return blkCount_; }

  // Creates the file with the count 0 and stores the first block. EInOutError on failure.
  void Create(const QByteArray& block);
  // Stores one more block (at most one block file block long, else ERangeError).
  void Append(const QByteArray& block);
  // Writes the number of blocks stored at the start of the file.
  void WriteBlockCount();
  void Close();
  // Closes the file and takes it away: the one this session made for its last transfer, or
  // what an earlier transfer left at the slot's name, but never a file another program holds.
  void Discard();
  // Closes the file and moves it out of the slot's way, under the slot's name with the time
  // (and a number when that name is taken), so that no later transfer rewrites it. Path()
  // names it until the next transfer. The new path; EInOutError when it cannot be moved.
  QString Keep();

private:
  static void ReadyFolder(const QString& file);

  TOwnFileDevice file_;
  std::unique_ptr<TOwnFile> hold_; // the file made for the transfer, held until the next
  std::optional<TBlockFileWriter> writer_; // while the file is open for a transfer
  int slot_ = 0;
  qint32 blkCount_ = 0;
};
