#include "widgets/WdgFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
QString& LastFolder() {
  static QString folder;
  return folder;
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

QString Ask(QFileDialog& dialog, const QString& name) {
  dialog.setDirectory(StartFolder());
  if (!name.isEmpty()) dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  const QString chosen = dialog.selectedFiles().constFirst();
  Remember(chosen);
  return chosen;
}
} // namespace WdgFileDialog
