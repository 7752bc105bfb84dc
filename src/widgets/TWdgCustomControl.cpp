/*
 * Base control that keeps an optional caption label above itself through TWdgLabelInfo. A change
 * of offsets repositions the label, and a change of visibility makes or frees it. Moves and
 * resizes are handled by calls posted after the current event. The control's own moves put the
 * label back at its offsets, while the label's moves make its present place the new offsets. Focus
 * changes reach AfterEnter and AfterExit the same way, and vertical wheel turns go to
 * OnMouseWheel.
 */
#include "widgets/TWdgCustomControl.h"

#include "widgets/TWdgAttachedLabel.h"
#include "widgets/core/WdgControlErrors.h"
#include "widgets/core/WdgExceptionDisplay.h"
#include "widgets/core/WdgMisc.h"

#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

namespace {
// Runs the call after the current event, unless the control has gone by then.
void Post(QObject* control, std::function<void()> call) {
  // The control is the timer's context object, which is what drops the call once the control is
  // destroyed; WdgRunGuarded keeps a throw out of the event loop.
  QTimer::singleShot(0, control, [call = std::move(call)] { WdgRunGuarded(call); });
}
} // namespace

TWdgShiftState WdgShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TWdgShiftState state;
  state.setFlag(ssShift, modifiers.testFlag(Qt::ShiftModifier));
  state.setFlag(ssAlt, modifiers.testFlag(Qt::AltModifier));
  state.setFlag(ssCtrl, modifiers.testFlag(Qt::ControlModifier));
  state.setFlag(ssLeft, buttons.testFlag(Qt::LeftButton));
  state.setFlag(ssRight, buttons.testFlag(Qt::RightButton));
  state.setFlag(ssMiddle, buttons.testFlag(Qt::MiddleButton));
  return state;
}

TWdgCustomControl::TWdgCustomControl(QWidget* parent) : QWidget(parent) {
  labelInfo_.OnOffsetsChanged = [this] { PositionLabel(); };
  labelInfo_.OnVisibleChanged = [this] { LabelVisibleChanged(); };
}

TWdgCustomControl::~TWdgCustomControl() {
  labelInfo_.OnOffsetsChanged = nullptr;
  FreeLabel();
}

void TWdgCustomControl::Assign(const TWdgCustomControl& source) {
  throw EAssignError(QString::fromLatin1(source.metaObject()->className()),
                     QString::fromLatin1(metaObject()->className()));
}

TWdgAttachedLabel* TWdgCustomControl::AttachedLabel() const {
  if (!labelInfo_.Visible()) throw ELabelNotAttached();
  return labelInfo_.Label();
}

void TWdgCustomControl::LabelVisibleChanged() {
  if (!labelInfo_.Visible()) {
    FreeLabel();
    return;
  }
  try {
    MakeLabel();
  } catch (...) {
    // A failed make sets Visible back to false, so the flag never claims a label that does not
    // exist; the exception still reaches the caller.
    labelInfo_.SetVisibleQuietly(false);
    throw;
  }
}

void TWdgCustomControl::MakeLabel() {
  QWidget* parent = parentWidget();
  if (!parent) return; // a label needs a form to stand on
  FreeLabel();
  labelInfo_.SetVisibleQuietly(true);
  const QString name = UniqueComponentName(window(), objectName() + QStringLiteral("Label"));
  auto* label = TWdgAttachedLabel::CreateForControl(parent, this);
  label->setObjectName(name);
  label->SetCaption(name);
  Attach(label);
  // Offsets 0,0 put the label's left edge at the control's left and its bottom on the control's
  // top.
  labelInfo_.SetOffsets(0, 0);
  label->setVisible(isVisibleTo(parent));
  label->raise();
  label->update();
}

void TWdgCustomControl::Attach(TWdgAttachedLabel* label) {
  if (labelInfo_.Label() == label) return;
  labelInfo_.SetLabel(label);
}

void TWdgCustomControl::LabelDestroyed(TWdgAttachedLabel* label) {
  if (labelInfo_.Label() != label) return;
  labelInfo_.SetLabel(nullptr);
  labelInfo_.SetVisibleQuietly(false);
}

void TWdgCustomControl::FreeLabel() {
  TWdgAttachedLabel* label = labelInfo_.Label();
  labelInfo_.SetLabel(nullptr);
  if (!label) return;
  // The label's control is cleared first so that its destructor does not call LabelDestroyed back
  // on this control.
  label->SetControl(nullptr);
  delete label;
}

void TWdgCustomControl::PositionLabel() {
  TWdgAttachedLabel* label = labelInfo_.Label();
  if (!labelInfo_.Visible() || !label || !label->parentWidget()) return;
  // Example: with the control at (100, 50), offsets (0, 0) and a label 20 high, the label goes to
  // (100, 30), just above the control.
  label->move(x() + labelInfo_.OffsetX(), y() + labelInfo_.OffsetY() - label->height());
}

QPoint TWdgCustomControl::PresentOffsets() const {
  const TWdgAttachedLabel* label = labelInfo_.Label();
  // This is the inverse of PositionLabel: a label at (100, 30), 20 high, beside a control at (100,
  // 50) gives (0, 0).
  return {label->x() - x(), label->y() + label->height() - y()};
}

void TWdgCustomControl::setVisible(bool visible) {
  QWidget::setVisible(visible);
  if (labelInfo_.Visible() && labelInfo_.Label()) labelInfo_.Label()->setVisible(visible);
}

void TWdgCustomControl::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  BoundsChanged();
}

void TWdgCustomControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  BoundsChanged();
}

// After the move or resize is complete, the label goes back to its offsets if it left them.
void TWdgCustomControl::BoundsChanged() {
  // boundsPosted_ turns a burst of moves and resizes into a single posted check, which reads the
  // positions once they have settled.
  if (boundsPosted_ || !labelInfo_.Label()) return;
  boundsPosted_ = true;
  Post(this, [this] {
    boundsPosted_ = false;
    if (!labelInfo_.Visible() || !labelInfo_.Label()) return;
    const QPoint present = PresentOffsets();
    if (present != QPoint(labelInfo_.OffsetX(), labelInfo_.OffsetY())) PositionLabel();
  });
}

void TWdgCustomControl::LabelBoundsChanged(TWdgAttachedLabel* label) {
  // Attach records the label at once; the offsets are taken only after the event, when the label's
  // move is complete.
  Attach(label);
  Post(this, [this, moved = QPointer<TWdgAttachedLabel>(label)] {
    if (!moved || labelInfo_.Label() != moved) return;
    TakeLabelPlace();
  });
}

void TWdgCustomControl::TakeLabelPlace() {
  labelInfo_.SetVisibleQuietly(true);
  const QPoint present = PresentOffsets();
  labelInfo_.SetOffsets(present.x(), present.y());
}

void TWdgCustomControl::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  Post(this, [this] {
    if (AfterEnter) AfterEnter(this);
  });
}

void TWdgCustomControl::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  Post(this, [this] {
    if (AfterExit) AfterExit(this);
  });
}

bool TWdgCustomControl::MouseWheel(TWdgShiftState shift, qint16 delta, qint16 x, qint16 y) {
  if (!OnMouseWheel) return false;
  OnMouseWheel(this, shift, delta, x, y);
  return true;
}

void TWdgCustomControl::wheelEvent(QWheelEvent* event) {
  // Only the vertical wheel is reported; a sideways turn is left to the default handling.
  const int delta = event->angleDelta().y();
  const QPoint screen = event->globalPosition().toPoint();
  const auto shift = WdgShiftState(event->modifiers(), event->buttons());
  // When the vertical delta is zero, or when OnMouseWheel has no handler, the event goes to the
  // default handling.
  if (delta != 0 && MouseWheel(shift, qint16(delta), qint16(screen.x()), qint16(screen.y())))
    event->accept();
  else
    QWidget::wheelEvent(event);
}
