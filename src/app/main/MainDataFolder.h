#pragma once
// The data folder the program works, held from its start to its end (DataFolderHold.h
// states what that rules out): taken before anything touches the folder or what the user's
// programs share (the scratch folders, the query server's socket, the settings).
#include <memory>

class EDataFolderHeld;
class TDataFolderHold;

// The exit status of a start refused because another program works the data folder.
inline constexpr int kFolderInUseStatus = 5;

// The hold of the data alias's folder. The default folder is made where missing, as its
// first use makes it; a configured folder that is missing is left to the first database
// open, which reports it (nullptr). Raises EDataFolderHeld where another program works it.
std::unique_ptr<TDataFolderHold> HoldDataFolder();

// Tells why the program does not start: on standard error, and, unless the start is
// scripted (nobody at the screen), in an error box, which a stop (SIGTERM) closes. The
// program's exit status.
int RefuseStart(const EDataFolderHeld& refusal, bool scripted);
