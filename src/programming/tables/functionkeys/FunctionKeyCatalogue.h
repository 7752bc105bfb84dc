#pragma once
// The fixed list of the 252 named function keys from which the user picks a key to edit.
// Each key has its function code (the "KeyNumber" of the function keys table), the title
// the user sees and the pattern: the number of the parameter editor that opens it, which
// is also the key type the editor stamps on the key (FunctionKeyPatterns).
//
// The list order is the register's key order, ascending, except that seven keys added
// later (186, 45, 46, 76, 111, 112, 120) follow 299 at the end; lists shown to the user
// are sorted by title instead. No title and no key number is listed twice. The other 48
// key numbers of 0-299 have no entry: their rows travel like the others, but no editor
// opens them.
#include <QList>
#include <QString>
#include <QStringList>

struct FunctionKey {
  int KeyNumber = 0;
  QString Title;
  int Pattern = 0;
};

namespace FunctionKeyCatalogue {
inline constexpr int kKeyCount = 300; // key numbers 0-299, listed or not

// Every entry, in list order.
const QList<FunctionKey>& Entries();
// The entry of a key number or a title (exact, blanks included); nullptr when unlisted.
const FunctionKey* ByNumber(int keyNumber);
const FunctionKey* ByTitle(const QString& title);
// The pattern of a listed key, 0 for a key number without an entry.
int PatternOf(int keyNumber);
// The entries and their titles in the order a sorted list shows them: by title, case
// ignored, then case.
const QList<FunctionKey>& SortedByTitle();
QStringList SortedTitles();
} // namespace FunctionKeyCatalogue
