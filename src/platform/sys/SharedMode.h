#pragma once
// What the program makes in a data folder, which several accounts of a shop may share, gets
// the permissions that go with the folder's: beside what the umask gives, read and write
// (and search, for a folder) for the owner and for the group where each may write the
// folder, and the folder's group where that group may write it (a set-group-id folder
// gives it; a member of the group gives it). So a folder only its owner may write keeps
// files only its owner may write, and the shop's accounts that share a group-writable
// folder may each write what the others made. The group is as far as sharing goes: where
// every account may write the folder (a folder open to all, with the sticky bit or
// without), the others get read (and search) at most, never write, whatever the umask
// gives; any local account could otherwise rewrite the shop's polls. A folder made keeps
// its parent's set-group-id bit.
//
// Only what is this user's own is changed: it is widened to what the folder asks, and
// write for others is taken from it (an earlier version gave it in a folder open to all).
// Another user's file, and a file with other names, stay as they are.
#include <sys/stat.h>
#include <sys/types.h>

namespace SharedMode {
// The permissions the folder asks for on a file (or a folder) made in it.
mode_t Bits(mode_t folderMode, bool forFolder);
// Gives the open file or folder, where it is this user's own, what the folder asks, and
// the folder's group where that group may write the folder. The descriptor must be opened
// for reading or writing (not as a path alone).
void Give(int fd, const struct stat& folder);
// The same, the folder given as an open descriptor (a path alone will do).
void GiveIn(int folderFd, int fd);
// The same for the regular file at the name in the folder; a link at the name is not
// followed, and nothing is waited on. The file is reached as a path alone, never opened to
// read or write: closing such a descriptor lets go of none of the record locks this
// process holds on the file (the database engine's on its files).
void GiveAt(int folderFd, const char* name);
} // namespace SharedMode
