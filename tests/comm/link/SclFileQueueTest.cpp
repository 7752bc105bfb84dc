// The background writer of the ports' diagnostic files.
#include "LinkTestSupport.h"
#include "comm/link/SclExceptionDisplay.h"
#include "comm/link/SclFileQueue.h"
#include "comm/link/SclFiles.h"

#include <gtest/gtest.h>
#include <thread>

// Files asked for one after another are written in that order: appends to one file
// arrive as asked, and a replacing write replaces what came before it.
TEST(SclFileQueue, WritesComeInTheOrderAsked) {
  ScopedSclFolder folder;
  SclFileQueue::Write(QStringLiteral("f.log"), true, [] { return QByteArray("stale\n"); });
  SclFileQueue::Write(QStringLiteral("f.log"), false, [] { return QByteArray("0\n"); });
  for (int i = 1; i < 50; ++i)
    SclFileQueue::Write(QStringLiteral("f.log"), true, [i] { return QByteArray::number(i) + '\n'; });
  SclFileQueue::Drain();
  QByteArray expected;
  for (int i = 0; i < 50; ++i) expected += QByteArray::number(i) + '\n';
  EXPECT_EQ(folder.Text(QStringLiteral("f.log")), expected.toStdString());
}

TEST(SclFileQueue, TheTextIsMadeOnTheWritersThread) {
  ScopedSclFolder folder;
  std::thread::id madeOn;
  SclFileQueue::Write(QStringLiteral("t.log"), false, [&] {
    madeOn = std::this_thread::get_id();
    return QByteArray("x");
  });
  SclFileQueue::Drain();
  EXPECT_NE(madeOn, std::thread::id());
  EXPECT_NE(madeOn, std::this_thread::get_id());
}

// A name without a folder lies where the library's files went when it was asked for.
TEST(SclFileQueue, ARelativeNameResolvesWhenAsked) {
  ScopedSclFolder first, second;
  SetSclFileFolder(first.Path());
  SclFileQueue::Write(QStringLiteral("r.log"), false, [] { return QByteArray("here"); });
  SetSclFileFolder(second.Path());
  SclFileQueue::Drain();
  EXPECT_EQ(first.Text(QStringLiteral("r.log")), "here");
  EXPECT_FALSE(second.Exists(QStringLiteral("r.log")));
}

TEST(SclFileQueue, AFailedWriteIsShownAndTheNextFileIsStillWritten) {
  ScopedSclFolder folder;
  QStringList shown;
  SetSclExceptionDisplay([&](const QString& m) { shown << m; });
  SclFileQueue::Write(QStringLiteral("/nonexistent-folder/x.log"), false, [] { return QByteArray("lost"); });
  SclFileQueue::Write(QStringLiteral("ok.log"), false, [] { return QByteArray("kept"); });
  SclFileQueue::Drain();
  SetSclExceptionDisplay(nullptr);
  EXPECT_EQ(shown, QStringList{QStringLiteral("Path not found")});
  EXPECT_EQ(folder.Text(QStringLiteral("ok.log")), "kept");
}
