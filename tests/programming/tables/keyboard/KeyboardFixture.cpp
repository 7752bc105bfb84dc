/*
 * Gives each keyboard test a driver built from a ROM class name, and reaches the driver's programs
 * by class, throwing when the driver has none. A change to a key opens the keyboard table, edits
 * the row found by level and key, posts it and closes the table again. The test PLU and look-up
 * rows are stored with the descriptor left out wherever it is given as null.
 */
#include "KeyboardFixture.h"

#include "platform/engine/TTable.h"
#include "store/streaming/StreamRegistry.h"

KeyboardFixture::KeyboardFixture(const char* romClass)
    : driver(tEcr::New(ClassByName(QString::fromLatin1(romClass)))) {}

tEcrPrg& KeyboardFixture::Program(const char* cls) const {
  tEcrPrg* program = driver->FindPrgByClass(QString::fromLatin1(cls));
  if (!program) throw std::runtime_error(std::string("the driver has no ") + cls);
  return *program;
}

tEcrPrgCrs3000KbdTable& KeyboardFixture::Keyboard() const {
  // A dynamic_cast to a reference throws std::bad_cast if the found program is not a keyboard
  // table, so a wrong class stops the test at once.
  return dynamic_cast<tEcrPrgCrs3000KbdTable&>(Program("tEcrPrgCrs3000Kbrd"));
}

void KeyboardFixture::SetKey(int level, int key, const QVariantMap& values) {
  TTable& table = Keyboard().OpenTable();
  if (!table.FindKey({level, key})) throw std::runtime_error("no such key");
  table.Edit();
  for (auto it = values.cbegin(); it != values.cend(); ++it) table.FieldByName(it.key()).SetValue(it.value());
  table.Post();
  Keyboard().CloseTable();
}

QVariantMap KeyboardFixture::Row(const QList<QVariantMap>& rows, int level, int key) {
  for (const QVariantMap& row : rows)
    if (row.value("Level").toInt() == level && row.value("Key Number").toInt() == key) return row;
  // An empty map when no row matches, so every value read from it is an invalid QVariant.
  return {};
}

void KeyboardFixture::StorePlus(const QList<std::tuple<int, int, const char*>>& plus) {
  QList<QVariantMap> rows;
  for (const auto& [memory, code, descriptor] : plus) {
    QVariantMap row{{"Memory Number", memory}, {"PluCode", code}};
    if (descriptor) row.insert("Descriptor", QString::fromLatin1(descriptor));
    rows.append(row);
  }
  Store(Plu(), rows);
}

void KeyboardFixture::StoreLookups(const QList<std::pair<int, const char*>>& lookups) {
  QList<QVariantMap> rows;
  for (const auto& [code, descriptor] : lookups) {
    QVariantMap row{{"PluCode", code}};
    if (descriptor) row.insert("Descriptor", QString::fromLatin1(descriptor));
    rows.append(row);
  }
  Store(Lkup(), rows);
}
