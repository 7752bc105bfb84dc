// A cell's mouse, key, enter and exit handlers run for its editor, with the editor as sender.
#include "ProgramGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Keeps every handler call as a line in the order the calls came, plus the sender of the latest
// one, so a test can check both what ran and which object sent it.
struct EditorLog {
  std::vector<std::string> lines;
  QObject* sender = nullptr;
  void Add(QObject* from, const std::string& line) {
    sender = from;
    lines.push_back(line);
  }
  // A linear search over all lines recorded so far.
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

// The handlers capture log by reference, so log must stay alive for as long as events can still
// arrive.
void RecordEditorEvents(TWdgTCString& cell, EditorLog& log) {
  cell.OnEnter = [&](QObject* s) { log.Add(s, "enter"); };
  cell.OnExit = [&](QObject* s) { log.Add(s, "exit"); };
  cell.OnClick = [&](QObject* s) { log.Add(s, "click"); };
  cell.OnDblClick = [&](QObject* s) { log.Add(s, "double"); };
  cell.OnKeyDown = [&](QObject* s, int& key, TWdgShiftState) { log.Add(s, "down " + std::to_string(key)); };
  cell.OnKeyUp = [&](QObject* s, int& key, TWdgShiftState) { log.Add(s, "up " + std::to_string(key)); };
  cell.OnKeyPress = [&](QObject* s, QChar& ch) { log.Add(s, "press " + QString(ch).toStdString()); };
  cell.OnMouseDown = [&](QObject* s, Qt::MouseButton b, TWdgShiftState st, int x, int y) {
    // Qt::LeftButton is 1, so a Ctrl-click at (7, 5) is logged as "mouse down 1 ctrl 7,5".
    log.Add(s, "mouse down " + std::to_string(int(b)) + (st & ssCtrl ? " ctrl " : " ") + std::to_string(x) + "," + std::to_string(y));
  };
  cell.OnMouseUp = [&](QObject* s, Qt::MouseButton, TWdgShiftState, int, int) { log.Add(s, "mouse up"); };
  cell.OnMouseMove = [&](QObject* s, TWdgShiftState, int x, int) { log.Add(s, "move " + std::to_string(x)); };
}
} // namespace

TEST(WdgTableCellEvents, TheEditorRunsTheCellsHandlers) {
  ProgramGrid g(3);
  EditorLog log;
  RecordEditorEvents(*g.cell, log);
  g.ShowActive();
  // F2 opens the editor on the active cell, (1, 1), and its enter handler runs with the editor as
  // the sender.
  ProgramGrid::Key(Qt::Key_F2);
  ASSERT_TRUE(g.table->IsEditing());
  QLineEdit* editor = g.table->Editor();
  EXPECT_TRUE(log.Has("enter"));
  EXPECT_EQ(log.sender, editor);
  ProgramGrid::Type("a");
  // A key is logged by its Qt::Key value and a typed character as the character itself.
  EXPECT_TRUE(log.Has("down " + std::to_string(Qt::Key_A)));
  EXPECT_TRUE(log.Has("press a"));
  EXPECT_TRUE(log.Has("up " + std::to_string(Qt::Key_A)));
  // The coordinates are the editor's own, as the logged 7,5 shows.
  QTest::mouseClick(editor, Qt::LeftButton, Qt::ControlModifier, QPoint(7, 5));
  EXPECT_TRUE(log.Has("mouse down 1 ctrl 7,5"));
  EXPECT_TRUE(log.Has("mouse up"));
  EXPECT_TRUE(log.Has("click"));
  // The move is sent directly with no button held, so only the move handler sees it.
  QMouseEvent move(QEvent::MouseMove, QPointF(9, 5), editor->mapToGlobal(QPointF(9, 5)), Qt::NoButton, {}, {});
  QApplication::sendEvent(editor, &move);
  EXPECT_TRUE(log.Has("move 9"));
  QTest::mouseDClick(editor, Qt::LeftButton, {}, QPoint(7, 5));
  EXPECT_TRUE(log.Has("double"));
  EXPECT_EQ(log.sender, editor);
  // Moving the focus to the Exit button takes it away from the editor, which runs the exit
  // handler.
  g.after->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(log.Has("exit"));
}

TEST(WdgTableCellEvents, KeyHandlersMayTakeOrChangeAKey) {
  ProgramGrid g(3);
  g.cell->OnKeyPress = [](QObject*, QChar& ch) {
    // A null character takes the key away, so typing "axy" leaves "aY".
    if (ch == QLatin1Char('x')) ch = QChar(); // taken away
    if (ch == QLatin1Char('y')) ch = QLatin1Char('Y');
  };
  g.cell->OnKeyDown = [](QObject*, int& key, TWdgShiftState) {
    // Setting the key to 0 keeps Down from the editor, so the table neither moves nor ends the
    // edit.
    if (key == Qt::Key_Down) key = 0; // the editor never sees it, so the table does not move
  };
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_F2);
  g.table->Editor()->clear();
  ProgramGrid::Type("axy");
  EXPECT_EQ(g.table->Editor()->text(), "aY");
  ProgramGrid::Key(Qt::Key_Down);
  EXPECT_TRUE(g.table->IsEditing());
  EXPECT_EQ(g.table->ActiveRow(), 1);
}
