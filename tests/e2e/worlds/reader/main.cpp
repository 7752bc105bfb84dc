// A shop's report tool, as the folder worlds run it beside the programs: it opens the data
// folder's database with the database library alone, reads the stored polls and closes it
// again, over and over, until SIGTERM or SIGINT; then it says how often it read and ends.
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <ctime>

namespace {
volatile std::sig_atomic_t stopped = 0;

void Stop(int) { stopped = 1; }

// One open, read and close of the database; whether every poll could be read.
bool ReadOnce(const char* path) {
  sqlite3* db = nullptr;
  bool read = false;
  if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 200);
    sqlite3_stmt* polls = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT \"Poll Id\", \"Store Number\" FROM \"AllPolls\"", -1, &polls, nullptr) == SQLITE_OK) {
      int step = SQLITE_ROW;
      while ((step = sqlite3_step(polls)) == SQLITE_ROW) {
      }
      read = step == SQLITE_DONE;
    }
    sqlite3_finalize(polls);
  }
  sqlite3_close(db);
  return read;
}
} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATABASE\n", argv[0]);
    return 2;
  }
  std::signal(SIGTERM, Stop);
  std::signal(SIGINT, Stop);
  long reads = 0;
  long failed = 0;
  const timespec pause{0, 20 * 1000 * 1000};
  while (!stopped) {
    (ReadOnce(argv[1]) ? reads : failed) += 1;
    nanosleep(&pause, nullptr);
  }
  std::printf("reader: %ld reads, %ld failed\n", reads, failed);
  return 0;
}
