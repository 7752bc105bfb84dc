/*
 * Walks a window's line edits the way a user tabbing through them would, and checks them for
 * faults a test can print. TabThrough gives the cursor to each edit that can take it, presses Tab,
 * and records the text before and after and whether the cursor moved on. Faults turns those stops
 * into one message. NotWhole reads each number edit's text back through PrgNumberText::Stored and
 * compares it with the field's stored float. TooNarrow compares each visible edit's text width
 * with its laid-out text area. Each checker returns an empty string when it finds nothing.
 */
#include "EditsWalk.h"

#include "platform/engine/TTable.h"
#include "programming/framework/PrgNumberText.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/framework/forms/TFrmEcrPrgMnt.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <exception>

namespace {
// Only an edit that is visible, enabled, writable and reachable by Tab counts as a stop.
bool TakesTheCursor(const QLineEdit& edit) {
  return edit.isVisible() && edit.isEnabled() && !edit.isReadOnly() && (edit.focusPolicy() & Qt::TabFocus);
}

std::string Text(const QString& text) { return text.toStdString(); }

// The width of the edit's text area, as the edit lays out its text: its style's contents,
// less the text margins and the two pixels it keeps on either side.
int TextRoom(const QLineEdit& edit) {
  QStyleOptionFrame frame;
  frame.initFrom(&edit);
  frame.rect = edit.rect();
  // The frame width is counted only when the edit draws a frame, so the style works out the same
  // contents rectangle the edit itself uses.
  frame.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &edit) : 0;
  const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &edit);
  return contents.width() - edit.textMargins().left() - edit.textMargins().right() - 4;
}
} // namespace

namespace EditsWalk {
QList<Stop> TabThrough(QWidget& window) {
  QList<Stop> stops;
  for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
    if (!TakesTheCursor(*edit)) continue;
    edit->setFocus();
    // Pending events are processed so the focus change has landed before focusWidget is read.
    QApplication::processEvents();
    if (QApplication::focusWidget() != edit) continue; // a part of a control that passes the cursor on
    Stop stop{edit->objectName(), edit->text()};
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
    // If the cursor is still in the edit after Tab, left is false and Faults reports it.
    stop.left = QApplication::focusWidget() != edit;
    stop.after = edit->text();
    stops << stop;
  }
  return stops;
}

std::string Faults(const QList<Stop>& stops) {
  std::string faults;
  for (const Stop& stop : stops) {
    if (!stop.left) faults += Text(stop.edit) + " kept the cursor; ";
    if (stop.after != stop.shown) faults += Text(stop.edit) + ": " + Text(stop.shown) + " then " + Text(stop.after) + "; ";
  }
  return faults;
}

std::string NotWhole(TFrmEcrPrgMnt& window) {
  std::string faults;
  TTable& table = window.dtsToUse->Table();
  for (const QString& name : window.Binder().Fields()) {
    const auto* edit = qobject_cast<const QLineEdit*>(window.Binder().ControlOf(name));
    const TField& field = table.FieldByName(name);
    // Alpha fields and null fields are skipped, since only a number with a value can be compared.
    if (!edit || field.DataType() == TFieldType::Alpha || field.IsNull()) continue;
    bool number = false;
    double shown = 0;
    // A text that Stored cannot read, or that makes it throw, counts as a fault for this edit
    // instead of ending the walk.
    try {
      shown = PrgNumberText::Stored(edit->text()).toDouble(&number);
    } catch (const std::exception&) {
      number = false;
    }
    // The comparison is exact: "2,23" shown for a stored 2.239 is reported.
    if (!number || shown != field.AsFloat())
      faults += Text(edit->objectName()) + " shows " + Text(edit->text()) + " for " + Text(field.AsString()) + "; ";
  }
  return faults;
}

std::string TooNarrow(QWidget& window) {
  std::string faults;
  for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
    if (edit->isVisible() && edit->fontMetrics().horizontalAdvance(edit->text()) > TextRoom(*edit))
      faults += Text(edit->objectName()) + " is too narrow for " + Text(edit->text()) + "; ";
  return faults;
}
} // namespace EditsWalk
