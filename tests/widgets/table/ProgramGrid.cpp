/*
 * Builds a test form around a TWdgTable: a column-heading component on the locked rows, one string
 * cell component shared by all four columns, and an Exit button after the table that can take the
 * focus away from it. The data callback logs each request in requests and then answers from
 * programs, with row 0 left to the heading. For Program ID, and Last Sent when sentEditable is
 * set, it hands out a pointer to the program's own field, so whatever the table writes there lands
 * in programs. Other text goes through the shared scratch string. The key and mouse helpers
 * process pending events before returning, so tests can check the result at once.
 */
#include "ProgramGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

ProgramGrid::ProgramGrid(int count, QSize size) {
  setObjectName(QStringLiteral("fmGrid"));
  auto* layout = new QVBoxLayout(this);
  table = new TWdgTable(this);
  after = new QPushButton(QStringLiteral("Exit"), this);
  layout->addWidget(table);
  layout->addWidget(after);
  head = new TWdgTCColHead(this);
  head->setObjectName(QStringLiteral("WdgTCColHead1"));
  head->SetHeadings({QStringLiteral("Program Name"), QStringLiteral("Program ID"),
                     QStringLiteral("Last Sent"), QStringLiteral("Last Saved")});
  head->SetShowLetters(false);
  cell = new TWdgTCString(this);
  cell->setObjectName(QStringLiteral("WdgTCString1"));
  cell->SetMaxLength(20);
  cell->SetUseWordWrap(true);
  cell->SetAutoAdvanceLeftRight(true);
  table->SetColCount(4);
  const int widths[] = {144, 150, 220, 220};
  for (int c = 0; c < 4; ++c) {
    table->Columns().Column(c)->SetWidth(widths[c]);
    table->SetColumnCell(c, cell);
  }
  table->SetLockedRowsCell(head);
  table->OnGetCellData = [this](TWdgTable*, int row, int col, QString*& data,
                                TWdgCellDataPurpose purpose) {
    requests.push_back({row, col, purpose});
    // Row 0 is the heading row, so program i sits in row i and rows past the list get no data.
    if (row < 1 || row > int(programs.size())) return; // the form has no data for them
    Program& p = programs[size_t(row - 1)];
    if (col == 1 || (col == 2 && sentEditable)) {
      // A pointer into the program itself, so a save writes the edited text straight into
      // programs.
      data = col == 1 ? &p.id : &p.sent;
      return;
    }
    // For saving, the other columns return here without setting data.
    if (purpose == cdpSave) return; // only the Program ID is kept
    // scratch is shared by all requests, so the text it holds stays valid only until the next
    // request.
    scratch = col == 0 ? p.name : col == 2 ? p.sent : p.saved;
    data = &scratch;
  };
  SetPrograms(count);
  resize(size);
}

void ProgramGrid::SetPrograms(int count) {
  programs.clear();
  for (int i = 1; i <= count; ++i)
    programs.push_back({QStringLiteral("Program %1").arg(i), QStringLiteral("Default"),
                        QStringLiteral("Never"), QStringLiteral("Never")});
  // One row for the heading plus one per program; with 0 programs only the heading row is left.
  table->SetRowLimit(count + 1);
}

int ProgramGrid::SavesAfter(size_t from) const {
  int n = 0;
  // The comparison adds 0 or 1. Starting from an earlier size of requests lets a test count only
  // the saves made after that point.
  for (size_t i = from; i < requests.size(); ++i) n += requests[i].purpose == cdpSave;
  return n;
}

QRect ProgramGrid::CellRect(int row, int col) const { return table->CellRect(row, col); }

QString ProgramGrid::Shown(int row, int col) const {
  // The cdpPaint purpose asks for the text as painting would, and the request is logged like any
  // other.
  const QString* text = table->GetCellData(row, col, cdpPaint);
  return text ? *text : QString();
}

void ProgramGrid::ShowActive() {
  show();
  activateWindow();
  // This only warns, so a window manager that refuses activation does not stop the test at this
  // point.
  if (!QTest::qWaitForWindowActive(this)) qWarning("the grid window did not become active");
  table->setFocus();
  QApplication::processEvents();
}

QImage ProgramGrid::Shot() const { return table->Client()->grab().toImage(); }

QColor ProgramGrid::ColourIn(int row, int col) const {
  const QRect r = CellRect(row, col);
  // Four pixels in from the bottom-right corner stays clear of the grid lines and of left-aligned
  // text.
  return Shot().pixelColor(r.right() - 4, r.bottom() - 4);
}

void ProgramGrid::Key(int key, Qt::KeyboardModifiers mods) {
  // The focus widget is looked up at each call, so keys reach the editor whenever it has the
  // focus.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
  QApplication::processEvents();
}

void ProgramGrid::Type(const QString& text) {
  // One click per character, each sent to whatever has the focus at that moment. When the first
  // key opens the editor, the rest of the text goes into it.
  for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
  QApplication::processEvents();
}

void ProgramGrid::Click(QPoint at, Qt::KeyboardModifiers mods) {
  QTest::mouseClick(table->Client(), Qt::LeftButton, mods, at);
  QApplication::processEvents();
}

namespace {
void SendMove(QWidget* client, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  // The event's own button is NoButton because a move changes no button; buttons says which ones
  // are held.
  QMouseEvent move(QEvent::MouseMove, QPointF(at), client->mapToGlobal(QPointF(at)), Qt::NoButton,
                   buttons, mods);
  QApplication::sendEvent(client, &move);
}
} // namespace

void ProgramGrid::Hover(QPoint at) { SendMove(table->Client(), at, Qt::NoButton, {}); }

void ProgramGrid::Press(QPoint at, Qt::KeyboardModifiers mods) {
  QTest::mousePress(table->Client(), Qt::LeftButton, mods, at);
}

void ProgramGrid::DragTo(QPoint at, Qt::KeyboardModifiers mods) {
  // A move with the left button held, so the table handles it as part of a drag that Press
  // started.
  SendMove(table->Client(), at, Qt::LeftButton, mods);
}

void ProgramGrid::Release(QPoint at, Qt::KeyboardModifiers mods) {
  QTest::mouseRelease(table->Client(), Qt::LeftButton, mods, at);
  QApplication::processEvents();
}
