/*
 * Saves a table's cell, row and column lists as one object in the object stream and loads them
 * back. Save fills a temporary form with the three lists and writes it. Load reads an object,
 * checks that it is this class and gives each list to the table by name. ReadForm and WriteForm
 * are registered with the stream at static initialisation and handle the body: name and list pairs
 * ended by an end-of-list marker.
 */
#include "widgets/table/TWdgTableForm.h"

#include "store/streaming/StreamErrors.h"
#include "store/streaming/StreamRegistry.h"
#include "store/streaming/TObjectReader.h"
#include "store/streaming/TObjectStream.h"
#include "store/streaming/TObjectWriter.h"
#include "widgets/table/TWdgTable.h"

TB_DEFINE_CLASS(TWdgTableForm, TObject)

namespace {
// Runs the registration once during static initialisation; the flag exists only so the lambda
// runs.
[[maybe_unused]] const bool registeredTableForm = [] {
  RegisterStreamable(TWdgTableForm::StaticClass(), {&TWdgTableForm::ReadForm}, {&TWdgTableForm::WriteForm});
  return true;
}();

const QString kCellData = QStringLiteral("CellData");
const QString kRowData = QStringLiteral("RowData");
const QString kColData = QStringLiteral("ColData");

void WriteStoredList(const TWdgStoredList& list, TObjectWriter& writer) {
  writer.WriteListBegin();
  for (const TWdgStoredValue& value : list) {
    // Each value is an int32_t, a bool or a QString; anything else is written as a string.
    if (const auto* number = std::get_if<int32_t>(&value)) writer.WriteInteger(*number);
    else if (const auto* flag = std::get_if<bool>(&value)) writer.WriteBoolean(*flag);
    else writer.WriteString(std::get<QString>(value));
  }
  writer.WriteListEnd();
}

TWdgStoredList ReadStoredList(TObjectReader& reader) {
  TWdgStoredList list;
  reader.ReadListBegin();
  while (!reader.EndOfList()) {
    // NextValue only looks at the type. All three integer widths are read as one integer, both
    // Boolean tags as a bool, and any other tag raises a read error.
    switch (reader.NextValue()) {
    case TValueType::Int8:
    case TValueType::Int16:
    case TValueType::Int32: list.emplace_back(reader.ReadInteger()); break;
    case TValueType::False:
    case TValueType::True: list.emplace_back(reader.ReadBoolean()); break;
    case TValueType::String:
    case TValueType::LongString: list.emplace_back(reader.ReadString()); break;
    default: ReadErrors::InvalidPropertyValue();
    }
  }
  reader.ReadListEnd();
  return list;
}
} // namespace

QByteArray TWdgTableForm::Save(TWdgTable& table) {
  TWdgTableForm form;
  // Every save writes all three properties, in the order cell, row, column.
  form.properties_ = {{kCellData, table.CellData()}, {kRowData, table.RowData()}, {kColData, table.ColData()}};
  TObjectStream stream;
  stream.WriteObject(&form);
  return stream.Stream().Bytes();
}

void TWdgTableForm::Load(const QByteArray& bytes, TWdgTable& table) {
  TObjectStream stream(std::make_unique<TMemoryStream>(bytes));
  const std::unique_ptr<TObject> read = stream.ReadObject();
  const auto* form = dynamic_cast<const TWdgTableForm*>(read.get());
  if (!form) ReadErrors::InvalidStreamFormat();
  // A list absent from the stream leaves its slot nullptr.
  const TWdgStoredList* lists[3] = {};
  for (const Property& property : form->properties_) {
    // Any name other than CellData or RowData goes to slot 2. ReadForm admits only the three known
    // names.
    const int at = property.first == kCellData ? 0 : property.first == kRowData ? 1 : 2;
    lists[at] = &property.second;
  }
  table.SetStoredData(lists[0], lists[1], lists[2]);
}

void TWdgTableForm::ReadForm(TObject& obj, TObjectReader& reader) {
  auto& form = static_cast<TWdgTableForm&>(obj);
  while (!reader.EndOfList()) {
    const QString name = reader.ReadString();
    const bool known = name == kCellData || name == kRowData || name == kColData;
    for (const Property& property : form.properties_)
      if (property.first == name) ReadErrors::InvalidPropertyValue(); // read twice
    if (!known) ReadErrors::InvalidPropertyValue();
    form.properties_ << Property{name, ReadStoredList(reader)};
  }
  reader.ReadListEnd();
}

void TWdgTableForm::WriteForm(const TObject& obj, TObjectWriter& writer) {
  const auto& form = static_cast<const TWdgTableForm&>(obj);
  for (const Property& property : form.properties_) {
    writer.WriteString(property.first);
    WriteStoredList(property.second, writer);
  }
  // Ends the property list, which stops ReadForm's EndOfList loop.
  writer.WriteListEnd();
}
