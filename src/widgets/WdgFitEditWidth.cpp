/*
 * Widens a line edit so the text it shows fits unscrolled, except when the edit lies inside an
 * item view. The width is what the style gives for the text plus one digit. The edit's own minimum
 * width is kept once as a property, so a shorter text sets the edit back to it.
 */
#include "widgets/WdgFitEditWidth.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVariant>

#include <algorithm>

namespace {
constexpr const char* kOwnMinimumWidth = "tbOwnMinimumWidth";

// The width the edit takes to show the text unscrolled, with room for the cursor after it.
int WidthFor(const QLineEdit& edit, const QString& text) {
  QStyleOptionFrame frame;
  frame.initFrom(&edit);
  frame.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &edit) : 0;
  const QMargins margins = edit.textMargins();
  constexpr int kEdgeMargins = 4; // the edit's own two pixels on either side of the text
  const QSize contents(edit.fontMetrics().horizontalAdvance(text + QLatin1Char('0')) + kEdgeMargins + margins.left() +
                           margins.right(),
                       edit.fontMetrics().height());
  return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &frame, contents, &edit).width();
}

bool EditsACell(const QLineEdit& edit) {
  for (const QWidget* parent = edit.parentWidget(); parent; parent = parent->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(parent)) return true;
  return false;
}
} // namespace

void WdgFitEditWidth(QLineEdit& edit, const QString& text) {
  if (EditsACell(edit)) return;
  // The own minimum is stored on the first call only, so a width set here later is never taken for
  // it.
  if (!edit.property(kOwnMinimumWidth).isValid()) edit.setProperty(kOwnMinimumWidth, edit.minimumWidth());
  const int own = edit.property(kOwnMinimumWidth).toInt();
  const int needed = WidthFor(edit, text);
  // The edit widens only when the text needs more than both its own minimum and its size hint. For
  // example, own 0, hint 60 and needed 50 give 0.
  edit.setMinimumWidth(needed > std::max(own, edit.minimumSizeHint().width()) ? needed : own);
  // A minimum above the maximum would not hold, so the maximum is raised to meet it.
  if (edit.minimumWidth() > edit.maximumWidth()) edit.setMaximumWidth(edit.minimumWidth());
}
