#pragma once
// A box that holds a whole number, typed into as a user types: generated runs of keystrokes
// (digits, both separators, Backspace, Delete, Home, End, the arrows, Ctrl+A, Shift+Home,
// Shift+End, a double click, and pastes of texts of digits and separators by Ctrl+V,
// Shift+Insert and the context menu's Paste), each run started over the box's value
// selected, so that its first key is typed over a selection, and ended by leaving the box.
// A small model of the rule follows the keys: a separator stops the typing, and from it
// until any other keystroke than a digit, a separator or a paste no digit may change what
// the box shows. After every keystroke no digit may stand after a separator in the box; a
// digit typed over the whole text selected shows alone; a separator typed over it leaves
// the text as it was; Ctrl+A selects the whole text; a paste changes nothing while the
// typing is stopped, nor when its text holds a separator (it is refused whole, never taken
// as the digits around the separator); and once the box is left, what it shows must be what
// it stored. A failing run is named with its seed and its keystrokes, so it can be run
// again alone.
#include <QLocale>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractSpinBox;
class QLineEdit;
class QWidget;

namespace WholeNumberTyping {
enum class Stroke {
  Digit, Point, Comma, Backspace, Delete, Home, End, Left, Right, SelectAll, SelectToStart, SelectToEnd,
  DoubleClick, Paste, PasteByInsert, PasteFromMenu,
};

struct Step {
  Stroke stroke = Stroke::Digit;
  char digit = '0';
  std::string clip; // what a paste pastes
};

// One run of the seed: `count` keystrokes, the first a digit or a separator.
std::vector<Step> Generate(unsigned seed, int count);
// The keystrokes as a user reads them: "5 , <Home> 3 <Ctrl+A> <Ctrl+V "2.6">".
std::string Spell(const std::vector<Step>& steps);

// What the walk knows of a kind of box.
struct Box {
  // Shows the value in the box (as stored) and gives the box the focus with the value
  // selected, as a user coming to the box finds it.
  std::function<void(const QString& value)> enter;
  // The widget the keys go to now.
  std::function<QWidget*()> keys;
  // The widget a click on the text goes to, where it is another (a spin box's line edit).
  std::function<QWidget*()> mouse;
  // The text the box shows now.
  std::function<QString()> shown;
  // The box's whole text is selected, and it is not empty.
  std::function<bool()> allSelected;
  // Leaves the box as a user does and says what went wrong: empty when what the box shows
  // is what it stored, or when it refused the number with the reason.
  std::function<QString()> leave;
  // Where a click lands in the widget that takes the clicks (on the text).
  std::function<QPoint(QWidget&)> onText;
  // Start values have 1 to this many digits, and lie from `lowest` to `highest` where the
  // box takes no others (0: no such bound).
  int digits = 2;
  int lowest = 0;
  int highest = 0;
};

// A point on the first character of a line edit: where a double click selects its word.
QPoint OnTextStart(QWidget& widget);
// The keys, the clicks, what shows and the selection of a spin box (the one `spin` gives
// as the run goes): the keys go to the box, the clicks to its line edit.
void SpinBoxParts(Box& box, std::function<QAbstractSpinBox*()> spin);
// The same of a line edit (the one `edit` gives as the run goes).
void LineEditParts(Box& box, std::function<QLineEdit*()> edit);
// Gives the line edit the focus as Tab does, and waits (a while at most) for its text to be
// selected, as a user coming to the box finds it.
void TabInto(QLineEdit& edit);
// The context menu a right click at `at` opens in the widget, its Paste chosen as a user
// chooses it (made current, then Enter); closed with Escape where it has no Paste to
// choose; `opened` runs while the menu shows. False when no menu opened.
bool PasteFromMenu(QWidget& clicked, QPoint at, const std::function<void()>& opened = {});

// Runs `runs` runs of `steps` keystrokes, with the seeds from `seed` on; the faults found,
// one a failing run, each naming the run's seed and keystrokes (the first five, then how
// many more runs failed).
std::vector<std::string> Walk(const Box& box, unsigned seed, int runs, int steps);

// Loads the user's region of a locale as the program's start does, for as long as what it
// gives back is kept.
using Region = std::function<std::shared_ptr<void>(const QLocale&)>;
// Walk under a comma and under a point (German and United States), each region loaded for
// its walk: the faults, a line each, named with the locale; empty when there are none.
std::string WalkInLocales(const Box& box, unsigned seed, const Region& region, int runs = 60, int steps = 12);
} // namespace WholeNumberTyping
