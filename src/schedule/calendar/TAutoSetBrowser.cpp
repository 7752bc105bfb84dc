/*
 * Steps through the shared list of auto-schedule set lines with a 1-based current index (0 when
 * the list is empty). Each move goes through ShowSet, which rebuilds that set's schedule ids and
 * its description lines. New and Edit prepare the shared set editor and show it modally. Because
 * the editor appends a confirmed line to the same list, the browser then re-reads the count and
 * moves to the last set. Edit takes the line out while the editor is open and puts it back at its
 * old place when the edit is cancelled or throws.
 */
#include "schedule/calendar/TAutoSetBrowser.h"

#include "model/EConvertError.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"
#include "reports/engine/RptDateTimeText.h"
#include "schedule/calendar/CalendarForms.h"
#include "schedule/calendar/TAutoScheduleEditor.h"

namespace {
QString Number(int n) { return QString::number(n); }
} // namespace

TAutoSetBrowser::TAutoSetBrowser(QStringList& autoSets, TAutoScheduleEditor& editor)
    : autoSets_(autoSets), editor_(editor) {}

void TAutoSetBrowser::ShowModal() {
  AutoSetBrowserRequest request{*this};
  FormRegistry::Show(request);
}

// "Set 2 of 5", or "Set 0 of 0" when the list is empty.
QString TAutoSetBrowser::CurrentSetText() const {
  return QStringLiteral("Set ") + Number(currentSet_) + QStringLiteral(" of ") + Number(setCount_);
}

// Monday and Friday flagged give "Monday, Friday"; no flags give an empty string.
QString TAutoSetBrowser::WeekdayList(const std::array<bool, 7>& flags) {
  static const char* const names[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  QStringList days;
  for (int day = 0; day < 7; ++day)
    if (flags[size_t(day)]) days << QString::fromLatin1(names[day]);
  return days.join(QStringLiteral(", "));
}

// Only 1, 21 and 31 take "-st", so 11, 12 and 13 fall to "-th".
QString TAutoSetBrowser::DaySuffix(int day) {
  switch (day) {
  case 1:
  case 21:
  case 31: return QStringLiteral("-st day of the month.");
  case 2:
  case 22: return QStringLiteral("-nd day of the month.");
  case 3:
  case 23: return QStringLiteral("-rd day of the month.");
  default: return QStringLiteral("-th day of the month.");
  }
}

// The first two lines always give the date range; then Kind and Count pick the rule text. Kind 3
// with count 22 reads "Performed every 22-nd day of the month.", and any other kind adds nothing.
QStringList TAutoSetBrowser::Describe(const CalendarRules::TAutoSet& set) {
  QStringList lines{QStringLiteral("Date range for this set: "),
                    RptDateTimeText::ShownDate(set.StartDate.Date()) + QStringLiteral(" to ") +
                        RptDateTimeText::ShownDate(set.EndDate.Date()) + QLatin1Char('.')};
  if (set.Kind == 1 && set.Count == 0) {
    lines << QStringLiteral("Performed every week on the following days:") << WeekdayList(set.Flags) + QLatin1Char('.');
  } else if (set.Kind == 1 && set.Count == 1) {
    lines << QStringLiteral("Performed every day.");
  } else if (set.Kind == 1 && set.Count >= 2) {
    lines << QStringLiteral("Performed on every ") + Number(set.Count) + QStringLiteral(" days.");
  } else if (set.Kind == 2) {
    lines << QStringLiteral("Performed every ") + Number(set.Count) + QStringLiteral(" weeks on the following days:")
          << WeekdayList(set.Flags) + QLatin1Char('.');
  } else if (set.Kind == 3) {
    lines << QStringLiteral("Performed every ") + Number(set.Count) + DaySuffix(set.Count);
  }
  return lines;
}

// k is 1-based. value returns an empty string for a k outside the list, and the indexes returned
// point into allSchedules_.
QStringList TAutoSetBrowser::SetIds(int k) const {
  QStringList ids;
  for (const int index : CalendarRules::GetAutoSetIndexes(autoSets_.value(k - 1), allSchedules_))
    ids << allSchedules_[index];
  return ids;
}

void TAutoSetBrowser::ShowSet(int n) {
  schedulesInSet_.clear();
  description_.clear();
  // n of 0 or less leaves both lists empty, which is how an empty browser looks.
  if (n <= 0) return;
  schedulesInSet_ = SetIds(n);
  try {
    description_ = Describe(CalendarRules::ParseAutoSet(autoSets_[n - 1]));
  } catch (const EConvertError& e) {
    // A line that cannot be read is shown with why; it can still be deleted.
    description_ << e.Message();
  }
}

void TAutoSetBrowser::FormActivate() {
  setCount_ = int(autoSets_.size());
  currentSet_ = setCount_ > 0 ? 1 : 0;
  ShowSet(currentSet_);
}

void TAutoSetBrowser::Next() {
  // The index moves before ShowSet, and it stops at the last set.
  if (currentSet_ < setCount_) ShowSet(++currentSet_);
}

void TAutoSetBrowser::Prev() {
  // Stops at the first set.
  if (currentSet_ >= 2) ShowSet(--currentSet_);
}

void TAutoSetBrowser::New() {
  editor_.PrepareNew(allSchedules_, Clock::Current().Now().date());
  editor_.ShowModal();
  // The browser moves to the last set whether or not the editor confirmed; after a cancel, that is
  // the set that was already last.
  setCount_ = int(autoSets_.size());
  currentSet_ = setCount_;
  ShowSet(currentSet_);
}

void TAutoSetBrowser::Edit() {
  if (currentSet_ < 1) {
    Prompter::Current().Ask(Prompter::Kind::Error, QString(), QStringLiteral("No sets available!"), Prompter::Ok,
                            Prompter::Ok);
    return;
  }
  CalendarRules::TAutoSet set;
  try {
    set = CalendarRules::ParseAutoSet(autoSets_[currentSet_ - 1]);
  } catch (const EConvertError& e) {
    Prompter::Current().Ask(Prompter::Kind::Error, QString(), e.Message(), Prompter::Ok, Prompter::Ok);
    return;
  }
  editor_.PrepareEdit(allSchedules_, SetIds(currentSet_), set);
  // Taking the line out lets the line Ok appends replace it at the end. With three sets, editing
  // set 2 leaves [1, 3] and then [1, 3, new], with set 3 current.
  const QString kept = autoSets_.takeAt(currentSet_ - 1);
  bool confirmed = false;
  try {
    confirmed = editor_.ShowModal();
  } catch (...) {
    // Puts the line back before rethrowing, so an exception does not lose the set.
    autoSets_.insert(currentSet_ - 1, kept);
    throw;
  }
  if (confirmed) {
    setCount_ = int(autoSets_.size());
    currentSet_ = setCount_;
  } else {
    // After a cancel the line returns to its old index, and currentSet_ keeps pointing at it.
    autoSets_.insert(currentSet_ - 1, kept);
    setCount_ = int(autoSets_.size());
  }
  ShowSet(currentSet_);
}

void TAutoSetBrowser::Delete() {
  // With no sets, Delete does nothing and shows no prompt.
  if (currentSet_ < 1) return;
  const Prompter::Answer answer = Prompter::Current().Ask(
      Prompter::Kind::Confirmation, QString(), QStringLiteral("Are you sure you want to delete this AutoSchedSets set?"),
      Prompter::Yes | Prompter::No, Prompter::No);
  if (answer != Prompter::Yes) return;
  autoSets_.removeAt(currentSet_ - 1);
  setCount_ = int(autoSets_.size());
  // Deleting set 3 of 3 makes set 2 current. Deleting set 2 of 3 keeps index 2, which now shows
  // the former third set. Deleting the only set gives 0.
  if (setCount_ == 0 || setCount_ < currentSet_) currentSet_ = setCount_;
  ShowSet(currentSet_);
}
