#include "widgets/WdgTitleWidth.h"

#include <QFontMetrics>
#include <QWidget>

int WdgTitleWidth(const QWidget& window) {
  constexpr int kBarItems = 5; // the icon, three buttons and the margins beside the title
  QFont bold = window.font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  const int item = metrics.height() + 8;
  return metrics.horizontalAdvance(window.windowTitle()) + kBarItems * item;
}
