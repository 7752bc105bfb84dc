// A box of whole numbers held to the separator's stop, a spin box and a line edit with a
// validator of its own: a separator typed is refused, and so are the digits typed after it,
// until the user does anything else in the box; a text dropped or pasted is held alike.
#include "widgets/WdgSeparatorStop.h"

#include "widgets/core/WdgIntlSup.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>

namespace {
enum class BoxKind { Spin, Edit, Plain };

const char* KindName(BoxKind kind) {
  return kind == BoxKind::Spin ? "a spin box" : kind == BoxKind::Edit ? "a line edit" : "a line edit without a validator";
}

// A window with the box held and a plain edit to leave it for.
struct HeldBox {
  QWidget window;
  QWidget* box = nullptr;
  QLineEdit* text = nullptr; // where the box shows its text and takes the clicks
  QLineEdit* next = new QLineEdit(&window);

  explicit HeldBox(BoxKind kind) {
    if (kind == BoxKind::Spin) {
      auto* spin = new QSpinBox(&window);
      spin->setRange(0, 999);
      spin->clear();
      box = spin;
      text = spin->findChild<QLineEdit*>();
    } else {
      text = new QLineEdit(&window);
      if (kind == BoxKind::Edit)
        text->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), text));
      box = text;
    }
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(next);
    WdgSeparatorStop::Hold(*box);
    WdgSeparatorStop::Hold(*box); // held once all the same
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
  }
};

// The user's region, with its decimal and thousands separators, for a scope.
struct ScopedSeparators {
  ScopedSeparators(const char* decimal, const char* thousands) {
    SetRegionalSettings(TWdgIntlSup({{QStringLiteral("sDecimal"), QLatin1String(decimal)},
                                     {QStringLiteral("sThousand"), QLatin1String(thousands)}}));
  }
  ~ScopedSeparators() { SetRegionalSettings(TWdgIntlSup()); }
  ScopedSeparators(const ScopedSeparators&) = delete;
  ScopedSeparators& operator=(const ScopedSeparators&) = delete;
};
} // namespace

// Every separator a user may type stops the number: a point, a comma, and the region's own,
// also a thousands separator that is neither.
TEST(WdgSeparatorStop, EverySeparatorStopsTheDigitsAfterIt) {
  const ScopedSeparators region(",", "'");
  const struct {
    const char* typed;
    const char* held;
  } cases[] = {{"1.2", "1"}, {"1,2", "1"}, {"1'2", "1"}, {"12..34", "12"}, {"1,.,2", "1"}, {".5", ""}, {"75", "75"}};
  for (const BoxKind kind : {BoxKind::Spin, BoxKind::Edit}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + " into " + KindName(kind));
      HeldBox held(kind);
      QTest::keyClicks(held.box, QLatin1String(c.typed));
      EXPECT_EQ(held.text->text(), QLatin1String(c.held));
    }
  }
}

// ".5" typed over the value selected keeps the value, selected, until the user does
// something else: then the digits are typed over it again.
TEST(WdgSeparatorStop, ASeparatorTypedOverTheValueSelectedKeepsTheValue) {
  for (const BoxKind kind : {BoxKind::Spin, BoxKind::Edit}) {
    SCOPED_TRACE(KindName(kind));
    HeldBox held(kind);
    QTest::keyClicks(held.box, QStringLiteral("44"));
    QTest::keyClick(held.box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(held.box, QStringLiteral(".5"));
    EXPECT_EQ(held.text->text(), QStringLiteral("44"));
    EXPECT_EQ(held.text->selectedText(), QStringLiteral("44"));
    QTest::keyClicks(held.box, QStringLiteral("x5"));
    EXPECT_EQ(held.text->text(), QStringLiteral("44")) << "a character refused ends nothing";
    QTest::keyClick(held.box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(held.box, QStringLiteral("5"));
    EXPECT_EQ(held.text->text(), QStringLiteral("5"));
  }
}

// After "12." the digit 3 is refused until the user does something else in the box; then
// it is typed where the caret is.
TEST(WdgSeparatorStop, TheStopLastsUntilTheUserDoesSomethingElse) {
  const struct {
    const char* what;
    std::function<void(HeldBox&)> then;
    const char* held;
  } cases[] = {
      {"nothing", [](HeldBox&) {}, "12"},
      {"another separator", [](HeldBox& b) { QTest::keyClicks(b.box, QStringLiteral(",")); }, "12"},
      {"a shift key alone", [](HeldBox& b) { QTest::keyClick(b.box, Qt::Key_Shift); }, "12"},
      {"a deletion", [](HeldBox& b) { QTest::keyClick(b.box, Qt::Key_Backspace); }, "13"},
      {"the caret moved", [](HeldBox& b) { QTest::keyClick(b.box, Qt::Key_Home); }, "312"},
      {"the caret moved back", [](HeldBox& b) {
         QTest::keyClick(b.box, Qt::Key_Left);
         QTest::keyClick(b.box, Qt::Key_Right);
       }, "123"},
      {"a key that moves nothing", [](HeldBox& b) { QTest::keyClick(b.box, Qt::Key_End); }, "123"},
      {"another character, refused", [](HeldBox& b) { QTest::keyClicks(b.box, QStringLiteral("-x")); }, "12"},
      {"all selected", [](HeldBox& b) { QTest::keyClick(b.box, Qt::Key_A, Qt::ControlModifier); }, "3"},
      {"a click", [](HeldBox& b) { QTest::mouseClick(b.text, Qt::LeftButton, {}, QPoint(b.text->width() - 4, 4)); },
       "123"},
      {"the box left", [](HeldBox& b) {
         b.next->setFocus();
         b.box->setFocus();
       }, "123"},
  };
  for (const BoxKind kind : {BoxKind::Spin, BoxKind::Edit}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in " + KindName(kind));
      HeldBox held(kind);
      QTest::keyClicks(held.box, QStringLiteral("12."));
      c.then(held);
      QTest::keyClicks(held.box, QStringLiteral("3"));
      EXPECT_EQ(held.text->text(), QLatin1String(c.held));
    }
  }
}

// A spin box's own steps are something else too: an arrow key or the wheel ends the stop.
TEST(WdgSeparatorStop, ASpinBoxStepEndsTheStop) {
  const struct {
    const char* what;
    std::function<void(HeldBox&)> step;
  } steps[] = {
      {"the up arrow", [](HeldBox& b) { QTest::keyClick(b.box, Qt::Key_Up); }},
      {"the wheel", [](HeldBox& b) {
         const QPointF at(b.box->width() / 2.0, b.box->height() / 2.0);
         QWheelEvent wheel(at, b.box->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
         QApplication::sendEvent(b.box, &wheel);
       }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    HeldBox held(BoxKind::Spin);
    QTest::keyClicks(held.box, QStringLiteral("12.4"));
    ASSERT_EQ(held.text->text(), QStringLiteral("12")) << "stopped";
    s.step(held);
    ASSERT_EQ(held.text->text(), QStringLiteral("13"));
    const QString stepped = held.text->text();
    QTest::keyClicks(held.box, QStringLiteral("4"));
    EXPECT_NE(held.text->text(), stepped);
  }
}

// A text dropped into the box is held to the rule as a paste is: one with a separator in it
// is refused whole, and while the typing is stopped so is one of digits. (A spin box takes
// no drop at all.)
TEST(WdgSeparatorStop, ADropIsHeldToTheRuleAsAPasteIs) {
  const auto drop = [](QLineEdit& edit, const char* text) {
    QMimeData data;
    data.setText(QLatin1String(text));
    const QPointF at(edit.width() - 2, edit.height() / 2.0);
    // A drop comes after the drag entered the box; without it the application passes none.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &event);
  };
  for (const BoxKind kind : {BoxKind::Edit, BoxKind::Plain}) {
    SCOPED_TRACE(KindName(kind));
    HeldBox held(kind);
    QTest::keyClicks(held.box, QStringLiteral("17"));
    drop(*held.text, "2.6");
    drop(*held.text, "2,6");
    EXPECT_EQ(held.text->text(), QStringLiteral("17"));
    drop(*held.text, "5");
    EXPECT_EQ(held.text->text(), QStringLiteral("175")) << "digits alone are taken";
    QTest::keyClick(held.box, Qt::Key_Comma);
    drop(*held.text, "6");
    EXPECT_EQ(held.text->text(), QStringLiteral("175"));
  }
}

// Where the platform pastes the selection with the middle button, that paste is held to the
// stop too, and the click that makes it moves no caret out of the stop.
TEST(WdgSeparatorStop, TheMiddleButtonsPasteIsHeldToTheStop) {
  if (!QApplication::clipboard()->supportsSelection()) GTEST_SKIP() << "the platform has no selection to paste";
  for (const BoxKind kind : {BoxKind::Spin, BoxKind::Edit, BoxKind::Plain}) {
    SCOPED_TRACE(KindName(kind));
    HeldBox held(kind);
    QTest::keyClicks(held.box, QStringLiteral("12."));
    QApplication::clipboard()->setText(QStringLiteral("6"), QClipboard::Selection);
    QTest::mouseClick(held.text, Qt::MiddleButton, {}, QPoint(2, held.text->height() / 2));
    EXPECT_EQ(held.text->text(), QStringLiteral("12"));
    QTest::keyClicks(held.box, QStringLiteral("3"));
    EXPECT_EQ(held.text->text(), QStringLiteral("12")) << "the stop holds";
    QApplication::clipboard()->setText(QStringLiteral("2.6"), QClipboard::Selection);
    QTest::keyClick(held.box, Qt::Key_End);
    QTest::mouseClick(held.text, Qt::MiddleButton, {}, QPoint(held.text->width() - 2, held.text->height() / 2));
    EXPECT_EQ(held.text->text(), QStringLiteral("12"));
  }
}
