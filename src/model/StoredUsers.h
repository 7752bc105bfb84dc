#pragma once
// Who else names a stored machine or script by its id: the schedules' events name both, and
// lose those events once the machine or script is gone. The library that keeps such users
// installs its finder when it loads; without one nothing counts as used. Asked before a
// machine or a script is deleted, so that the user knows what goes with it.
#include <QString>
#include <QStringList>
#include <functional>

namespace StoredUsers {
enum class TKind { Machine, Script };
// One line a user, as the question before the deletion names it.
using TFinder = std::function<QStringList(TKind kind, const QString& id)>;
void Install(TFinder finder);
QStringList Of(TKind kind, const QString& id);
} // namespace StoredUsers
