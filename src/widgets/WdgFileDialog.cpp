/*
 * Helpers around QFileDialog. Ask opens the dialog in the folder of the last file chosen, or in
 * the home folder when there is none or that folder is gone. It remembers the new choice and
 * returns it, or returns an empty string on cancel. SuffixFollowsChosenKind keeps the default
 * suffix in step with the chosen filter.
 */
#include "widgets/WdgFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
QString& LastFolder() {
  // Shared by every dialog of the process, and empty until a file is first chosen.
  static QString folder;
  return folder;
}

// The one extension a kind of file names ("Excel CSV File (*.csv)" gives "csv"); empty for
// a kind of several extensions or of any file.
QString KindSuffix(const QString& kind) {
  static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
  static const QRegularExpression single(QStringLiteral("^\\*\\.([^*?\\[\\]./\\\\]+)$"));
  const QRegularExpressionMatch inBrackets = patterns.match(kind);
  const QStringList names = (inBrackets.hasMatch() ? inBrackets.captured(1) : kind).split(u' ', Qt::SkipEmptyParts);
  // Example: "Images (*.png *.jpg)" splits into two names and gives no suffix, while "(*.*)" fails
  // the single-extension pattern because "*" is not allowed after the dot.
  if (names.size() != 1) return {};
  const QRegularExpressionMatch one = single.match(names.constFirst());
  return one.hasMatch() ? one.captured(1) : QString();
}
} // namespace

namespace WdgFileDialog {
QString StartFolder() {
  const QString& last = LastFolder();
  return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
}

void Remember(const QString& chosenFile) {
  if (!chosenFile.isEmpty()) LastFolder() = QFileInfo(chosenFile).absolutePath();
}

void SuffixFollowsChosenKind(QFileDialog& dialog) {
  // The suffix set before this call is kept as the fallback for kinds that do not name a single
  // extension.
  const QString fallback = dialog.defaultSuffix();
  const auto follow = [&dialog, fallback](const QString& kind) {
    const QString suffix = KindSuffix(kind);
    dialog.setDefaultSuffix(suffix.isEmpty() ? fallback : suffix);
  };
  follow(dialog.selectedNameFilter());
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
}

QString Ask(QFileDialog& dialog, const QString& name) {
  dialog.setDirectory(StartFolder());
  if (!name.isEmpty()) dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  const QString chosen = dialog.selectedFiles().constFirst();
  Remember(chosen);
  return chosen;
}
} // namespace WdgFileDialog
