#pragma once
// The user's regional settings, taken once at the start of the program and of the tools
// that write what it writes, from the locale of the environment (LC_ALL, LC_TIME,
// LC_NUMERIC, LANG): the entry fields' (RegionalSettings) and the texts of dates, times and
// amounts that every window, report form, poll export and query answer writes
// (RptLocale::Report). The C and POSIX locales, which name no region, give the United
// States texts there ("3/4/2026", "12/13/2026 11:59:59 PM").
#include <QLocale>

void LoadProgramRegion(const QLocale& locale = QLocale::system());
