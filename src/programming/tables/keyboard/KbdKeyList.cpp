/*
 * Builds the key list for the keyboard editor through a fixed order of steps. Build adds the
 * catalogue's function keys, then "Undefined", then the PLU and look-up rows of the driver's
 * tables, then an entry for each held key still absent, and sorts last. Add appends to entries_
 * and records the entry's index in first_ under its (function, number) pair. Sort reorders
 * entries_ and rebuilds first_, so IndexOf answers with sorted positions only once Sort has run.
 * Names, At and IndexOfName read entries_ in its current order.
 */
#include "programming/tables/keyboard/KbdKeyList.h"

#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"
#include "platform/sys/ScopeGuard.h"
#include "programming/tables/functionkeys/FunctionKeyCatalogue.h"

#include <algorithm>

namespace {
// Look-up numbers start here: the look-up with code 42 gets 999042, and AddMissing reads any held
// number from 999000 to 999999 back as a look-up.
constexpr qint64 kFirstLookup = 999000;
// The catalogue's key number of "Quit", left out when the driver's ROM name sorts below "2.23".
constexpr int kQuitKey = 291;

QString S(const char* text) { return QString::fromLatin1(text); }

// The rows of the driver's program of the class, each handed to the visitor; none when the
// driver has no such program.
template <class Visit>
void EachRow(const tEcr& driver, const char* cls, Visit visit) {
  tEcrPrg* program = driver.FindPrgByClass(S(cls));
  if (!program) return;
  TTable& table = program->OpenTable();
  // The table is closed on every way out of EachRow, an exception from the visitor included.
  const auto close = OnScopeExit([program] { program->CloseTable(); });
  table.SetReadAhead(true);
  for (table.First(); !table.Eof(); table.Next()) visit(table);
}

QString Described(TTable& table, const char* prefix, const char* numberField) {
  const TField& descriptor = table.FieldByName(S("Descriptor"));
  // A row without a descriptor falls back to the number field, giving "PLU 17" rather than "PLU -
  // Milk".
  if (descriptor.IsNull()) return S(prefix) + QLatin1Char(' ') + table.FieldByName(S(numberField)).AsString();
  return S(prefix) + QStringLiteral(" - ") + descriptor.AsString();
}
} // namespace

KbdKeyList KbdKeyList::Build(const tEcr* driver, const QList<Held>& held) {
  KbdKeyList list;
  list.AddFunctionKeys(driver);
  list.Add({S("Undefined"), false, 0});
  if (driver) {
    list.AddPlus(*driver);
    list.AddLookups(*driver);
  }
  // Runs after every other source so only held keys that the catalogue and tables lack get a "not
  // in" entry; Sort comes after it because first_ holds insertion indexes until then.
  list.AddMissing(held);
  list.Sort();
  return list;
}

// "Quit" is a key of the registers from ROM 2.23 on (the ROM names compare as texts).
void KbdKeyList::AddFunctionKeys(const tEcr* driver) {
  // With no driver there is no ROM name to compare, so "Quit" is kept.
  const bool quit = !driver || driver->RomName() >= QStringLiteral("2.23");
  for (const FunctionKey& key : FunctionKeyCatalogue::Entries())
    if (key.KeyNumber != kQuitKey || quit) Add({key.Title, true, key.KeyNumber});
}

void KbdKeyList::AddPlus(const tEcr& driver) {
  EachRow(driver, "tEcrPrgCrs3000PLU", [this](TTable& table) {
    Add({Described(table, "PLU", "Memory Number"), false, table.FieldByName(S("PluCode")).AsInteger()});
  });
}

void KbdKeyList::AddLookups(const tEcr& driver) {
  EachRow(driver, "tEcrPrgCrs3000Lkup", [this](TTable& table) {
    // The offset lets a look-up be told from a PLU by its number alone.
    Add({Described(table, "Lookup", "PluCode"), false, kFirstLookup + table.FieldByName(S("PluCode")).AsInteger()});
  });
}

void KbdKeyList::AddMissing(const QList<Held>& held) {
  for (const Held& key : held) {
    // A held key repeated in the list gets one entry only, since Add has already put the first one
    // into first_ before the next check.
    if (IndexOf(key.function, key.number) >= 0) continue;
    QString name;
    if (key.function)
      name = QStringLiteral("Function %1 (not in catalogue)").arg(key.number);
    else if (key.number >= kFirstLookup && key.number < kFirstLookup + 1000)
      name = QStringLiteral("Lookup %1 (not in table)").arg(key.number - kFirstLookup);
    else
      name = QStringLiteral("PLU %1 (not in table)").arg(key.number);
    Add({name, key.function, key.number});
  }
}

void KbdKeyList::Add(const KbdKey& key) {
  // insert replaces an earlier index for the same key, so until Sort the last entry added for a
  // key is the one found.
  first_.insert({key.function, key.number}, int(entries_.size())); // set again by Sort
  entries_.append(key);
}

void KbdKeyList::Sort() {
  // stable_sort keeps names that are equal apart from case in insertion order, so catalogue order
  // survives among them.
  std::stable_sort(entries_.begin(), entries_.end(), [](const KbdKey& a, const KbdKey& b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
  });
  // The first of equal keys counts: walked from the end, the lowest index is kept.
  first_.clear();
  // For entries at 2 and 5 holding the same key, 5 is inserted first and then replaced by 2.
  for (int i = int(entries_.size()) - 1; i >= 0; --i) first_.insert({entries_[i].function, entries_[i].number}, i);
}

QStringList KbdKeyList::Names() const {
  QStringList names;
  names.reserve(entries_.size());
  for (const KbdKey& key : entries_) names.append(key.name);
  return names;
}

const KbdKey* KbdKeyList::At(int index) const {
  return index >= 0 && index < int(entries_.size()) ? &entries_[index] : nullptr;
}

int KbdKeyList::IndexOf(bool function, qint64 number) const { return first_.value({function, number}, -1); }

int KbdKeyList::IndexOfName(const QString& name) const {
  // The comparison is exact and case-sensitive, unlike the sort; the first match in sorted order
  // is returned.
  for (int i = 0; i < int(entries_.size()); ++i)
    if (entries_[i].name == name) return i;
  return -1;
}
