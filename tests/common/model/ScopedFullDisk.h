#pragma once
// The data folder's disk as a full one, for the scope: its database cannot grow, so a write
// that needs room fails as on a disk without any (the database library's "database or disk
// is full"), and every disk is asked about reports no room left. Afterwards the database
// may grow again and the disks report their own room.
class ScopedFullDisk {
public:
  ScopedFullDisk();
  ~ScopedFullDisk();
  ScopedFullDisk(const ScopedFullDisk&) = delete;
  ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;
};
