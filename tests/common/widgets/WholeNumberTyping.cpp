#include "WholeNumberTyping.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <random>

namespace WholeNumberTyping {
namespace {
// Out of 26: digits most often, each separator often, every other keystroke now and then.
constexpr struct {
  Stroke stroke;
  unsigned weight;
} kStrokes[] = {
    {Stroke::Digit, 8},     {Stroke::Point, 2},         {Stroke::Comma, 2},         {Stroke::Backspace, 1},
    {Stroke::Delete, 1},    {Stroke::Home, 1},          {Stroke::End, 1},           {Stroke::Left, 1},
    {Stroke::Right, 1},     {Stroke::SelectAll, 1},     {Stroke::SelectToStart, 1}, {Stroke::SelectToEnd, 1},
    {Stroke::DoubleClick, 1}, {Stroke::Paste, 1},       {Stroke::PasteByInsert, 1}, {Stroke::PasteFromMenu, 1},
};

bool IsSeparator(Stroke stroke) { return stroke == Stroke::Point || stroke == Stroke::Comma; }
bool IsTyped(Stroke stroke) { return stroke == Stroke::Digit || IsSeparator(stroke); }
bool IsPaste(Stroke stroke) {
  return stroke == Stroke::Paste || stroke == Stroke::PasteByInsert || stroke == Stroke::PasteFromMenu;
}

// One to three characters: digits mostly, a point or a comma now and then.
std::string Clip(std::mt19937& rng) {
  std::string clip;
  const unsigned length = 1 + rng() % 3;
  for (unsigned i = 0; i < length; ++i) {
    const unsigned pick = rng() % 10;
    clip += pick < 6 ? char('0' + rng() % 10) : pick < 8 ? '.' : ',';
  }
  return clip;
}

Step Draw(std::mt19937& rng, bool typed) {
  unsigned total = 0;
  for (const auto& s : kStrokes)
    if (!typed || IsTyped(s.stroke)) total += s.weight;
  unsigned pick = unsigned(rng() % total);
  Step step;
  for (const auto& s : kStrokes) {
    if (typed && !IsTyped(s.stroke)) continue;
    if (pick < s.weight) {
      step.stroke = s.stroke;
      break;
    }
    pick -= s.weight;
  }
  step.digit = char('0' + rng() % 10);
  if (IsPaste(step.stroke)) step.clip = Clip(rng);
  return step;
}

std::string Spelt(const Step& step) {
  switch (step.stroke) {
  case Stroke::Digit: return std::string(1, step.digit);
  case Stroke::Point: return ".";
  case Stroke::Comma: return ",";
  case Stroke::Backspace: return "<Backspace>";
  case Stroke::Delete: return "<Delete>";
  case Stroke::Home: return "<Home>";
  case Stroke::End: return "<End>";
  case Stroke::Left: return "<Left>";
  case Stroke::Right: return "<Right>";
  case Stroke::SelectAll: return "<Ctrl+A>";
  case Stroke::SelectToStart: return "<Shift+Home>";
  case Stroke::SelectToEnd: return "<Shift+End>";
  case Stroke::DoubleClick: return "<Double click>";
  case Stroke::Paste: return "<Ctrl+V \"" + step.clip + "\">";
  case Stroke::PasteByInsert: return "<Shift+Insert \"" + step.clip + "\">";
  case Stroke::PasteFromMenu: return "<Menu Paste \"" + step.clip + "\">";
  }
  return "?";
}

void Settle() {
  for (int i = 0; i < 2; ++i) QApplication::processEvents();
}

QPoint OnTextOf(const Box& box, QWidget& clicked) {
  return box.onText ? box.onText(clicked) : QPoint(6, clicked.height() / 2);
}

// Presses the key; `before` becomes what the box showed just before a paste went in (a box
// may show its number anew as its menu opens).
void Press(const Box& box, const Step& step, QString& before) {
  QWidget* target = box.keys();
  if (!target) return;
  QWidget* clicked = box.mouse ? box.mouse() : target;
  if (IsPaste(step.stroke)) QApplication::clipboard()->setText(QString::fromStdString(step.clip));
  switch (step.stroke) {
  case Stroke::Digit: QTest::keyClick(target, step.digit); break;
  case Stroke::Point: QTest::keyClick(target, '.'); break;
  case Stroke::Comma: QTest::keyClick(target, ','); break;
  case Stroke::Backspace: QTest::keyClick(target, Qt::Key_Backspace); break;
  case Stroke::Delete: QTest::keyClick(target, Qt::Key_Delete); break;
  case Stroke::Home: QTest::keyClick(target, Qt::Key_Home); break;
  case Stroke::End: QTest::keyClick(target, Qt::Key_End); break;
  case Stroke::Left: QTest::keyClick(target, Qt::Key_Left); break;
  case Stroke::Right: QTest::keyClick(target, Qt::Key_Right); break;
  case Stroke::SelectAll: QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier); break;
  case Stroke::SelectToStart: QTest::keyClick(target, Qt::Key_Home, Qt::ShiftModifier); break;
  case Stroke::SelectToEnd: QTest::keyClick(target, Qt::Key_End, Qt::ShiftModifier); break;
  case Stroke::DoubleClick: QTest::mouseDClick(clicked, Qt::LeftButton, {}, OnTextOf(box, *clicked)); break;
  case Stroke::Paste: QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier); break;
  case Stroke::PasteByInsert: QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier); break;
  case Stroke::PasteFromMenu:
    PasteFromMenu(*clicked, OnTextOf(box, *clicked), [&] { before = box.shown(); });
    break;
  }
  Settle();
}

// A digit right after a separator, in what a box shows.
bool Joined(const QString& shown) {
  static const QRegularExpression joined(QStringLiteral("[.,][0-9]"));
  return joined.match(shown).hasMatch();
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// What went wrong with the keystroke, by the model; nothing when it held.
QString Judged(const Step& step, bool stopped, const QString& held, const QString& before, bool overAll,
               const QString& shown, bool allSelectedNow) {
  if (Joined(shown)) return QStringLiteral(": a digit stands after a separator");
  if (step.stroke == Stroke::Digit) {
    if (stopped && shown != held) return QStringLiteral(", but a separator stopped the typing at %1").arg(Quoted(held));
    if (!stopped && overAll && shown != QString(QLatin1Char(step.digit)))
      return QStringLiteral(", but the digit was typed over the whole text selected");
  } else if (IsSeparator(step.stroke)) {
    if (overAll && shown != before)
      return QStringLiteral(", but the separator was typed over the whole text %1 selected").arg(Quoted(before));
  } else if (IsPaste(step.stroke)) {
    if (stopped && shown != held)
      return QStringLiteral(", but a separator stopped the typing at %1 and the paste was taken").arg(Quoted(held));
    const QString clip = QString::fromStdString(step.clip);
    if (clip.contains(QLatin1Char('.')) || clip.contains(QLatin1Char(',')))
      if (shown != before) return QStringLiteral(", but the paste of %1 held a separator").arg(Quoted(clip));
  } else if (step.stroke == Stroke::SelectAll && !shown.isEmpty() && !allSelectedNow) {
    return QStringLiteral(", but Ctrl+A selected not all of it");
  }
  return {};
}

// One run; the first fault, or nothing.
QString Run(const Box& box, const std::vector<Step>& steps, const QString& value) {
  box.enter(value);
  Settle();
  bool stopped = false; // the model: from a separator until another keystroke than a paste
  QString held;         // what the box showed when the separator stopped the typing
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    QString before = box.shown();
    const bool overAll = box.allSelected();
    Press(box, step, before);
    if (stopped && IsPaste(step.stroke)) held = before;
    const QString shown = box.shown();
    const QString fault = Judged(step, stopped, held, before, overAll, shown, box.allSelected());
    if (!fault.isEmpty()) return QStringLiteral("after key %1 the box shows %2").arg(i + 1).arg(Quoted(shown)) + fault;
    if (IsSeparator(step.stroke)) {
      if (!stopped) held = shown;
      stopped = true;
    } else if (!IsPaste(step.stroke) && step.stroke != Stroke::Digit) {
      stopped = false;
    }
  }
  return box.leave();
}
} // namespace

std::vector<Step> Generate(unsigned seed, int count) {
  std::mt19937 rng(seed);
  std::vector<Step> steps;
  for (int i = 0; i < count; ++i) steps.push_back(Draw(rng, i == 0));
  return steps;
}

std::string Spell(const std::vector<Step>& steps) {
  std::string text;
  for (const Step& step : steps) text += (text.empty() ? "" : " ") + Spelt(step);
  return text;
}

QPoint OnTextStart(QWidget& widget) {
  auto* edit = qobject_cast<QLineEdit*>(&widget);
  if (!edit || edit->text().isEmpty()) return QPoint(6, widget.height() / 2);
  // The text starts a couple of pixels inside the frame, past the edit's margins.
  const int x = edit->contentsRect().left() + edit->textMargins().left() + 2 +
                edit->fontMetrics().horizontalAdvance(edit->text().left(1)) / 2;
  return QPoint(x, widget.height() / 2);
}

void SpinBoxParts(Box& box, std::function<QAbstractSpinBox*()> spin) {
  const auto edit = [spin] { return spin()->findChild<QLineEdit*>(); };
  box.keys = [spin]() -> QWidget* { return spin(); };
  box.mouse = [edit]() -> QWidget* { return edit(); };
  box.shown = [spin] { return spin()->text(); };
  box.allSelected = [edit] { return !edit()->text().isEmpty() && edit()->selectedText() == edit()->text(); };
  box.onText = OnTextStart;
}

void LineEditParts(Box& box, std::function<QLineEdit*()> edit) {
  box.keys = [edit]() -> QWidget* { return edit(); };
  box.shown = [edit] { return edit()->text(); };
  box.allSelected = [edit] { return !edit()->text().isEmpty() && edit()->selectedText() == edit()->text(); };
  box.onText = OnTextStart;
}

void TabInto(QLineEdit& edit) {
  edit.setFocus(Qt::TabFocusReason);
  (void)QTest::qWaitFor([&edit] { return edit.hasFocus() && edit.hasSelectedText(); }, 5000);
}

namespace {
// The offscreen platform takes the activation from the window when a menu closes, which a
// desktop does not, and may give it to another window of the program: the box would see
// itself left (a grid would close its cell's editor, a window would load its row anew).
// While the menu is answered and the window made active again, the windows are kept from
// knowing it.
class KeepFocusThroughMenu final : public QObject {
protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: return static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: return true;
    default: return false;
    }
  }
};
} // namespace

bool PasteFromMenu(QWidget& clicked, QPoint at, const std::function<void()>& opened) {
  QWidget* window = clicked.window();
  KeepFocusThroughMenu keep;
  qApp->installEventFilter(&keep);
  bool shown = false;
  // The menu runs its own loop in some boxes: it is answered from a timer, in that loop or
  // in the events run below.
  QTimer answer;
  answer.setInterval(0);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    answer.stop();
    shown = true;
    if (opened) opened();
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
      if (action->objectName() == QLatin1String("edit-paste") || action->text().section(QLatin1Char('\t'), 0, 0) == QLatin1String("&Paste"))
        paste = action;
    if (!paste || !paste->isEnabled()) return QTest::keyClick(menu, Qt::Key_Escape);
    menu->setActiveAction(paste);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  answer.start();
  QTest::mousePress(&clicked, Qt::RightButton, {}, at);
  QTest::mouseRelease(&clicked, Qt::RightButton, {}, at);
  for (int i = 0; i < 3 && !shown; ++i) QApplication::processEvents();
  if (!shown) {
    // The menu a platform opens on the right button (a test's click opens none), asked for
    // as the platform asks.
    QContextMenuEvent asked(QContextMenuEvent::Mouse, at, clicked.mapToGlobal(at));
    QApplication::sendEvent(&clicked, &asked);
    for (int i = 0; i < 3 && !shown; ++i) QApplication::processEvents();
  }
  answer.stop();
  // The window is active again once its menu has closed, as on the screen (a platform
  // without one leaves no window active), and the box has the focus back; the platform's
  // news of it all has come before the windows may know again.
  const auto settle = [] {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  };
  settle();
  if (shown && !window->isActiveWindow()) {
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    settle();
  }
  qApp->removeEventFilter(&keep);
  return shown;
}

std::vector<std::string> Walk(const Box& box, unsigned seed, int runs, int steps) {
  constexpr size_t kFaultsNamed = 5;
  std::vector<std::string> faults;
  int unnamed = 0;
  for (int run = 0; run < runs; ++run) {
    const unsigned runSeed = seed + unsigned(run);
    const std::vector<Step> keys = Generate(runSeed, steps);
    // The value the run starts from, of the run's own seed too.
    std::mt19937 rng(runSeed ^ 0x5eedu);
    QString value = QString::number(1 + rng() % 9);
    const int digits = 1 + int(rng() % unsigned(std::max(1, box.digits)));
    while (value.size() < digits) value += QChar(u'0' + char16_t(rng() % 10));
    if (box.highest > box.lowest) value = QString::number(box.lowest + value.toInt() % (box.highest - box.lowest + 1));
    const QString fault = Run(box, keys, value);
    if (fault.isEmpty()) continue;
    if (faults.size() < kFaultsNamed)
      faults.push_back("seed " + std::to_string(runSeed) + ", from " + value.toStdString() + ", keys " +
                       Spell(keys) + ": " + fault.toStdString());
    else
      ++unnamed;
  }
  if (unnamed > 0) faults.push_back("and " + std::to_string(unnamed) + " runs more");
  return faults;
}

std::string WalkInLocales(const Box& box, unsigned seed, const Region& region, int runs, int steps) {
  std::string faults;
  for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates)}) {
    const std::shared_ptr<void> loaded = region(locale);
    for (const std::string& fault : Walk(box, seed, runs, steps)) faults += locale.name().toStdString() + ": " + fault + "\n";
  }
  return faults;
}
} // namespace WholeNumberTyping
