/*
 * Turns a key command table, or all of a processor's tables, into object-stream bytes and back
 * through a TWdgCommandForm. Save fills that form with one of its two properties and writes it
 * with the WriteForm registered for the class. Load reads a whole form through ReadForm, checks
 * that the form holds the property meant for its target, and only then changes the table or
 * processor. Within a table, reader and writer keep the same field order: name, Boolean, pairs.
 */
#include "widgets/core/TWdgCommandForm.h"

#include "store/streaming/StreamErrors.h"
#include "store/streaming/StreamRegistry.h"
#include "store/streaming/TObjectReader.h"
#include "store/streaming/TObjectStream.h"
#include "store/streaming/TObjectWriter.h"
#include "widgets/core/TWdgCommandProcessor.h"

TB_DEFINE_CLASS(TWdgCommandForm, TObject)

namespace {
// Registration runs once, when this file's statics are initialised, before any form is read or
// written.
[[maybe_unused]] const bool registeredCommandForm = [] {
  RegisterStreamable(TWdgCommandForm::StaticClass(), {&TWdgCommandForm::ReadForm}, {&TWdgCommandForm::WriteForm});
  return true;
}();

const QString kCommandList = QStringLiteral("CommandList");
const QString kTableList = QStringLiteral("TableList");

void WriteCommandTable(const TWdgStoredCommandTable& table, TObjectWriter& writer) {
  writer.WriteString(table.name);
  writer.WriteBoolean(table.active);
  writer.WriteListBegin();
  for (const auto& [keys, command] : table.pairs) {
    // Keys are written as signed and read back as unsigned 32-bit, so every bit of the four key
    // bytes survives.
    writer.WriteInteger(qint32(keys));
    writer.WriteInteger(command);
  }
  writer.WriteListEnd();
}

TWdgStoredCommandTable ReadCommandTable(TObjectReader& reader) {
  TWdgStoredCommandTable table;
  table.name = reader.ReadString();
  table.active = reader.ReadBoolean();
  reader.ReadListBegin();
  while (!reader.EndOfList()) {
    const auto keys = quint32(reader.ReadInteger());
    const qint32 command = reader.ReadInteger();
    // A command outside 0..0xFFFF is raised as a read error rather than truncated to 16 bits.
    if (command < 0 || command > 0xFFFF) ReadErrors::InvalidPropertyValue();
    table.pairs.emplace_back(keys, quint16(command));
  }
  reader.ReadListEnd();
  return table;
}

// The table the stored one makes, made apart from the one it replaces.
TWdgCommandTable Made(const TWdgStoredCommandTable& stored) {
  TWdgCommandTable table;
  table.LoadStored(stored);
  return table;
}
} // namespace

QByteArray TWdgCommandForm::Bytes() const {
  TObjectStream stream;
  stream.WriteObject(this);
  return stream.Stream().Bytes();
}

std::unique_ptr<TWdgCommandForm> TWdgCommandForm::Read(const QByteArray& bytes) {
  TObjectStream stream(std::make_unique<TMemoryStream>(bytes));
  std::unique_ptr<TObject> read = stream.ReadObject();
  // A stream holding any other class is refused as a format error.
  if (!dynamic_cast<TWdgCommandForm*>(read.get())) ReadErrors::InvalidStreamFormat();
  return std::unique_ptr<TWdgCommandForm>(static_cast<TWdgCommandForm*>(read.release()));
}

QByteArray TWdgCommandForm::Save(const TWdgCommandTable& table) {
  TWdgCommandForm form;
  // An empty table writes no property, and loading such a form leaves the target table unchanged
  // rather than emptying it.
  if (table.EntryCount() > 0) form.commandList_ = table.Stored();
  return form.Bytes();
}

void TWdgCommandForm::Load(const QByteArray& bytes, TWdgCommandTable& table) {
  const std::unique_ptr<TWdgCommandForm> form = Read(bytes);
  // A form for the other target is refused before the table is touched.
  if (form->tableList_) ReadErrors::InvalidPropertyValue(); // a processor's form
  if (form->commandList_) table = Made(*form->commandList_);
}

QByteArray TWdgCommandForm::Save(const TWdgCommandProcessor& processor) {
  TWdgCommandForm form;
  if (processor.TableCount() > 0) form.tableList_ = processor.StoredTables();
  return form.Bytes();
}

void TWdgCommandForm::Load(const QByteArray& bytes, TWdgCommandProcessor& processor) {
  const std::unique_ptr<TWdgCommandForm> form = Read(bytes);
  if (form->commandList_) ReadErrors::InvalidPropertyValue(); // a table's form
  if (form->tableList_) processor.LoadStoredTables(*form->tableList_);
}

void TWdgCommandForm::ReadForm(TObject& obj, TObjectReader& reader) {
  auto& form = static_cast<TWdgCommandForm&>(obj);
  while (!reader.EndOfList()) {
    const QString name = reader.ReadString();
    // A property name repeated, or one not known, is a read error; the two properties may come in
    // either order.
    if (name == kCommandList && !form.commandList_) {
      form.commandList_ = ReadCommandTable(reader);
    } else if (name == kTableList && !form.tableList_) {
      std::vector<TWdgStoredCommandTable> tables;
      reader.ReadListBegin();
      while (!reader.EndOfList()) tables.push_back(ReadCommandTable(reader));
      reader.ReadListEnd();
      form.tableList_ = std::move(tables);
    } else {
      ReadErrors::InvalidPropertyValue();
    }
  }
  // The end-of-list marker after the last property is consumed here.
  reader.ReadListEnd();
}

void TWdgCommandForm::WriteForm(const TObject& obj, TObjectWriter& writer) {
  const auto& form = static_cast<const TWdgCommandForm&>(obj);
  if (form.commandList_) {
    writer.WriteString(kCommandList);
    WriteCommandTable(*form.commandList_, writer);
  }
  if (form.tableList_) {
    writer.WriteString(kTableList);
    writer.WriteListBegin();
    for (const TWdgStoredCommandTable& table : *form.tableList_) WriteCommandTable(table, writer);
    writer.WriteListEnd();
  }
  writer.WriteListEnd();
}
