#include "ShopTool.h"

#if TB_TEST_SHOP_TOOL
#include <QFile>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
struct ToolProcess {
  pid_t pid = -1;
  int input = -1;  // the tool's standard input, written here (a socket: a tool that ended
                   // early makes a write fail, not end the test with SIGPIPE)
  int output = -1; // its standard output, read here
};

// Started as a program of its own at once after the fork, so that it shares none of this
// process's state of the database library (a connection's locks are the process's).
ToolProcess StartTool(const QStringList& arguments) {
  std::vector<QByteArray> words{QByteArray(TB_ENGINE_SHOP_TOOL)};
  for (const QString& argument : arguments) words.push_back(QFile::encodeName(argument));
  std::vector<char*> argv;
  for (QByteArray& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int in[2] = {-1, -1}, out[2] = {-1, -1};
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[1], 0);
    ::dup2(out[1], 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[1]);
  ::close(out[1]);
  return {pid, in[0], out[0]};
}

QByteArray ToolLine(int fd) {
  QByteArray line;
  char c = 0;
  while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

int ToolEnded(ToolProcess& tool) {
  if (tool.input >= 0) ::close(tool.input);
  tool.input = -1;
  int status = -1;
  if (tool.pid > 0) ::waitpid(tool.pid, &status, 0);
  tool.pid = -1;
  if (tool.output >= 0) ::close(tool.output);
  tool.output = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
} // namespace

ShopToolHold::ShopToolHold(const QString& file, const QStringList& statements) {
  const ToolProcess tool = StartTool(QStringList{QStringLiteral("hold"), file} + statements);
  child_ = tool.pid;
  input_ = tool.input;
  output_ = tool.output;
  held_ = child_ > 0 && ToolLine(output_) == "held";
}

ShopToolHold::~ShopToolHold() { Finish(); }

void ShopToolHold::Release() {
  if (input_ >= 0) (void)!::send(input_, "\n", 1, MSG_NOSIGNAL);
}

int ShopToolHold::Finish() {
  if (child_ <= 0) return status_;
  Release();
  ToolProcess tool{child_, input_, output_};
  status_ = ToolEnded(tool);
  child_ = -1;
  input_ = output_ = -1;
  return status_;
}

ShopToolReader::ShopToolReader(const QString& file, long rounds) {
  const ToolProcess tool = StartTool({QStringLiteral("read"), file, QString::number(rounds)});
  child_ = tool.pid;
  input_ = tool.input;
  output_ = tool.output;
  ToolLine(output_); // "reading": its first round is made
}

ShopToolReader::~ShopToolReader() { Finish(); }

int ShopToolReader::Finish(long* rounds) {
  if (child_ <= 0) return status_;
  ::close(input_);
  const QByteArray made = ToolLine(output_);
  if (rounds) *rounds = made.toLong();
  ToolProcess tool{child_, -1, output_};
  status_ = ToolEnded(tool);
  child_ = -1;
  input_ = output_ = -1;
  return status_;
}
#endif
