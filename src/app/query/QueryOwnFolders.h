#pragma once
// The folders the program keeps its own files in, where no answer to another program may
// go: the folder of every data alias (the data folder with its database, the program
// tables), the settings file's folder and the common folder (the engine's configuration).
#include <QString>

namespace QueryOwnFolders {
// Why no file may be written into the folder open at the descriptor: "The file would lie
// in the program's own files, in the data folder /srv/shop", say, when it is one of them or
// lies below one, found by walking up from the folder itself as the system leads ("..",
// whatever links led to it); or why that could not be made sure of (a folder on the way, or
// one of the program's own, that cannot be looked at). Empty when the folder is free.
QString WhyRefused(int folder);
} // namespace QueryOwnFolders
