// File dialogs open in the user's home until a file is chosen, then in the folder of the
// last file chosen in any of them; never in the working folder.
#include "FileDialogProbe.h"

#include "widgets/WdgFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
// Builds a dialog in save mode and hands it to Ask with the name to offer, which is empty by
// default; Ask gives back the chosen path, or an empty string when the probe answers with none.
QString AskSave(const QString& name = {}) {
  QFileDialog dialog;
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  return WdgFileDialog::Ask(dialog, name);
}
} // namespace

TEST(WdgFileDialog, OpensInTheHomeFolderThenWhereTheLastFileWasChosen) {
  FileDialogProbe probe;
  EXPECT_EQ(WdgFileDialog::StartFolder().toStdString(), probe.Home().toStdString());

  // The first answer lies outside the home folder, so the next start folder can be told apart from
  // the home folder the first dialog opened in.
  const QString chosen = QDir(probe.Elsewhere()).filePath(QStringLiteral("first.txt"));
  probe.AnswerNext(chosen);
  EXPECT_EQ(AskSave(), chosen);
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Home().toStdString());
  EXPECT_EQ(WdgFileDialog::StartFolder().toStdString(), probe.Elsewhere().toStdString());

  probe.AnswerNext({});  // cancelled: the folder stays
  EXPECT_EQ(AskSave(), QString());
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Elsewhere().toStdString());
  EXPECT_EQ(WdgFileDialog::StartFolder().toStdString(), probe.Elsewhere().toStdString());

  // A later choice in the home folder moves the start back to home; the last file chosen counts,
  // not the first.
  const QString home = QDir(probe.Home()).filePath(QStringLiteral("second.txt"));
  probe.AnswerNext(home);
  EXPECT_EQ(AskSave(), home);
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Elsewhere().toStdString());
  EXPECT_EQ(WdgFileDialog::StartFolder().toStdString(), probe.Home().toStdString());
}

TEST(WdgFileDialog, AFolderRemovedSinceItWasChosenGivesTheHomeFolder) {
  FileDialogProbe probe;
  QDir(probe.Elsewhere()).mkdir(QStringLiteral("gone"));
  // Remember records a chosen path without a dialog; the start folder is that file's folder for as
  // long as the folder exists.
  WdgFileDialog::Remember(QDir(probe.Elsewhere()).filePath(QStringLiteral("gone/file.txt")));
  EXPECT_EQ(WdgFileDialog::StartFolder().toStdString(), (probe.Elsewhere() + QStringLiteral("/gone")).toStdString());
  // Once the remembered folder is removed, StartFolder falls back to the home folder and not to
  // the working folder.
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
  // The offered name is read back from the dialog's own name field.
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), "LogExp");
}

// A name typed without an extension takes the chosen kind's, as desktop save dialogs add it;
// a kind of any file or of several extensions adds the default, and a typed extension stays.
TEST(WdgFileDialog, ANameWithoutAnExtensionTakesTheChosenKindsExtension) {
  const QStringList offered{QStringLiteral("Export File (*.txt)"), QStringLiteral("Excel CSV File (*.csv)"),
                            QStringLiteral("Pictures (*.png *.jpg)"), QStringLiteral("All Files (*)")};
  // chosen is the list of kinds the probe reports as picked: none, one, or two as in the fourth
  // case, where the default txt is added and not the first kind's csv.
  const struct {
    QStringList chosen;
    const char* typed;
    const char* saved;
  } cases[] = {
      {{}, "polls", "polls.txt"},
      {{"Excel CSV File (*.csv)"}, "polls", "polls.csv"},
      {{"Excel CSV File (*.csv)"}, "polls.dat", "polls.dat"},
      {{"Excel CSV File (*.csv)", "Export File (*.txt)"}, "polls", "polls.txt"},
      {{"Pictures (*.png *.jpg)"}, "polls", "polls.txt"},
      {{"All Files (*)"}, "polls", "polls.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen.join(QStringLiteral(", ")).toStdString() + " " + c.typed);
    FileDialogProbe probe;
    const QDir folder(probe.Elsewhere());
    probe.AnswerNext(folder.filePath(QLatin1String(c.typed)), c.chosen);
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(offered);
    // txt is the extension added whenever no single-extension kind decides, as in the empty,
    // two-kind, picture and any-file cases.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    WdgFileDialog::SuffixFollowsChosenKind(dialog);
    // For example, "polls" with the CSV kind chosen is expected back as the probe folder's
    // "polls.csv".
    EXPECT_EQ(WdgFileDialog::Ask(dialog).toStdString(), folder.filePath(QLatin1String(c.saved)).toStdString());
  }
}
