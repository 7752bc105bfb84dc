/*
 * Saves and loads the grid's attribute store as a registered TAlignGridForm, an object of named
 * properties written through the object streaming layer. Save copies each written property's
 * entries into a form and writes it. Load reads an object back, requires it to be a
 * TAlignGridForm, hands every property to the store, then calls Loaded. Eight properties travel as
 * a binary block of fixed-size records. The rest travel as flat lists of strings and integers,
 * regrouped by the entry size the store gives for the name.
 */
#include "widgets/lists/core/TAlignGridForm.h"

#include "store/streaming/FileErrors.h"
#include "store/streaming/StreamErrors.h"
#include "store/streaming/StreamRegistry.h"
#include "store/streaming/TObjectReader.h"
#include "store/streaming/TObjectStream.h"
#include "store/streaming/TObjectWriter.h"

#include <limits>
#include <utility>

TB_DEFINE_CLASS(TAlignGridForm, TObject)

namespace {
// Registers the form's read and write functions when the program starts, before any stream can ask
// for the class.
[[maybe_unused]] const bool registeredGridForm = [] {
  RegisterStreamable(TAlignGridForm::StaticClass(), {&TAlignGridForm::ReadForm}, {&TAlignGridForm::WriteForm});
  return true;
}();

using GridEntry = TAlignGridStore::Entry;

// The properties kept as counted blocks of bytes; the others are lists.
bool InBytes(const QString& name) {
  static const QStringList names = {"AlignCell", "AlignCol", "FixedAlignCol", "AlignRow",
                                    "FixedAlignRow", "EditCell", "EditCol", "EditRow"};
  return names.contains(name);
}

qint64 Checked(const QVariant& value, qint64 low, qint64 high) {
  bool ok = false;
  const qint64 number = value.toLongLong(&ok);
  // A value that is not a number, or lies outside the range, aborts the write with EWriteError.
  if (!ok || number < low || number > high) throw EWriteError();
  return number;
}

// Per entry: its places (16-bit each), then its one value in a byte.
QByteArray BlockOf(const QList<GridEntry>& entries) {
  QByteArray block;
  for (const GridEntry& entry : entries) {
    // Each value but the last is a place, stored low byte first: column 300, row 2, value 1
    // becomes the bytes 2C 01 02 00 01.
    for (int i = 0; i + 1 < entry.size(); ++i) {
      const auto place = quint16(Checked(entry[i], 0, 0xFFFF));
      block.append(char(place & 0xFF)).append(char(place >> 8));
    }
    block.append(char(quint8(Checked(entry.last(), 0, 0xFF))));
  }
  return block;
}

QList<GridEntry> EntriesOfBlock(const QByteArray& block, int size) {
  // A record is two bytes per place plus one for the value: 5 bytes for an entry of size 3.
  const int record = 2 * (size - 1) + 1;
  // A block whose length is not a whole number of records is refused.
  if (block.size() % record != 0) ReadErrors::InvalidPropertyValue();
  QList<GridEntry> entries;
  for (qsizetype at = 0; at < block.size(); at += record) {
    GridEntry entry;
    for (int i = 0; i + 1 < size; ++i) entry << int(quint8(block[at + 2 * i]) | quint8(block[at + 2 * i + 1]) << 8);
    entry << int(quint8(block[at + record - 1]));
    entries << entry;
  }
  return entries;
}

void WriteListOf(const QList<GridEntry>& entries, TObjectWriter& writer) {
  writer.WriteListBegin();
  for (const GridEntry& entry : entries)
    for (const QVariant& value : entry) {
      // Strings keep their type; every other value is written as a 32-bit integer.
      if (value.typeId() == QMetaType::QString) writer.WriteString(value.toString());
      else writer.WriteInteger(qint32(Checked(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())));
    }
  writer.WriteListEnd();
}

QList<GridEntry> ReadListOf(TObjectReader& reader, int size) {
  reader.ReadListBegin();
  QList<GridEntry> entries;
  GridEntry entry;
  while (!reader.EndOfList()) {
    const TValueType type = reader.NextValue();
    if (type == TValueType::String || type == TValueType::LongString) entry << reader.ReadString();
    else entry << reader.ReadInteger();
    // Values arrive flat, so an entry is closed as soon as it holds size values; std::exchange
    // moves it out and starts an empty one.
    if (entry.size() == size) entries << std::exchange(entry, {});
  }
  reader.ReadListEnd();
  if (!entry.isEmpty()) ReadErrors::InvalidPropertyValue(); // an entry cut short
  return entries;
}
} // namespace

QByteArray TAlignGridForm::Save(const TAlignGridStore& store) {
  TAlignGridForm form;
  for (const QString& name : store.Written()) form.properties_ << Property{name, store.Entries(name)};
  TObjectStream stream;
  stream.WriteObject(&form);
  return stream.Stream().Bytes();
}

void TAlignGridForm::Load(const QByteArray& bytes, TAlignGridStore& store) {
  TObjectStream stream(std::make_unique<TMemoryStream>(bytes));
  const std::unique_ptr<TObject> read = stream.ReadObject();
  const auto* form = dynamic_cast<const TAlignGridForm*>(read.get());
  if (!form) ReadErrors::InvalidStreamFormat();
  for (const Property& property : form->properties_) store.Read(property.first, property.second);
  store.Loaded();
}

void TAlignGridForm::ReadForm(TObject& obj, TObjectReader& reader) {
  auto& form = static_cast<TAlignGridForm&>(obj);
  // Properties are read as name and value pairs until the end of the object's list, the same shape
  // WriteForm writes.
  while (!reader.EndOfList()) {
    const QString name = reader.ReadString();
    const int size = TAlignGridStore::EntrySize(name);
    // A name the store does not know gives size 0 and is refused, since its values could not be
    // grouped into entries.
    if (size == 0) ReadErrors::InvalidPropertyValue();
    form.properties_ << Property{name, InBytes(name) ? EntriesOfBlock(reader.ReadBinary(), size) : ReadListOf(reader, size)};
  }
  reader.ReadListEnd();
}

void TAlignGridForm::WriteForm(const TObject& obj, TObjectWriter& writer) {
  const auto& form = static_cast<const TAlignGridForm&>(obj);
  for (const Property& property : form.properties_) {
    writer.WriteString(property.first);
    if (InBytes(property.first)) writer.WriteBinary(BlockOf(property.second));
    else WriteListOf(property.second, writer);
  }
  writer.WriteListEnd();
}
