// File dialogs open in the user's home until a file is chosen, then in the folder of the
// last file chosen in any of them; never in the working folder.
#include "FileDialogProbe.h"

#include "widgets/WdgFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
QString AskSave(const QString& name = {}) {
  QFileDialog dialog;
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  return WdgFileDialog::Ask(dialog, name);
}
} // namespace

TEST(WdgFileDialog, OpensInTheHomeFolderThenWhereTheLastFileWasChosen) {
  FileDialogProbe probe;
  EXPECT_EQ(WdgFileDialog::StartFolder().toStdString(), probe.Home().toStdString());

  const QString chosen = QDir(probe.Elsewhere()).filePath(QStringLiteral("first.txt"));
  probe.AnswerNext(chosen);
  EXPECT_EQ(AskSave(), chosen);
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Home().toStdString());
  EXPECT_EQ(WdgFileDialog::StartFolder().toStdString(), probe.Elsewhere().toStdString());

  probe.AnswerNext({});  // cancelled: the folder stays
  EXPECT_EQ(AskSave(), QString());
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Elsewhere().toStdString());
  EXPECT_EQ(WdgFileDialog::StartFolder().toStdString(), probe.Elsewhere().toStdString());

  const QString home = QDir(probe.Home()).filePath(QStringLiteral("second.txt"));
  probe.AnswerNext(home);
  EXPECT_EQ(AskSave(), home);
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Elsewhere().toStdString());
  EXPECT_EQ(WdgFileDialog::StartFolder().toStdString(), probe.Home().toStdString());
}

TEST(WdgFileDialog, AFolderRemovedSinceItWasChosenGivesTheHomeFolder) {
  FileDialogProbe probe;
  QDir(probe.Elsewhere()).mkdir(QStringLiteral("gone"));
  WdgFileDialog::Remember(QDir(probe.Elsewhere()).filePath(QStringLiteral("gone/file.txt")));
  EXPECT_EQ(WdgFileDialog::StartFolder().toStdString(), (probe.Elsewhere() + QStringLiteral("/gone")).toStdString());
  QDir(probe.Elsewhere()).rmdir(QStringLiteral("gone"));
  EXPECT_EQ(WdgFileDialog::StartFolder().toStdString(), probe.Home().toStdString());
}

TEST(WdgFileDialog, TheOfferedNameIsInTheStartFolder) {
  FileDialogProbe probe;
  probe.AnswerNext({});
  QFileDialog dialog;
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  WdgFileDialog::Ask(dialog, QStringLiteral("LogExp"));
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Home().toStdString());
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), "LogExp");
}
