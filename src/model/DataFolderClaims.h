#pragma once
// Numbered claims of the programs running on one data folder, held in one lock file of the
// folder (TDataFolderLock's, so every user who may write the folder can use it): a claim
// is a lock on the byte at the number's offset, held for this object's open file, so that
// it goes with the object, and with the process however it ends. Another program's claim,
// and another object's of this program, on the same number refuses this one's, also where
// one of them may only read the lock file (another account's).
#include "model/DataFolderLock.h"

#include <QSet>
#include <QString>
#include <QtGlobal>

class TDataFolderClaims {
public:
  enum class TClaim {
    Claimed,       // this object holds it now
    HeldElsewhere, // another program, or another object, holds it
    Unguarded,     // it cannot be claimed (see Problem)
  };

  TDataFolderClaims(const QString& folder, const char* fileName);
  TDataFolderClaims(const TDataFolderClaims&) = delete;
  TDataFolderClaims& operator=(const TDataFolderClaims&) = delete;

  // Whether claims can be made at all: the lock file is open.
  bool Usable() const { return file_.Held(); }
  // Whether the lock file is open to write (not another user's that this user may only read).
  bool Writable() const { return file_.Writable(); }
  // Why the last claim could not be made, or why none can be.
  const QString& Problem() const { return problem_.isEmpty() ? file_.Problem() : problem_; }

  // Without waiting. A number this object holds already is Claimed; a number below 0 is
  // Unguarded.
  TClaim Claim(qint64 number);
  // Nothing for a number it does not hold.
  void Release(qint64 number);
  bool Holds(qint64 number) const { return held_.contains(number); }

private:
  TDataFolderLock file_;
  QSet<qint64> held_;
  QString problem_;
};
