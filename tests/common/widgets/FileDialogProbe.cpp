/*
 * Isolates a file dialog test and answers the dialog as a user would. The constructor swaps HOME
 * and the working folder for temporary ones and remembers a file in a folder that is deleted at
 * once; the destructor puts both back. AnswerNext polls for the next modal file dialog and records
 * where it opened and what it offered. It then picks kinds with the arrow keys, types the name and
 * presses Return, while a second timer answers any question box.
 */
#include "FileDialogProbe.h"

#include "widgets/WdgFileDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

FileDialogProbe::FileDialogProbe() : oldHome_(qgetenv("HOME")), oldWork_(QDir::currentPath()) {
  qputenv("HOME", QFile::encodeName(home_.path()));
  QDir::setCurrent(work_.path());
  // gone is removed when the constructor returns, so the remembered folder no longer exists.
  QTemporaryDir gone;
  WdgFileDialog::Remember(gone.filePath(QStringLiteral("chosen.txt")));
}

FileDialogProbe::~FileDialogProbe() {
  QDir::setCurrent(oldWork_);
  qputenv("HOME", oldHome_);
}

namespace {
// Chooses the kind from the dialog's list with the arrow keys, as a user does.
void ChooseKind(QFileDialog& dialog, const QString& kind) {
  auto* kinds = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  const int wanted = kinds ? kinds->findText(kind) : -1;
  if (wanted < 0) {
    ADD_FAILURE() << "the dialog offers no kind " << kind.toStdString();
    return;
  }
  kinds->setFocus();
  // The steps are capped at the item count, so a list that ignores a key cannot loop forever.
  for (int step = 0; step < kinds->count() && kinds->currentIndex() != wanted; ++step)
    QTest::keyClick(kinds, kinds->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
  EXPECT_EQ(kinds->currentIndex(), wanted) << "the kind " << kind.toStdString() << " was not chosen";
}
} // namespace

void FileDialogProbe::AnswerNext(const QString& file, const QStringList& kinds) {
  // Results of an earlier answer are cleared, so a dialog that never opens leaves them empty.
  openedIn_.clear();
  offered_.clear();
  questions_.clear();
  // The timer has no parent; it polls every 5 ms and deletes itself once it finds the dialog.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [this, timer, file, kinds] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    timer->stop();
    timer->deleteLater();
    openedIn_ = dialog->directory().absolutePath();
    offered_ = dialog->nameFilters();
    if (file.isEmpty()) {
      dialog->reject();
      return;
    }
    for (const QString& kind : kinds) ChooseKind(*dialog, kind);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(file);
    // A question the dialog asks comes up inside the key's handling.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        questions_ << box->text();
        // Yes is clicked when the box has it; otherwise the box is rejected.
        if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
        else box->reject();
      }
    });
    answer.start(5);
    QTest::keyClick(name, Qt::Key_Return);
  });
  timer->start(5);
}
