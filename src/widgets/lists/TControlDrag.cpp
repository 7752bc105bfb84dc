#include "widgets/lists/TControlDrag.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {
QHash<const QWidget*, TControlDrag*>& Sites() {
  static QHash<const QWidget*, TControlDrag*> sites;
  return sites;
}

TControlDrag*& Running() {
  static TControlDrag* running = nullptr;
  return running;
}

void ShowCursor(bool accepted) {
  const Qt::CursorShape shape = accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor;
  if (QGuiApplication::overrideCursor()) QGuiApplication::changeOverrideCursor(shape);
  else QGuiApplication::setOverrideCursor(shape);
}
} // namespace

TControlDrag::TControlDrag(QWidget* control, QWidget* client) : QObject(control), control_(control), client_(client) {
  Sites().insert(control_, this);
  client_->installEventFilter(this);
}

TControlDrag::~TControlDrag() {
  if (Running() == this) {
    Running() = nullptr;
    qApp->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
  }
  Sites().remove(control_);
}

TControlDrag* TControlDrag::Current() { return Running(); }

bool TControlDrag::Dragging() const { return Running() == this; }

TControlDrag* TControlDrag::Of(QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (TControlDrag* site = Sites().value(widget)) return site;
  return nullptr;
}

void TControlDrag::BeginDrag() {
  if (Running()) return;
  Running() = this;
  armed_ = false;
  over_ = nullptr;
  overSite_ = nullptr;
  accepted_ = false;
  ShowCursor(false);
  qApp->installEventFilter(this); // Escape, and the mouse wherever its events go
  if (OnStartDrag) OnStartDrag(control_);
}

TControlDrag* TControlDrag::TargetAt(const QPoint& global) const {
  QWidget* window = control_->window();
  QWidget* under = window->childAt(window->mapFromGlobal(global));
  return Of(under ? under : window);
}

bool TControlDrag::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && Dragging()) {
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      Leave();
      Finish(nullptr, client_->mapFromGlobal(QCursor::pos()));
    }
    return true; // no keys reach the controls while a drag runs
  }
  // While the drag runs it follows the mouse wherever its events go: a source control that is
  // hidden on the way (the calendar hides the day list a schedule is dragged from) no longer
  // gets them.
  if (Dragging() && watched->isWidgetType()) {
    if (event->type() == QEvent::MouseMove)
      return MouseMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    if (event->type() == QEvent::MouseButtonRelease) {
      armed_ = false;
      Release(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      return true;
    }
  }
  if (watched != client_) return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    armed_ = mode_ == TDragMode::Automatic && mouse->button() == Qt::LeftButton && !Running();
    pressAt_ = mouse->position().toPoint();
    return false;
  }
  case QEvent::MouseMove: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (armed_ && (mouse->buttons() & Qt::LeftButton) &&
        (mouse->position().toPoint() - pressAt_).manhattanLength() >= QApplication::startDragDistance())
      BeginDrag();
    return Dragging() && MouseMoved(mouse->globalPosition().toPoint());
  }
  case QEvent::MouseButtonRelease: {
    armed_ = false;
    if (!Dragging()) return false;
    Release(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return true;
  }
  default: return false;
  }
}

// Tells the control under the mouse (and the one it left) about the drag.
bool TControlDrag::MouseMoved(const QPoint& global) {
  TControlDrag* target = TargetAt(global);
  TControlDrag* before = over_ ? overSite_ : nullptr;
  const bool entering = target != before;
  if (entering) {
    Leave();
    over_ = target ? target->control_ : nullptr;
    overSite_ = target;
  }
  accepted_ = false;
  if (target && target->OnDragOver) {
    accepted_ = true;
    target->OnDragOver(target->control_, control_, target->client_->mapFromGlobal(global),
                       entering ? TDragOverState::Enter : TDragOverState::Move, accepted_);
  }
  ShowCursor(accepted_);
  return true;
}

void TControlDrag::Leave() {
  if (!over_ || !overSite_) return;
  if (overSite_->OnDragOver) {
    bool ignored = false;
    overSite_->OnDragOver(overSite_->control_, control_, overSite_->client_->mapFromGlobal(QCursor::pos()),
                          TDragOverState::Leave, ignored);
  }
  over_ = nullptr;
  overSite_ = nullptr;
}

void TControlDrag::Release(const QPoint& global) {
  MouseMoved(global);
  TControlDrag* target = over_ && accepted_ ? overSite_ : nullptr;
  over_ = nullptr;
  overSite_ = nullptr;
  const QPoint pos = (target ? target->client_ : client_)->mapFromGlobal(global);
  // The drag ends before the drop is handled: a window the drop opens (a message box) gets
  // the keys and the mouse, and a click in it is no second drop.
  Stop();
  if (target && target->OnDragDrop) target->OnDragDrop(target->control_, control_, pos);
  if (OnEndDrag) OnEndDrag(control_, target ? target->control_ : nullptr, pos);
}

void TControlDrag::Stop() {
  Running() = nullptr;
  qApp->removeEventFilter(this);
  QGuiApplication::restoreOverrideCursor();
}

void TControlDrag::Finish(TControlDrag* target, const QPoint& pos) {
  Stop();
  if (OnEndDrag) OnEndDrag(control_, target ? target->control_ : nullptr, pos);
}
