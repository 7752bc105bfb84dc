/*
 * Shows a cell hint as a framed label in the tool-tip colours, sized to its text. Each ShowAt
 * restarts a single-shot timer, so every new hint stays for ten seconds unless it is hidden
 * sooner.
 */
#include "widgets/lists/TCellHintWindow.h"

#include <QStyle>

namespace {
constexpr int kShownMs = 10000;
}

TCellHintWindow::TCellHintWindow(QWidget* owner) : QLabel(owner, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
  setObjectName(QStringLiteral("CellHint"));
  setForegroundRole(QPalette::ToolTipText);
  setBackgroundRole(QPalette::ToolTipBase);
  setAutoFillBackground(true);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setMargin(2);
  hideTimer_.setSingleShot(true);
  connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void TCellHintWindow::ShowAt(const QPoint& screen, const QString& text) {
  setText(text);
  adjustSize();
  move(screen);
  show();
  hideTimer_.start(kShownMs);
}
