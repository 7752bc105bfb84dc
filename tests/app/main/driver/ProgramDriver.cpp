// A driver for the tests that stop the real program, loaded into it (LD_PRELOAD): once the
// main window is up, it triggers one after the other the actions and buttons that
// TB_DRIVER_STEPS names (comma-separated object names), each once the window or box the one
// before opened is up; a step "menu:<title>" pops up the menu bar's menu of that title, and
// one marked "~" (a button that closes its dialog, say) is not waited for. It
// writes to the file TB_DRIVER_REPORT a line for each window that came up ("up <class>
// <title>"), "missing <step>" for a step it could not find, and "done" after the last.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int kLookMs = 50;
constexpr int kSettleMs = 500;      // after the main window is up, before the first step
constexpr int kStepTimeoutMs = 20000;

class ProgramDriver : public QObject {
public:
  ProgramDriver()
      : QObject(qApp), steps_(qEnvironmentVariable("TB_DRIVER_STEPS").split(QLatin1Char(','), Qt::SkipEmptyParts)),
        report_(qEnvironmentVariable("TB_DRIVER_REPORT")) {
    connect(&timer_, &QTimer::timeout, this, &ProgramDriver::Look);
    timer_.start(kLookMs);
  }

private:
  static QWidget* Open() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    return QApplication::activeModalWidget();
  }

  static QMainWindow* MainWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<QMainWindow*>(top); window && window->isVisible()) return window;
    return nullptr;
  }

  void Tell(const QString& line) {
    QFile file(report_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    file.write(line.toUtf8() + '\n');
  }

  // The step's target: in the window open now first, then anywhere.
  static QObject* Find(const QString& name) {
    QList<QWidget*> places;
    if (QWidget* open = QApplication::activeModalWidget()) places << open;
    places << QApplication::topLevelWidgets();
    for (QWidget* place : places) {
      if (auto* button = place->findChild<QAbstractButton*>(name); button && button->isVisible()) return button;
      if (auto* action = place->findChild<QAction*>(name)) return action;
    }
    return nullptr;
  }

  bool Trigger(const QString& step) {
    if (step.startsWith(QLatin1String("menu:"))) {
      QMainWindow* window = MainWindow();
      if (!window) return false;
      for (QAction* action : window->menuBar()->actions())
        if (QMenu* menu = action->menu(); menu && action->text().remove(QLatin1Char('&')) == step.mid(5)) {
          QMetaObject::invokeMethod(menu, [menu, window] { menu->popup(window->mapToGlobal(QPoint(10, 10))); },
                                    Qt::QueuedConnection);
          return true;
        }
      return false;
    }
    QObject* target = Find(step);
    if (auto* button = qobject_cast<QAbstractButton*>(target))
      return QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    if (auto* action = qobject_cast<QAction*>(target))
      return QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    return false;
  }

  void Look() {
    if (!started_.isValid()) {
      if (!MainWindow()) return;
      started_.start();
    }
    if (started_.elapsed() < kSettleMs) return;
    if (waitingFor_ >= 0) {
      QWidget* open = Open();
      if (open && open != before_) {
        Tell(QStringLiteral("up %1 %2").arg(QLatin1String(open->metaObject()->className()), open->windowTitle()));
        waitingFor_ = -1;
      } else if (stepTook_.elapsed() > kStepTimeoutMs) {
        Tell(QStringLiteral("nothing came up after ") + steps_.value(next_ - 1));
        return timer_.stop();
      }
      return;
    }
    if (next_ >= steps_.size()) {
      Tell(QStringLiteral("done"));
      return timer_.stop();
    }
    QString step = steps_[next_++];
    const bool waits = !step.startsWith(QLatin1Char('~'));
    if (!waits) step.remove(0, 1);
    before_ = Open();
    if (!Trigger(step)) {
      Tell(QStringLiteral("missing ") + step);
      return timer_.stop();
    }
    if (!waits) return;
    waitingFor_ = next_ - 1;
    stepTook_.start();
  }

  QStringList steps_;
  QString report_;
  QTimer timer_;
  QElapsedTimer started_;
  QElapsedTimer stepTook_;
  QPointer<QWidget> before_;
  int next_ = 0;
  int waitingFor_ = -1;
};

void StartProgramDriver() {
  if (qEnvironmentVariableIsSet("TB_DRIVER_STEPS")) new ProgramDriver;
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartProgramDriver)
