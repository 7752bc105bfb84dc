#include "reports/forms/PollExportFile.h"

#include "model/PollExport.h"
#include "widgets/WdgFileDialog.h"

#include <QFileDialog>

namespace {
PollExportFile::Chooser& Installed() {
  static PollExportFile::Chooser chooser;
  return chooser;
}
} // namespace

namespace PollExportFile {
QString Ask(QWidget* parent) {
  if (Installed()) return Installed()(parent);
  QFileDialog dialog(parent, QStringLiteral("Export"));
  dialog.setObjectName(QStringLiteral("dlgSave"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(PollExport::FileFilters());
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  WdgFileDialog::SuffixFollowsChosenKind(dialog);
  // An export is added to the end of a file that is there: nothing is replaced.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  return WdgFileDialog::Ask(dialog);
}

void SetChooser(Chooser chooser) { Installed() = std::move(chooser); }
} // namespace PollExportFile
