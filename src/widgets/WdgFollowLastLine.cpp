#include "widgets/WdgFollowLastLine.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace {
// Follows the bottom of the vertical scroll bar's range while the user has left it there.
// Only the user's own scrolling (the bar, the wheel, the keys: each an action of the bar)
// decides whether it follows; the view's own moves of the bar do not.
class TLastLineFollower : public QObject {
public:
  explicit TLastLineFollower(QScrollBar& bar) : QObject(&bar), bar_(bar) {
    connect(&bar, &QAbstractSlider::actionTriggered, this, [this] { following_ = bar_.sliderPosition() >= bar_.maximum(); });
    connect(&bar, &QAbstractSlider::rangeChanged, this, [this](int, int maximum) {
      if (following_) bar_.setValue(maximum);
    });
    bar.setValue(bar.maximum());
  }

private:
  QScrollBar& bar_;
  bool following_ = true;
};
} // namespace

void WdgFollowLastLine(QAbstractScrollArea& area) { new TLastLineFollower(*area.verticalScrollBar()); }
