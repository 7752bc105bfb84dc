#pragma once
// The stored form of an aligned grid: the properties its store writes (TAlignGridStore), in
// the bytes of the object stream. After the signature, the class name and the version come
// the properties, each as its name (a string) and its value, and an end-of-list byte after
// the last. The value of
//   AlignCell, EditCell            a counted block of bytes: per entry the column and the
//                                  row (16-bit, little-endian) and one byte (the alignment
//                                  ordinal, the permission 0 or 1)
//   AlignCol ... EditRow           the same with the one column or row
//   every other property           a list of its entries' values one after the other, the
//                                  integers and strings in the stream's typed forms
// A grid read from such bytes writes back the same bytes; a place beyond 65535 or a value
// beyond a byte cannot be written (EWriteError).
#include "platform/sys/TObject.h"
#include "widgets/lists/core/TAlignGridStore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

class TObjectReader;
class TObjectWriter;

class TAlignGridForm : public TObject {
  TB_OBJECT(TAlignGridForm)
public:
  using Property = std::pair<QString, QList<TAlignGridStore::Entry>>;

  TAlignGridForm() = default;
  explicit TAlignGridForm(TBlank blank) : TObject(blank) {}

  // The bytes of what the grid's store writes now.
  static QByteArray Save(const TAlignGridStore& store);
  // Reads every stored property into the grid's store, then ends the load (Loaded). A
  // stream of another form raises EReadError; the grid then keeps what it had.
  static void Load(const QByteArray& bytes, TAlignGridStore& store);

  static void ReadForm(TObject& obj, TObjectReader& reader);
  static void WriteForm(const TObject& obj, TObjectWriter& writer);

private:
  QList<Property> properties_;
};
