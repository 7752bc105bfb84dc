#pragma once
// The windows of the calendar, reached through the form registry (FormRegistry). Each
// window shows its model (TCalendarEditor, TAutoScheduleEditor, TAutoSetBrowser), hands
// the user's actions to it and shows what it holds afterwards; the models hold all the
// behaviour and ask their message boxes through the prompter.
#include <QStringList>

class TAutoScheduleEditor;
class TAutoSetBrowser;

// "Schedule Calendar": edits the calendar lines (calendar.txt), the colour sets
// (colors.txt) and the auto-schedule sets (autosets.txt) over the ids of the stored
// schedules. The window runs TCalendarEditor::Execute over the four lists, which it
// replaces with the edited ones when the user has closed it; an error leaves them as
// they were.
struct CalendarEditRequest {
  static constexpr const char* kForm = "TfrmCalendar";
  QStringList& calendarLines;
  QStringList& scheduleIds;
  QStringList& colorSets;
  QStringList& autoSets;
};

// "Auto Schedule options", modal: shows the set editor as its caller prepared it; its OK
// button calls TAutoScheduleEditor::Ok, and the window closes when that appended the set.
struct AutoScheduleRequest {
  static constexpr const char* kForm = "TfrmAutoSchedule";
  TAutoScheduleEditor& editor;
};

// "Auto scheduled sets browser", modal: steps through the auto-schedule sets. The window
// calls TAutoSetBrowser::FormActivate once, when it is shown.
struct AutoSetBrowserRequest {
  static constexpr const char* kForm = "TAutoBrowser";
  TAutoSetBrowser& browser;
};
