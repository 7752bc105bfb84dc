#pragma once
// For the tests of windows that ask for a file: a user's home and a working folder of the
// test's own, and an answer to the next file dialog that keeps the folder it opened in.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class FileDialogProbe {
public:
  // HOME and the working folder point at folders of their own until the probe goes, and no
  // folder is remembered from an earlier choice (the one remembered is gone).
  FileDialogProbe();
  ~FileDialogProbe();
  FileDialogProbe(const FileDialogProbe&) = delete;
  FileDialogProbe& operator=(const FileDialogProbe&) = delete;

  QString Home() const { return home_.path(); }
  QString Work() const { return work_.path(); }
  // A third folder to choose files in.
  QString Elsewhere() const { return elsewhere_.path(); }

  // Answers the next file dialog that opens: the folder it opens in goes to OpenedIn() and
  // the kinds of file it offers to Offered(); the user chooses each of `kinds` in turn from
  // its list of kinds, then it is accepted with `file` typed as its file name, or cancelled
  // when `file` is empty.
  void AnswerNext(const QString& file, const QStringList& kinds = {});
  QString OpenedIn() const { return openedIn_; }
  QStringList Offered() const { return offered_; }
  // The questions the dialog asked once its file was chosen (whether to replace a file
  // that is there), each answered Yes.
  QStringList Questions() const { return questions_; }

private:
  QTemporaryDir home_, work_, elsewhere_;
  QByteArray oldHome_;
  QString oldWork_;
  QString openedIn_;
  QStringList offered_;
  QStringList questions_;
};
