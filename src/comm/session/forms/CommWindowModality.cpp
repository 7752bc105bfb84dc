#include "comm/session/forms/CommWindowModality.h"

#include "comm/session/forms/TfrmCommunicate.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// The window a dialog was opened from, through the windows that own it: nullptr for one
// opened from none.
QWidget* OwnerRoot(const QWidget& dialog) {
  QWidget* root = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  while (root && root->parentWidget()) root = root->parentWidget()->window();
  return root;
}

bool CommWindowShown() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<TfrmCommunicate*>(window) && window->isVisible()) return true;
  return false;
}

// Once the window is up: a window manager may have put it under the active communication
// window, where the session waiting on it would sit with nothing to answer.
void BringAboveOnceShown(QWidget& window) {
  QTimer::singleShot(0, &window, [above = QPointer<QWidget>(&window)] {
    if (!above || !above->isVisible()) return;
    above->raise();
    above->activateWindow();
  });
}

class ModalityFilter : public QObject {
public:
  QPointer<QWidget> mainWindow;

  // Before the window is put on the screen: its modality is registered then.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->windowModality() != Qt::ApplicationModal) return false;
    QWindow* handle = window->windowHandle();
    QWindow* mainHandle = mainWindow ? mainWindow->windowHandle() : nullptr;
    if (!handle || !mainHandle || window == mainWindow) return false;
    window->setWindowModality(Qt::WindowModal);
    handle->setModality(Qt::WindowModal); // the widget's own setting reaches a made window only when it changes
    QWidget* root = OwnerRoot(*window);
    if (!root || qobject_cast<TfrmCommunicate*>(root)) {
      handle->setTransientParent(mainHandle);
      if (CommWindowShown()) BringAboveOnceShown(*window);
    }
    return false;
  }
};
} // namespace

void KeepCommWindowsAnswering(QWidget& mainWindow) {
  static QPointer<ModalityFilter> filter;
  if (!filter) {
    filter = new ModalityFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
  }
  filter->mainWindow = &mainWindow;
}
