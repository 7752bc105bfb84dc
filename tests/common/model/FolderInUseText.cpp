#include "FolderInUseText.h"

#include <QRegularExpression>

// Folder and program are escaped so they match literally; the user matches any text up to a comma,
// and the start time matches any timestamp.
QString FolderInUsePattern(const QString& folder, const QString& program, qint64 pid) {
  return QStringLiteral("The data folder %1 is in use by %2 \\(user [^,]+, process %3, started \\d{4}-\\d\\d-\\d\\d "
                        "\\d\\d:\\d\\d:\\d\\d\\): only one program works a data folder at a time\\.")
      .arg(QRegularExpression::escape(folder), QRegularExpression::escape(program), QString::number(pid));
}
