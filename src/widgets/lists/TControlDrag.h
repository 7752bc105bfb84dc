#pragma once
// Dragging between the controls of one window: a line of a list box or a cell of the grid is
// picked up and dropped on another control (or on the same one), and the window decides
// through the events below whether a place may take the drop and what a drop does. Nothing
// leaves the window and no data is carried: the drop's handler asks the source control what
// was picked up (the list box's ItemIndex, the grid's Col and Row).
//
// A control takes part through its TControlDrag, which watches the mouse on the control's
// client widget (where positions are counted). With TDragMode::Automatic a press of the left
// button followed by a move of the platform's drag distance starts a drag; a press and release
// without such a move stays a plain click. Escape cancels a drag.
//
// Targets: while the mouse moves, the control under it whose TControlDrag has OnDragOver is
// asked (accept starts true); a control without OnDragOver refuses. The cursor shows the
// answer. Releasing over a place that accepted calls its OnDragDrop; then the source's
// OnEndDrag runs with the target, or nullptr when nothing took the drop.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QWidget;

enum class TDragMode { Manual, Automatic };
enum class TDragOverState { Enter, Move, Leave };

class TControlDrag : public QObject {
  Q_OBJECT
public:
  // control: the list box or grid (the Sender of every event); client: the widget that gets
  // its mouse events, whose coordinates the events' positions are in.
  TControlDrag(QWidget* control, QWidget* client);
  ~TControlDrag() override;

  TDragMode DragMode() const { return mode_; }
  void SetDragMode(TDragMode mode) { mode_ = mode; }
  QWidget* Control() const { return control_; }
  QWidget* Client() const { return client_; }
  // Starts a drag from this control at once (a window's own code, in manual mode).
  void BeginDrag();
  bool Dragging() const;
  // The drag of any control in progress, or nullptr.
  static TControlDrag* Current();
  // The drag site of the control or of the nearest parent that has one.
  static TControlDrag* Of(QWidget* widget);

  std::function<void(QWidget* source)> OnStartDrag;
  // (target, source, position in the target's client, state, accept).
  std::function<void(QWidget* target, QWidget* source, QPoint pos, TDragOverState state, bool& accept)> OnDragOver;
  std::function<void(QWidget* target, QWidget* source, QPoint pos)> OnDragDrop;
  // (source, target or nullptr, position in the target's client or the source's).
  std::function<void(QWidget* source, QWidget* target, QPoint pos)> OnEndDrag;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool MouseMoved(const QPoint& global);
  void Release(const QPoint& global);
  void Finish(TControlDrag* target, const QPoint& pos);
  void Stop(); // ends the drag's hold on the mouse and keys
  void Leave();
  TControlDrag* TargetAt(const QPoint& global) const;

  QWidget* control_;
  QWidget* client_;
  TDragMode mode_ = TDragMode::Manual;
  bool armed_ = false;
  QPoint pressAt_;
  // While this control's drag runs: the control under the mouse and its answer.
  QPointer<QObject> over_;
  TControlDrag* overSite_ = nullptr;
  bool accepted_ = false;
};
