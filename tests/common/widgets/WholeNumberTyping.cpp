#include "WholeNumberTyping.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <random>

namespace WholeNumberTyping {
namespace {
// Out of 20: digits most often, each separator often, every other keystroke now and then.
constexpr struct {
  Stroke stroke;
  unsigned weight;
} kStrokes[] = {
    {Stroke::Digit, 8},    {Stroke::Point, 2}, {Stroke::Comma, 2}, {Stroke::Backspace, 1},
    {Stroke::Delete, 1},   {Stroke::Home, 1},  {Stroke::End, 1},   {Stroke::Left, 1},
    {Stroke::Right, 1},    {Stroke::SelectAll, 1}, {Stroke::DoubleClick, 1},
};

Step Draw(std::mt19937& rng, bool typed) {
  unsigned total = 0;
  for (const auto& s : kStrokes)
    if (!typed || s.stroke == Stroke::Digit || s.stroke == Stroke::Point || s.stroke == Stroke::Comma) total += s.weight;
  unsigned pick = unsigned(rng() % total);
  Step step;
  for (const auto& s : kStrokes) {
    if (typed && s.stroke != Stroke::Digit && s.stroke != Stroke::Point && s.stroke != Stroke::Comma) continue;
    if (pick < s.weight) {
      step.stroke = s.stroke;
      break;
    }
    pick -= s.weight;
  }
  step.digit = char('0' + rng() % 10);
  return step;
}

bool IsSeparator(Stroke stroke) { return stroke == Stroke::Point || stroke == Stroke::Comma; }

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
  case Stroke::SelectAll: return "<Select all>";
  case Stroke::DoubleClick: return "<Double click>";
  }
  return "?";
}

void Settle() {
  for (int i = 0; i < 2; ++i) QApplication::processEvents();
}

void Press(const Box& box, const Step& step) {
  QWidget* target = box.keys();
  if (!target) return;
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
  case Stroke::SelectAll:
    QTest::keyClick(target, box.selectAll.key(), box.selectAll.keyboardModifiers());
    break;
  case Stroke::DoubleClick: {
    QWidget* clicked = box.mouse ? box.mouse() : target;
    const QPoint at = box.onText ? box.onText(*clicked) : QPoint(6, clicked->height() / 2);
    QTest::mouseDClick(clicked, Qt::LeftButton, {}, at);
    break;
  }
  }
  Settle();
}

// A digit right after a separator, in what a box shows.
bool Joined(const QString& shown) {
  static const QRegularExpression joined(QStringLiteral("[.,][0-9]"));
  return joined.match(shown).hasMatch();
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// One run; the first fault, or nothing.
QString Run(const Box& box, const std::vector<Step>& steps, const QString& value) {
  box.enter(value);
  Settle();
  bool stopped = false;   // the model: from a separator until another keystroke
  QString held;           // what the box showed when the separator stopped the typing
  bool overAll = false;   // the last keystroke selected the whole text
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    const bool wasOverAll = overAll && box.allSelected();
    Press(box, step);
    const QString shown = box.shown();
    const QString at = QStringLiteral("after key %1 the box shows %2").arg(i + 1).arg(Quoted(shown));
    if (Joined(shown)) return at + QStringLiteral(": a digit stands after a separator");
    if (step.stroke == Stroke::Digit) {
      if (stopped && shown != held)
        return at + QStringLiteral(", but a separator stopped the typing at %1").arg(Quoted(held));
      if (!stopped && wasOverAll && shown != QString(QLatin1Char(step.digit)))
        return at + QStringLiteral(", but the digit was typed over the whole text selected");
    } else if (IsSeparator(step.stroke)) {
      stopped = true;
      held = shown;
    } else {
      stopped = false;
    }
    overAll = step.stroke == Stroke::SelectAll || step.stroke == Stroke::DoubleClick;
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
