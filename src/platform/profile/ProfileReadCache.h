#pragma once
// Profile files kept parsed between reads while the file on disk stays the same: a line
// opening, a session starting, each reads its settings again, and a file of many entries
// would be read and parsed for every one of them.
//
// A file is known again by its device, inode, size and change and modification times.
// One changed less than a fifth of a second before it was looked at is not kept: a change
// in the same tick of the file system's clock could leave those times as they were.
#include "platform/profile/ProfileText.h"

#include <QString>
#include <memory>

namespace ProfileReadCache {
// The file's text; empty when it is missing or cannot be read (never kept then).
std::shared_ptr<const ProfileText> Text(const QString& path);
// Drops what is kept of the file (after this process wrote it).
void Forget(const QString& path);
} // namespace ProfileReadCache
