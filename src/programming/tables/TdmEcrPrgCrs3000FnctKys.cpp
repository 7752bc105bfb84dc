/*
 * Builds one static list of function keys (title, key number, pattern) from a compact table of
 * runs. Each run covers a range of key numbers whose titles are numbered by substituting into
 * "%1". The list keeps run order, not key-number order. ByTitle returns a copy sorted by title,
 * and TitleOf looks up a key number in the same list.
 */
#include "programming/tables/TdmEcrPrgCrs3000FnctKys.h"

#include <algorithm>

namespace {
// A run of keys first..last whose titles count up from `from` in the title's "%1"; a
// single key has its title as it stands.
struct Run {
  int first;
  int last;
  const char* title;
  int from;
  int pattern;
};
// A single key gets first == last. Keys() then uses its title unformatted, so the from value of 0
// is never used.
constexpr Run Key(int key, const char* title, int pattern) { return {key, key, title, 0, pattern}; }
constexpr Run Keys(int first, int last, const char* title, int from, int pattern) { return {first, last, title, from, pattern}; }

constexpr Run kRuns[] = {
    Keys(0, 9, "%1", 0, 1), Key(10, "00", 1), Key(11, "X/Time", 2), Key(12, "Inactive", 1), Key(13, "Alpha Text", 1),
    Key(14, "Cursor Down", 1), Key(15, "Cursor Up", 1), Key(16, "Roll Down", 1), Key(17, "Roll Up", 1),
    Key(18, "Print Screen", 1), Key(19, "Receipt Issue", 1), Keys(24, 28, "Keyboard Level %1", 1, 2), Key(30, "Clear", 1),
    Key(31, "Void", 2), Key(32, "Correct", 2), Key(33, "Correct/Void", 2), Key(34, "Cancel", 2), Key(35, "Refund", 2),
    Key(36, "Trans Void", 2), Key(37, "Time Clock", 1), Key(38, "Cashier A", 2), Key(39, "Cashier B", 2),
    Key(40, "Cashier D", 2), Key(41, "Cashier E", 2), Key(42, "Cashier Code 1", 2), Key(56, "#", 2), Key(57, "#Guest", 2),
    Key(58, "Tent#", 2), Keys(59, 60, "Track %1", 1, 5), Key(61, "Eat In", 5), Key(62, "Take Out", 5),
    Keys(64, 67, "Tax Shift %1", 1, 1), Key(69, "PLU", 2), Key(70, "Promot-Item", 5), Key(72, "Waste", 2),
    Keys(73, 75, "Coupon %1", 1, 2), Key(80, "Grill", 2), Key(82, "Scale", 2), Key(83, "Tare Weight", 2),
    Keys(84, 92, "Item -%  %1", 1, 9), Key(93, "Item -% 10", 9), Key(95, "Subtotal", 1), Key(97, "Tray Subtotal", 2),
    Keys(98, 102, "Subtotal -% %1", 1, 9), Keys(104, 108, "Subtotal +% %1", 1, 6), Keys(113, 117, "Cash %1", 1, 5),
    Keys(123, 127, "Check %1", 1, 3), Key(128, "Charge ", 8), Keys(129, 136, "Charge  %1", 2, 8), Key(137, "Charge 10", 8),
    Keys(138, 142, "Foreign Currency %1", 1, 7), Key(143, "No Sale", 2), Keys(144, 151, "Paid Out %1", 1, 2),
    Keys(152, 156, "Received Account %1", 1, 2), Keys(157, 165, "Table Look Up  %1", 1, 11),
    Keys(166, 181, "Table Look Up %1", 10, 11), Key(182, "Comb Tables", 2), Key(183, "Price O/R", 2),
    Key(184, "Price Level", 2), Key(185, "Authorize", 2), Key(199, "Stock Status", 2), Key(200, "Macro Set", 2),
    Keys(201, 209, "Macro  %1", 1, 2), Keys(210, 250, "Macro %1", 10, 2), Keys(251, 259, "Macro Pause  %1", 1, 1),
    Key(260, "Macro Pause 10", 1), Key(261, "Macro Set-P", 2), Key(262, "Macro Set-R", 2), Key(263, "Macro Set-X", 2),
    Key(264, "Macro Set-Z", 2), Key(265, "Macro Set-OF", 2), Key(266, "Univ. Card", 2), Key(267, "Cash Tip", 2),
    Key(268, "Charge Tip", 2), Key(269, "Charge Tip Paid", 2), Key(270, "Store 1 Track", 2),
    Key(271, "Recall Track 1", 2), Key(272, "Store 2 Track", 2), Key(273, "Recall Track 2", 2),
    Key(275, "Paid Recall", 2), Key(276, "Display S#", 2), Key(277, "Serve Order", 2), Key(278, "Park Order", 2),
    Key(279, "List Check", 2), Key(280, "Display Item", 2), Key(281, "Check #", 2), Key(282, "Table #", 2),
    Key(283, "Round Total", 12), Key(284, "Add Check", 2), Key(285, "Transfer Check", 2), Key(286, "Payment", 2),
    Key(287, "Begin Check", 2), Key(288, "SVC-No Print", 5), Key(289, "SVC-No Trail", 5), Key(290, "SVC-W/Trail", 5),
    Key(291, "Quit", 1), Key(292, "Continue", 1), Key(293, "Adj Chk Tend", 2), Key(294, "Hold Order", 2),
    Key(298, "Split Item", 2), Key(299, "Seat #", 2),
    // These follow the last key.
    Key(186, "Force Auth", 2), Key(45, "Srvr Close", 14), Key(46, "Srvr Close 2", 14), Key(76, "CPN Look Up", 2),
    Key(111, "Eject", 2), Key(112, "Debit", 5), Key(120, "G.C. Redeem", 13)};
} // namespace

const QList<TFunctionKey>& TdmEcrPrgCrs3000FnctKys::Keys() {
  // The list is built once, on the first call; the initialization of a function-local static is
  // thread-safe in C++.
  static const QList<TFunctionKey> keys = [] {
    QList<TFunctionKey> list;
    for (const Run& run : kRuns)
      for (int key = run.first; key <= run.last; ++key) {
        const QString title = QString::fromLatin1(run.title);
        // Worked example: Keys(24, 28, "Keyboard Level %1", 1, 2) gives key 26 the title "Keyboard
        // Level 3", since 1 + 26 - 24 = 3. Key 166 of the run that starts its numbering at 10 gets
        // 10.
        list.append({run.first == run.last ? title : title.arg(run.from + key - run.first), key, run.pattern});
      }
    return list;
  }();
  return keys;
}

QList<TFunctionKey> TdmEcrPrgCrs3000FnctKys::ByTitle() {
  QList<TFunctionKey> keys = Keys();
  // stable_sort keeps titles that differ only in case in list order.
  std::stable_sort(keys.begin(), keys.end(), [](const TFunctionKey& a, const TFunctionKey& b) {
    return a.Title.compare(b.Title, Qt::CaseInsensitive) < 0;
  });
  return keys;
}

std::optional<QString> TdmEcrPrgCrs3000FnctKys::TitleOf(int keyNumber) {
  // A linear scan that returns the first entry with that number in run order. A number no run
  // covers, such as 20, gives nullopt.
  for (const TFunctionKey& key : Keys())
    if (key.KeyNumber == keyNumber) return key.Title;
  return std::nullopt;
}
