#pragma once
// The bytes of received register records that the program would write otherwise. Some of
// the register's fields have more than one byte form for one value (its texts write the
// digits as the codes 00 to 09, its signed BCD takes any sign nibble but D as positive),
// and a send writes the program's own form. A receive notes each record whose bytes the
// program would not write back as they came, under its place in the register (the row's
// register number, or its place in the table's order); a send then writes a field whose
// value is still the one the noted bytes hold as those bytes (EcrLayout::KeepReceivedForms).
// Records the program writes back as they came are not noted, so the note holds no more
// than the register's odd records.
//
// Kept beside the program's table in its data folder, in the file named after the table
// with the extension ".received", so that it survives a restart and goes with the folder.
// A receive replaces the note of the table (or, for a receive that updates rows in place,
// the places it carried); a table made anew drops it.
#include <QByteArray>
#include <QHash>

class tEcrPrg;

class ReceivedBytesNote {
public:
  // The note of the program's table; empty when there is none or it cannot be read.
  static ReceivedBytesNote Read(const tEcrPrg& program);
  // Stores the note for the program's table; an empty note removes the file.
  void Write(const tEcrPrg& program) const;
  static void Drop(const tEcrPrg& program);

  bool IsEmpty() const { return records_.isEmpty(); }
  qsizetype Size() const { return records_.size(); }
  void Clear() { records_.clear(); }
  void Note(qint64 place, const QByteArray& record) { records_.insert(place, record); }
  void Forget(qint64 place) { records_.remove(place); }
  // The record noted at the place, or nullptr.
  const QByteArray* Find(qint64 place) const;

private:
  QHash<qint64, QByteArray> records_;
};
