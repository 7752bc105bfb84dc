/*
 * Asks for an output file name, either typed into the line edit or chosen through a save-mode file
 * dialog limited to .DTA files. OK accepts the dialog only when the name is not empty; otherwise a
 * warning is shown and the edit takes the focus. The caller reads the name through FileName()
 * after the dialog is accepted.
 */
#include "reports/forms/TfrmChangeFile.h"

#include "platform/sys/Prompter.h"
#include "widgets/WdgFileDialog.h"
#include "widgets/WdgOkCancelRow.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmChangeFile::TfrmChangeFile(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), edtOutFile_(new QLineEdit(this)),
      dlgOutFile_(new QFileDialog(this)) {
  setObjectName(QStringLiteral("frmChangeFile"));
  setWindowTitle(QStringLiteral("Change File Name"));
  edtOutFile_->setObjectName(QStringLiteral("edtOutFile"));
  edtOutFile_->setMinimumWidth(360);
  dlgOutFile_->setObjectName(QStringLiteral("dlgOutFile"));
  dlgOutFile_->setAcceptMode(QFileDialog::AcceptSave);
  dlgOutFile_->setNameFilters({QStringLiteral("V5 Inventory Files (*.DTA)"), QStringLiteral("All Files (*.*)")});
  // A name typed without an extension gets .DTA added.
  dlgOutFile_->setDefaultSuffix(QStringLiteral("DTA"));
  dlgOutFile_->setOption(QFileDialog::DontUseNativeDialog);
  // The polls are added to a file that is there: nothing is replaced.
  dlgOutFile_->setOption(QFileDialog::DontConfirmOverwrite);

  auto* browse = new QPushButton(QStringLiteral("Browse"), this);
  browse->setObjectName(QStringLiteral("btnBrowse"));
  connect(browse, &QPushButton::clicked, this, &TfrmChangeFile::btnBrowseClick);

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Output File"), this), 0, 0);
  layout->addWidget(edtOutFile_, 1, 0, 1, 3);
  layout->addWidget(browse, 1, 3);
  layout->addLayout(WdgOkCancelRow(*this, [this] { btnOKClick(); }), 2, 0, 1, 4);
}

QString TfrmChangeFile::FileName() const { return edtOutFile_->text(); }

void TfrmChangeFile::btnBrowseClick() {
  const QString chosen = WdgFileDialog::Ask(*dlgOutFile_);
  // An empty result means the file dialog was cancelled, and the typed name stays.
  if (!chosen.isEmpty()) edtOutFile_->setText(chosen);
}

void TfrmChangeFile::btnOKClick() {
  if (edtOutFile_->text().isEmpty()) {
    edtOutFile_->setFocus();
    Prompter::Current().Ask(Prompter::Kind::Warning, windowTitle(), QStringLiteral("Please enter a File Name"), Prompter::Ok,
                            Prompter::Ok);
    return;
  }
  accept();
}
