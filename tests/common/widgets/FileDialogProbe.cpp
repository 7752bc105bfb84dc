#include "FileDialogProbe.h"

#include "widgets/WdgFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

FileDialogProbe::FileDialogProbe() : oldHome_(qgetenv("HOME")), oldWork_(QDir::currentPath()) {
  qputenv("HOME", QFile::encodeName(home_.path()));
  QDir::setCurrent(work_.path());
  QTemporaryDir gone;
  WdgFileDialog::Remember(gone.filePath(QStringLiteral("chosen.txt")));
}

FileDialogProbe::~FileDialogProbe() {
  QDir::setCurrent(oldWork_);
  qputenv("HOME", oldHome_);
}

void FileDialogProbe::AnswerNext(const QString& file) {
  openedIn_.clear();
  offered_.clear();
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [this, timer, file] {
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
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(file);
    QTest::keyClick(name, Qt::Key_Return);
  });
  timer->start(5);
}
