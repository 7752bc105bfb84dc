/*
 * Reads and edits an INI-style profile file through ProfileText, under a per-path mutex from
 * ProfileLocks. Reads take the parsed text from ProfileReadCache, so a missing or unreadable file
 * reads as empty. Writes check names and value first, then, holding the lock, load the file
 * afresh, change the text, drop the cached copy and replace the file whole through SafeFileWrite.
 * Names are trimmed of blanks before use, so " Key " and "Key" name one entry.
 */
#include "platform/profile/ProfileFile.h"

#include "platform/profile/EProfileError.h"
#include "platform/profile/ProfileLocks.h"
#include "platform/profile/ProfileReadCache.h"
#include "platform/profile/ProfileText.h"
#include "platform/profile/SafeFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <mutex>

namespace {
enum class Load { Read, Missing, Unreadable };

// Tells a missing file apart from one that exists but cannot be opened or read fully; bytes only
// matters on Read.
Load loadBytes(const QString& path, QByteArray& bytes) {
  QFile file(path);
  if (!file.exists()) return Load::Missing;
  if (!file.open(QIODevice::ReadOnly)) return Load::Unreadable;
  bytes = file.readAll();
  return file.error() == QFileDevice::NoError ? Load::Read : Load::Unreadable;
}

// The text of the file for a read: a missing or unreadable file reads as empty.
std::shared_ptr<const ProfileText> readText(const QString& path) { return ProfileReadCache::Text(path); }

// The text of the file for an edit: a file that exists but cannot be read is never
// replaced, or its other settings would be lost.
ProfileText editText(const QString& path) {
  QByteArray bytes;
  // A missing file gives an empty text to edit, so Write creates the file.
  if (loadBytes(path, bytes) == Load::Unreadable)
    throw EProfileError(QStringLiteral("Cannot read file %1").arg(path));
  return ProfileText::Parse(bytes);
}

bool hasLineBreak(const QString& text) {
  return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

QString checkedSection(const QString& section) {
  const QString name = ProfileText::TrimBlanks(section);
  // A "]" would close the "[Section]" header early, and a line break would split it across lines.
  if (name.isEmpty() || hasLineBreak(name) || name.contains(QLatin1Char(']')))
    throw EProfileError(QStringLiteral("Invalid section name \"%1\"").arg(section));
  return name;
}

QString checkedKey(const QString& key) {
  const QString name = ProfileText::TrimBlanks(key);
  // An "=" would move the split between key and value, and a leading "[" or ";" would make the
  // line read as a section header or a comment.
  if (name.isEmpty() || hasLineBreak(name) || name.contains(QLatin1Char('=')) ||
      name.startsWith(QLatin1Char('[')) || name.startsWith(QLatin1Char(';')))
    throw EProfileError(QStringLiteral("Invalid key name \"%1\"").arg(key));
  return name;
}
} // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

const QString& ProfileFile::Path() const { return path_; }

std::optional<QString> ProfileFile::Read(const QString& section, const QString& key) const {
  // Takes the same path lock as the writers, so a read waits for a write in progress on this path.
  std::lock_guard<std::mutex> hold(ProfileLocks::ForPath(path_));
  return readText(path_)->Value(ProfileText::TrimBlanks(section), ProfileText::TrimBlanks(key));
}

void ProfileFile::Write(const QString& section, const QString& key, const QString& value) {
  const QString sectionName = checkedSection(section);
  const QString keyName = checkedKey(key);
  // These checks come before the lock and the load, so bad input throws without touching the file.
  if (hasLineBreak(value))
    throw EProfileError(QStringLiteral("The value of %1 holds a line break").arg(keyName));
  std::lock_guard<std::mutex> hold(ProfileLocks::ForPath(path_));
  ProfileText text = editText(path_);
  text.SetValue(sectionName, keyName, value);
  // The kept copy is dropped before the file is replaced, so no later read is served the text from
  // before this write.
  ProfileReadCache::Forget(path_);
  SafeFileWrite::Replace(path_, text.Bytes());
}

void ProfileFile::DeleteKey(const QString& section, const QString& key) {
  std::lock_guard<std::mutex> hold(ProfileLocks::ForPath(path_));
  // Deleting from a missing file returns at once rather than creating an empty file.
  if (!QFileInfo::exists(path_)) return;
  ProfileText text = editText(path_);
  // When the key was absent nothing is written, and the file keeps its stamp and its cached text.
  if (!text.RemoveKey(ProfileText::TrimBlanks(section), ProfileText::TrimBlanks(key))) return;
  ProfileReadCache::Forget(path_);
  SafeFileWrite::Replace(path_, text.Bytes());
}

bool ProfileFile::HasSection(const QString& section) const {
  std::lock_guard<std::mutex> hold(ProfileLocks::ForPath(path_));
  return readText(path_)->HasSection(ProfileText::TrimBlanks(section));
}

QStringList ProfileFile::Sections() const {
  std::lock_guard<std::mutex> hold(ProfileLocks::ForPath(path_));
  return readText(path_)->Sections();
}

QStringList ProfileFile::Keys(const QString& section) const {
  std::lock_guard<std::mutex> hold(ProfileLocks::ForPath(path_));
  return readText(path_)->Keys(ProfileText::TrimBlanks(section));
}
