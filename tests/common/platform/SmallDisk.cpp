/*
 * Mounts a size-limited tmpfs over a new temporary folder and fills or frees it through one filler
 * file. Where the mount is refused, it reruns the current test case in a child under unshare, with
 * user and mount namespaces of its own, and reads the child's gtest report for the verdict. The
 * constructor sets either mounted_ or a reason in why_, and the destructor unmounts only what it
 * mounted. An environment variable marks the rerun child, so the child fails instead of starting
 * yet another rerun.
 */
#include "SmallDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {
// Set for the child that runs a case again in its own namespace: it does not try once more.
constexpr char kInOwnNamespace[] = "TB_SMALL_DISK_NAMESPACE";
// Two minutes for the rerun child; after that it is killed and the case fails with whatever it
// printed.
constexpr int kChildLimitMs = 120000;

// Fill and Free both go through this path, so Free removes exactly what Fill wrote.
QString FillerPath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("filler")); }
} // namespace

SmallDisk::SmallDisk(qint64 bytes) {
  // Without a temporary folder there is nothing to mount over: Mounted stays false and Why says
  // so.
  if (!folder_.isValid()) {
    why_ = QStringLiteral("no temporary folder: ") + folder_.errorString();
    return;
  }
  // For example, bytes 65536 gives "size=65536,mode=0755"; the mode applies to the tmpfs root,
  // which covers the temporary folder.
  const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
  if (::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              options.constData()) == 0) {
    mounted_ = true;
    return;
  }
  // The message names CAP_SYS_ADMIN whatever errno was, and appends the system's text for it.
  why_ = QStringLiteral("mounting a tmpfs needs CAP_SYS_ADMIN (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH lets the unmount succeed even with files still open. It runs in the body, before
  // the member folder_ is destroyed, so the folder is removed only after the tmpfs is gone.
  if (mounted_) ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
}

void SmallDisk::Fill() {
  QFile filler(FillerPath(Path()));
  // Append makes a second Fill continue the same file; Unbuffered sends each write straight to the
  // system, so the first refused write ends the loop. If the file cannot be opened, Fill returns
  // with the disk unfilled.
  if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
  const QByteArray chunk(4096, '\0');
  while (filler.write(chunk) > 0) {
  }
  // The last pages of the disk, smaller than a chunk.
  while (filler.write(chunk.constData(), 512) > 0) {
  }
}

// Deleting the one filler file gives back all the room Fill took.
void SmallDisk::Free() { QFile::remove(FillerPath(Path())); }

void RunWhereADiskMounts(const QString& why) {
  // Inside the rerun child this variable is set, so a second refusal is a failure rather than
  // another rerun.
  if (qEnvironmentVariableIsSet(kInOwnNamespace)) {
    ADD_FAILURE() << "no disk could be mounted in the test's own namespace: " << why.toStdString();
    return;
  }
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Selects only this case, e.g. "--gtest_filter=Suite.Case", so the child's report holds a single
  // test.
  const QString filter = QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(info->test_suite_name()),
                                                                     QLatin1String(info->name()));
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QLatin1String(kInOwnNamespace), QStringLiteral("1"));
  child.setProcessEnvironment(environment);
  // Merged channels make readAll return gtest's whole report, which the checks below search.
  child.setProcessChannelMode(QProcess::MergedChannels);
  // The child runs this same test binary as root of its own user namespace, with a private mount
  // namespace in which it may mount tmpfs.
  child.start(QStringLiteral("unshare"), {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                                          QCoreApplication::applicationFilePath(), filter});
  // GTEST_SKIP returns only from this function, which is why the calling case must return right
  // after it.
  if (!child.waitForStarted()) GTEST_SKIP() << why.toStdString() << "; unshare cannot be run: " << child.errorString().toStdString();
  if (!child.waitForFinished(kChildLimitMs)) {
    child.kill();
    child.waitForFinished();
    ADD_FAILURE() << "the case in its own namespace did not end:\n" << child.readAll().toStdString();
    return;
  }
  const QString out = QString::fromLocal8Bit(child.readAll());
  // gtest prints this banner whenever the binary ran at all, so its absence means unshare itself
  // could not make the namespaces.
  if (!out.contains(QLatin1String("[==========]"))) // the namespace could not be made
    GTEST_SKIP() << why.toStdString() << "; nor a namespace of the test's own: " << out.trimmed().toStdString();
  // A child that skipped, for example because it still could not mount, makes this case skip with
  // the child's output.
  if (out.contains(QLatin1String("[  SKIPPED ] 1 test"))) GTEST_SKIP() << out.toStdString();
  // A pass needs a normal exit, exit code 0 and gtest's own line for one passed test.
  EXPECT_TRUE(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
              out.contains(QLatin1String("[  PASSED  ] 1 test")))
      << "the case in its own namespace:\n"
      << out.toStdString();
}
