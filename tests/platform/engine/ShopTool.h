#pragma once
// A shop's own program on the database beside this one (a report tool, a backup), played by
// a program of the database library alone (shoptool/), in a process of its own.
#include <QString>
#include <QStringList>

#include <sys/types.h>

// The tool holding a lock of the engine until it is let go.
class ShopToolHold {
public:
  // Runs the statements on the database file and waits until the tool says it holds.
  ShopToolHold(const QString& file, const QStringList& statements);
  ~ShopToolHold();
  ShopToolHold(const ShopToolHold&) = delete;
  ShopToolHold& operator=(const ShopToolHold&) = delete;

  bool Held() const { return held_; }
  // Lets go: the tool commits what it began and closes the file. Safe inside a wait of the
  // engine (it only writes a byte), and more than once.
  void Release();
  // Lets go and waits for the tool's end: 0 where every statement ran.
  int Finish();

private:
  pid_t child_ = -1;
  int input_ = -1;
  int output_ = -1;
  bool held_ = false;
  int status_ = -1;
};

// The tool opening the file to read and closing it again, round after round.
class ShopToolReader {
public:
  // Returns once the tool has made its first round.
  ShopToolReader(const QString& file, long rounds);
  ~ShopToolReader();
  ShopToolReader(const ShopToolReader&) = delete;
  ShopToolReader& operator=(const ShopToolReader&) = delete;

  // Ends the rounds and waits for the tool's end: 0 where it ended well; the rounds made.
  int Finish(long* rounds = nullptr);

private:
  pid_t child_ = -1;
  int input_ = -1;
  int output_ = -1;
  int status_ = -1;
};
