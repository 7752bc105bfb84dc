// The main of every test program: a Qt application object for the test's thread,
// settings and data kept inside a temporary home, then GoogleTest. What other processes of
// the machine share by a fixed place (serial lines' lock files, local sockets) is kept in
// that home too: copies of a test program run side by side, beside the program itself, and
// neither sees the other's locks or sockets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#ifdef TB_TEST_GUI
#include <QApplication>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

int main(int argc, char** argv) {
  // Nothing a test does may touch the real user's settings or data.
  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
  const QString locks = home.path() + QStringLiteral("/locks");
  QDir().mkpath(locks);
  qputenv("TB_LOCK_DIR", QFile::encodeName(locks));
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TestApp app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
