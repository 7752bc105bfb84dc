#pragma once
// The key list the keyboard editor picks a key's function from, by name: the function keys
// of the catalogue (in catalogue order, "Quit" only from ROM 2.23 on), "Undefined" (a free
// key, PLU 0), the PLUs ("PLU - " and the descriptor, or "PLU " and the memory number) and
// the look-ups ("Lookup - " and the descriptor, or "Lookup " and the code; the number
// 999000 + the code) of the register's own tables, sorted by name with case ignored and
// duplicates kept. Key indexes point into the sorted list.
//
// A key that the list does not hold (a PLU or look-up missing from the tables, a function
// number the catalogue or the ROM lacks) gets an entry of its own, "PLU 123 (not in
// table)", "Lookup 3 (not in table)" or "Function 291 (not in catalogue)", so that it keeps
// what it holds through the editor.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class tEcr;

struct KbdKey {
  QString name;
  bool function = false; // a function key of the catalogue; else a PLU number
  qint64 number = 0;     // the function's key number, or the PLU number (0: "Undefined")
};

class KbdKeyList {
public:
  // A key held on the keyboard: a function key or a PLU number.
  struct Held {
    bool function;
    qint64 number;
  };

  // The list for the driver's register (nullptr: the catalogue and "Undefined" alone), with
  // an entry for each held key it would otherwise lack.
  static KbdKeyList Build(const tEcr* driver, const QList<Held>& held);

  const QList<KbdKey>& Entries() const { return entries_; }
  QStringList Names() const;
  int Size() const { return int(entries_.size()); }
  // The entry at the index; nullptr outside the list.
  const KbdKey* At(int index) const;
  // The first entry holding the key; -1 when none does.
  int IndexOf(bool function, qint64 number) const;
  // The first entry of the name; -1 when none has it.
  int IndexOfName(const QString& name) const;

private:
  void Add(const KbdKey& key);
  void AddFunctionKeys(const tEcr* driver);
  void AddPlus(const tEcr& driver);
  void AddLookups(const tEcr& driver);
  void AddMissing(const QList<Held>& held);
  void Sort();
  QList<KbdKey> entries_;
  QHash<std::pair<bool, qint64>, int> first_; // the first index of each key
};
