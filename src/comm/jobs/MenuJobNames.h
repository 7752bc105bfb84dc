#pragma once
// The names of the jobs the menus queue (a job's ScriptId); a script's job carries the
// script's id instead.
#include <QString>

namespace MenuJobNames {
inline QString Prompted() { return QStringLiteral("Prompted"); }
inline QString SendAPrg() { return QStringLiteral("Send a Prog"); }
inline QString SaveAPrg() { return QStringLiteral("Save a Prog"); }
inline QString SendPrgs() { return QStringLiteral("Send Programs"); }
inline QString SavePrgs() { return QStringLiteral("Save Programs"); }
inline QString SendAll() { return QStringLiteral("Send All"); }
inline QString SaveAll() { return QStringLiteral("Save All"); }
// A finished job the user queued again from the history window.
inline QString UserRetry() { return QStringLiteral("User Retry"); }
} // namespace MenuJobNames
