#pragma once
// The progress lines of a session, as its window's memo shows them: protocol modules add
// lines and append single letters to the last one. Whoever shows the lines (the window, a
// command-line driver) follows the two signals.
//
// A session's window also keeps the lines where they outlast the program (its row of the
// communication log): as the session goes, whenever a step asks (Keep), and whole once
// the session has ended (Logged). Without a keeper the lines are only shown, or printed,
// as they come.
#include <QObject>
#include <QStringList>

#include <functional>

class TProgressLines : public QObject {
  Q_OBJECT
public:
  explicit TProgressLines(QObject* parent = nullptr) : QObject(parent) {}

  const QStringList& Lines() const { return lines_; }
  QString Last() const { return lines_.isEmpty() ? QString() : lines_.last(); }
  void Add(const QString& line);
  // Appends to the last line (starting one when there is none).
  void AppendToLast(const QString& text);
  // Puts line in the place of the last line (adds it when there is none).
  void ReplaceLast(const QString& line);
  void Clear();

  // Writes the lines so far where they are kept; it may raise.
  void SetKeeper(std::function<void(const QStringList&)> keeper) { keeper_ = std::move(keeper); }
  bool HasKeeper() const { return bool(keeper_); }
  // The lines so far are written where they are kept (nothing without a keeper). A keep
  // that fails is given up: the next one, or the session's end, writes every line.
  void Keep();
  // The session has ended, and every one of its lines is kept: Logged is told.
  void MarkLogged() { Q_EMIT Logged(); }

Q_SIGNALS:
  void LineAdded(const QString& line);
  void LastLineChanged(const QString& line);
  void Logged();

private:
  QStringList lines_;
  std::function<void(const QStringList&)> keeper_;
};
