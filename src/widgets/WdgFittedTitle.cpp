#include "widgets/WdgFittedTitle.h"

#include <QEvent>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace {
// The title bar's icon and its buttons take about this much of the window's width.
constexpr int kTitleBarButtons = 96;

// Fits the title each time the window's size changes.
class TTitleFitter : public QObject {
public:
  TTitleFitter(QWidget& window, QString text, QString name)
      : QObject(&window), window_(window), text_(std::move(text)), name_(std::move(name)) {
    window_.installEventFilter(this);
  }
  // A name cut in the title is whole in the window's tooltip.
  void Fit() {
    const QString title = WdgFittedTitle(window_, text_, name_);
    window_.setWindowTitle(title);
    window_.setToolTip(title == text_ + name_ ? QString() : text_ + name_);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Resize) Fit();
    return false;
  }

private:
  QWidget& window_;
  QString text_;
  QString name_;
};
} // namespace

QString WdgFittedTitle(const QWidget& window, const QString& text, const QString& name) {
  QFont font = window.font(); // title bars write in bold
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int room = window.width() - kTitleBarButtons - metrics.horizontalAdvance(text);
  return text + metrics.elidedText(name, Qt::ElideRight, std::max(room, metrics.horizontalAdvance(QChar(0x2026))));
}

void WdgKeepTitleFitted(QWidget& window, const QString& text, const QString& name) {
  (new TTitleFitter(window, text, name))->Fit();
}
