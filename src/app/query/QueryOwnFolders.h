#pragma once
// The folders the program keeps its own files in, where no answer to another program may
// go: the folder of every data alias (the data folder with its database, the program
// tables), the settings file's folder and the common folder (the engine's configuration).
#include <QString>

namespace QueryOwnFolders {
// Which of them the file at the absolute path would lie in, links and ".." resolved:
// "the data folder /srv/shop", say; empty when none.
QString Holding(const QString& path);
} // namespace QueryOwnFolders
