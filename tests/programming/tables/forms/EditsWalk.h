#pragma once
// A window's edits as a user passes through them: each edit that takes the cursor is given
// it and left with Tab. What the walk met is kept, so that a test can say which edit kept
// the cursor, changed its text on the way, or does not show its field's value whole.
#include <QList>
#include <QString>
#include <string>

class QWidget;
class TFrmEcrPrgMnt;

namespace EditsWalk {
struct Stop {
  QString edit;  // its object name
  QString shown; // its text when the cursor came
  QString after; // its text once left
  bool left = false;
};

// Gives the cursor to every visible edit of the window that takes it, in turn, and presses
// Tab in it.
QList<Stop> TabThrough(QWidget& window);
// The stops where the cursor stayed or the text changed, as "edtX kept the cursor" or
// "edtX: 26777215 then 0"; empty when there were none.
std::string Faults(const QList<Stop>& stops);
// The edits bound to number fields of the window's row whose text is not the field's value
// whole, as "edtX shows 2677721 for 26777215"; empty when every one shows its value.
std::string NotWhole(TFrmEcrPrgMnt& window);
// The visible edits of the shown window whose text is wider than the edit shows at once,
// as "edtX is too narrow for 26777215"; empty when every one shows its text whole.
std::string TooNarrow(QWidget& window);
} // namespace EditsWalk
