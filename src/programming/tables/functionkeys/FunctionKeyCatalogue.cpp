/*
 * Expands the compact run table below into the catalogue of named function keys on first use, then
 * serves it in list order, by key number, by exact title and sorted by title. Entries owns the one
 * list; ByNumber and ByTitle each build, on their first call, a hash from key number or title to a
 * position in that list and return pointers into it. SortedByTitle keeps its own sorted copy,
 * which SortedTitles reads. Every cache is a function-local static, built once and never changed
 * afterwards.
 */
#include "programming/tables/functionkeys/FunctionKeyCatalogue.h"

#include <QHash>
#include <algorithm>

namespace {
// A run of keys first..last whose titles count up from firstNumber after the prefix; a
// run without a number (firstNumber -1) is one key titled by the prefix alone.
struct Run {
  // First key number of the run, inclusive.
  int first;
  // Last key number, inclusive; a single key has last equal to first.
  int last;
  // The number follows the prefix with no blank added, so the prefix's own blanks set the title:
  // "Item -%  " with two blanks gives "Item -%  1", lined up with "Item -% 10".
  const char* prefix;
  // The number in the title of the run's first key; kOne for an unnumbered title.
  int firstNumber;
  // Pattern given to every key of the run.
  int pattern;
};

// Every run marked kOne covers a single key; a longer one would repeat its title for each key and
// break the unique titles ByTitle depends on.
constexpr int kOne = -1;

// The list order: ascending key numbers, then the seven later keys.
constexpr Run kRuns[] = {
    {0, 9, "", 0, 1},
    {10, 10, "00", kOne, 1},
    {11, 11, "X/Time", kOne, 2},
    {12, 12, "Inactive", kOne, 1},
    {13, 13, "Alpha Text", kOne, 1},
    {14, 14, "Cursor Down", kOne, 1},
    {15, 15, "Cursor Up", kOne, 1},
    {16, 16, "Roll Down", kOne, 1},
    {17, 17, "Roll Up", kOne, 1},
    {18, 18, "Print Screen", kOne, 1},
    {19, 19, "Receipt Issue", kOne, 1},
    {24, 28, "Keyboard Level ", 1, 2},
    {30, 30, "Clear", kOne, 1},
    {31, 31, "Void", kOne, 2},
    {32, 32, "Correct", kOne, 2},
    {33, 33, "Correct/Void", kOne, 2},
    {34, 34, "Cancel", kOne, 2},
    {35, 35, "Refund", kOne, 2},
    {36, 36, "Trans Void", kOne, 2},
    {37, 37, "Time Clock", kOne, 1},
    {38, 38, "Cashier A", kOne, 2},
    {39, 39, "Cashier B", kOne, 2},
    {40, 40, "Cashier D", kOne, 2},
    {41, 41, "Cashier E", kOne, 2},
    {42, 42, "Cashier Code 1", kOne, 2},
    {56, 56, "#", kOne, 2},
    {57, 57, "#Guest", kOne, 2},
    {58, 58, "Tent#", kOne, 2},
    {59, 60, "Track ", 1, 5},
    {61, 61, "Eat In", kOne, 5},
    {62, 62, "Take Out", kOne, 5},
    {64, 67, "Tax Shift ", 1, 1},
    {69, 69, "PLU", kOne, 2},
    {70, 70, "Promot-Item", kOne, 5},
    {72, 72, "Waste", kOne, 2},
    {73, 75, "Coupon ", 1, 2},
    {80, 80, "Grill", kOne, 2},
    {82, 82, "Scale", kOne, 2},
    {83, 83, "Tare Weight", kOne, 2},
    {84, 92, "Item -%  ", 1, 9},
    {93, 93, "Item -% 10", kOne, 9},
    {95, 95, "Subtotal", kOne, 1},
    {97, 97, "Tray Subtotal", kOne, 2},
    {98, 102, "Subtotal -% ", 1, 9},
    {104, 108, "Subtotal +% ", 1, 6},
    {113, 117, "Cash ", 1, 5},
    {123, 127, "Check ", 1, 3},
    {128, 128, "Charge ", kOne, 8},
    {129, 136, "Charge  ", 2, 8},
    {137, 137, "Charge 10", kOne, 8},
    {138, 142, "Foreign Currency ", 1, 7},
    {143, 143, "No Sale", kOne, 2},
    {144, 151, "Paid Out ", 1, 2},
    {152, 156, "Received Account ", 1, 2},
    {157, 165, "Table Look Up  ", 1, 11},
    {166, 181, "Table Look Up ", 10, 11},
    {182, 182, "Comb Tables", kOne, 2},
    {183, 183, "Price O/R", kOne, 2},
    {184, 184, "Price Level", kOne, 2},
    {185, 185, "Authorize", kOne, 2},
    {199, 199, "Stock Status", kOne, 2},
    {200, 200, "Macro Set", kOne, 2},
    {201, 209, "Macro  ", 1, 2},
    {210, 250, "Macro ", 10, 2},
    {251, 259, "Macro Pause  ", 1, 1},
    {260, 260, "Macro Pause 10", kOne, 1},
    {261, 261, "Macro Set-P", kOne, 2},
    {262, 262, "Macro Set-R", kOne, 2},
    {263, 263, "Macro Set-X", kOne, 2},
    {264, 264, "Macro Set-Z", kOne, 2},
    {265, 265, "Macro Set-OF", kOne, 2},
    {266, 266, "Univ. Card", kOne, 2},
    {267, 267, "Cash Tip", kOne, 2},
    {268, 268, "Charge Tip", kOne, 2},
    {269, 269, "Charge Tip Paid", kOne, 2},
    {270, 270, "Store 1 Track", kOne, 2},
    {271, 271, "Recall Track 1", kOne, 2},
    {272, 272, "Store 2 Track", kOne, 2},
    {273, 273, "Recall Track 2", kOne, 2},
    {275, 275, "Paid Recall", kOne, 2},
    {276, 276, "Display S#", kOne, 2},
    {277, 277, "Serve Order", kOne, 2},
    {278, 278, "Park Order", kOne, 2},
    {279, 279, "List Check", kOne, 2},
    {280, 280, "Display Item", kOne, 2},
    {281, 281, "Check #", kOne, 2},
    {282, 282, "Table #", kOne, 2},
    {283, 283, "Round Total", kOne, 12},
    {284, 284, "Add Check", kOne, 2},
    {285, 285, "Transfer Check", kOne, 2},
    {286, 286, "Payment", kOne, 2},
    {287, 287, "Begin Check", kOne, 2},
    {288, 288, "SVC-No Print", kOne, 5},
    {289, 289, "SVC-No Trail", kOne, 5},
    {290, 290, "SVC-W/Trail", kOne, 5},
    {291, 291, "Quit", kOne, 1},
    {292, 292, "Continue", kOne, 1},
    {293, 293, "Adj Chk Tend", kOne, 2},
    {294, 294, "Hold Order", kOne, 2},
    {298, 298, "Split Item", kOne, 2},
    {299, 299, "Seat #", kOne, 2},
    // The keys added later, at the end of the list.
    {186, 186, "Force Auth", kOne, 2},
    {45, 45, "Srvr Close", kOne, 14},
    {46, 46, "Srvr Close 2", kOne, 14},
    {76, 76, "CPN Look Up", kOne, 2},
    {111, 111, "Eject", kOne, 2},
    {112, 112, "Debit", kOne, 5},
    {120, 120, "G.C. Redeem", kOne, 13},
};

// Each run yields last - first + 1 entries in table order, so the list order is the order of
// kRuns.
QList<FunctionKey> Build() {
  QList<FunctionKey> entries;
  for (const Run& run : kRuns)
    for (int key = run.first; key <= run.last; ++key) {
      QString title = QString::fromLatin1(run.prefix);
      // The title number counts up from firstNumber: for {129, 136, "Charge  ", 2, 8}, key 129
      // becomes "Charge  2" and key 136 becomes 2 + 136 - 129 = 9, "Charge  9".
      if (run.firstNumber != kOne) title += QString::number(run.firstNumber + key - run.first);
      entries.append({key, title, run.pattern});
    }
  return entries;
}

// Orders by title ignoring case; only titles that differ in case alone fall through to QString's
// code-unit comparison, where uppercase comes before lowercase. Identical titles give false both
// ways, which keeps the strict ordering std::stable_sort requires.
bool TitleBefore(const FunctionKey& a, const FunctionKey& b) {
  const int folded = a.Title.compare(b.Title, Qt::CaseInsensitive);
  return folded != 0 ? folded < 0 : a.Title < b.Title;
}
} // namespace

namespace FunctionKeyCatalogue {
const QList<FunctionKey>& Entries() {
  // Built once, on the first call; every pointer ByNumber and ByTitle hand out points into this
  // list and stays valid while the program runs.
  static const QList<FunctionKey> entries = Build();
  return entries;
}

const FunctionKey* ByNumber(int keyNumber) {
  // Maps a key number to its position in Entries(); key numbers are unique in kRuns, so no insert
  // replaces another.
  static const QHash<int, qsizetype> index = [] {
    QHash<int, qsizetype> byNumber;
    for (qsizetype i = 0; i < Entries().size(); ++i) byNumber.insert(Entries()[i].KeyNumber, i);
    return byNumber;
  }();
  const auto found = index.constFind(keyNumber);
  // An unlisted number such as 20, which lies between runs 19 and 24, returns nullptr.
  return found == index.constEnd() ? nullptr : &Entries()[*found];
}

const FunctionKey* ByTitle(const QString& title) {
  // Keys are the exact titles, so a lookup must match case and blanks: "Charge  2" with two blanks
  // finds key 129, "Charge 2" finds nothing.
  static const QHash<QString, qsizetype> index = [] {
    QHash<QString, qsizetype> byTitle;
    for (qsizetype i = 0; i < Entries().size(); ++i) byTitle.insert(Entries()[i].Title, i);
    return byTitle;
  }();
  const auto found = index.constFind(title);
  return found == index.constEnd() ? nullptr : &Entries()[*found];
}

int PatternOf(int keyNumber) {
  const FunctionKey* key = ByNumber(keyNumber);
  // Patterns are numbered from 1, so 0 means the key has no entry.
  return key ? key->Pattern : 0;
}

const QList<FunctionKey>& SortedByTitle() {
  static const QList<FunctionKey> sorted = [] {
    // Copies the list, so Entries() keeps the register's order and the pointers into it stay
    // untouched.
    QList<FunctionKey> keys = Entries();
    // Stability only matters for titles the comparison treats as equal, and identical titles do
    // not occur.
    std::stable_sort(keys.begin(), keys.end(), TitleBefore);
    return keys;
  }();
  return sorted;
}

QStringList SortedTitles() {
  QStringList titles;
  // Builds a new list on every call, in the order of SortedByTitle.
  for (const FunctionKey& key : SortedByTitle()) titles.append(key.Title);
  return titles;
}
} // namespace FunctionKeyCatalogue
