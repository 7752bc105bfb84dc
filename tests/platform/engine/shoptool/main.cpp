// A shop's own program on the database beside tillbridge (a report tool, a backup): it
// reaches the file through the database library itself, with none of the program's code.
//
//   engine-shop-tool hold FILE STATEMENT...  runs the statements, writes "held" and waits
//       for a line or the end of its input (at most 30 s), then commits what it began and
//       closes the file: a lock of the engine held for a moment.
//   engine-shop-tool read FILE ROUNDS        opens the file to read, counts its tables and
//       closes it again, round after round, until its input ends or the rounds are done;
//       writes "reading" once its first round is made, and at the end how many it made.
// Exit status 0 when every statement it had to run ran.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {
// Whether the input has a line or has ended, waiting at most the milliseconds given.
bool InputCame(int waitMs) {
  pollfd in{0, POLLIN, 0};
  return ::poll(&in, 1, waitMs) > 0;
}

int Hold(const char* file, int count, char** statements) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 2;
  for (int i = 0; i < count; ++i) {
    char* error = nullptr;
    if (sqlite3_exec(db, statements[i], nullptr, nullptr, &error) != SQLITE_OK) {
      std::fprintf(stderr, "%s: %s\n", statements[i], error ? error : "");
      return 3;
    }
  }
  std::printf("held\n");
  std::fflush(stdout);
  InputCame(30000);
  if (!sqlite3_get_autocommit(db) && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return 4;
  return sqlite3_close(db) == SQLITE_OK ? 0 : 5;
}

int Read(const char* file, long rounds) {
  long made = 0;
  for (; made < rounds && !InputCame(0); ++made) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
      sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (made == 0) {
      std::printf("reading\n");
      std::fflush(stdout);
    }
  }
  std::printf("%ld\n", made);
  return 0;
}
} // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "hold") == 0) return Hold(argv[2], argc - 3, argv + 3);
  if (argc == 4 && std::strcmp(argv[1], "read") == 0) return Read(argv[2], std::atol(argv[3]));
  std::fprintf(stderr, "usage: engine-shop-tool hold FILE STATEMENT... | read FILE ROUNDS\n");
  return 1;
}
