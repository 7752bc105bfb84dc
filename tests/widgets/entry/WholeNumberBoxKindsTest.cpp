// Every kind of box the widget library gives a whole number: a line edit and a spin box held
// to the separator's stop, the numeric edit with a mask of whole digits, the numeric field
// and a grid's cell of whole numbers. Each behaves alike: a separator typed stops the
// typing, over a selection too; a paste is held to the same stop and refused whole when it
// holds a separator, by Ctrl+V, Shift+Insert and the context menu; and the platform's
// selection keys select the whole number, so that a digit typed then replaces it.
#include "WdgTestDoubles.h"
#include "WholeNumberTyping.h"

#include "widgets/TUlvaneEdit.h"
#include "widgets/WdgSeparatorStop.h"
#include "widgets/WdgWholeNumberCells.h"
#include "widgets/core/WdgIntlSup.h"
#include "widgets/entry/TWdgNumericField.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
constexpr unsigned kKindsSeed = 81107;

// The user's region of a locale, for the library's boxes and Qt's, for as long as it is kept.
std::shared_ptr<void> KindsRegion(const QLocale& locale) {
  const QLocale before;
  QLocale::setDefault(locale);
  SetRegionalSettings(TWdgIntlSup::FromLocale(locale));
  return std::shared_ptr<void>(nullptr, [before](void*) {
    QLocale::setDefault(before);
    SetRegionalSettings(TWdgIntlSup());
  });
}

// A window with one box of a kind and a plain edit to leave it for; boxes and beeps are
// recorded, never shown.
class KindWindow {
public:
  virtual ~KindWindow() = default;
  // The box shows the value and has the focus with the value selected, as after Tab.
  void Enter(const QString& value) {
    Show(value);
    if (!window_.isVisible()) {
      window_.show();
      window_.activateWindow();
      (void)QTest::qWaitForWindowActive(&window_);
    }
    next_->setFocus(Qt::TabFocusReason);
    RunQueued();
    Focus();
    (void)QTest::qWaitFor([this] { return AllSelected(); }, 5000);
    sink_.boxes.clear();
  }
  virtual QWidget* Keys() = 0;
  virtual QWidget* Mouse() { return Keys(); }
  virtual QString Shown() = 0;
  virtual bool AllSelected() = 0;
  // The number the box holds once left, or nothing when it refused what it showed (with a
  // message): what it showed must be what it holds.
  QString Leave() {
    const QString shown = Read(Shown().trimmed());
    LeaveBox();
    RunQueued();
    if (!sink_.boxes.empty()) return {};
    const QString held = Held();
    bool whole = false;
    const qint64 number = shown.toLongLong(&whole);
    if (shown.isEmpty() || (whole && held.toLongLong() == number)) return {};
    return QStringLiteral("it showed \"%1\" when it was left and holds %2").arg(shown, held);
  }
  WholeNumberTyping::Box Box() {
    WholeNumberTyping::Box box;
    box.enter = [this](const QString& value) { Enter(value); };
    box.keys = [this] { return Keys(); };
    box.mouse = [this] { return Mouse(); };
    box.shown = [this] { return Shown(); };
    box.allSelected = [this] { return AllSelected(); };
    box.leave = [this] { return Leave(); };
    box.onText = WholeNumberTyping::OnTextStart;
    box.digits = 2;
    return box;
  }

protected:
  KindWindow() { layout_->addWidget(next_); }
  void Place(QWidget* box) { layout_->insertWidget(0, box); }
  virtual void Show(const QString& value) = 0;
  virtual void Focus() { Keys()->setFocus(Qt::TabFocusReason); }
  virtual void LeaveBox() { next_->setFocus(Qt::TabFocusReason); }
  virtual QString Held() = 0;
  // The number a text shown stands for.
  virtual QString Read(const QString& shown) { return shown; }
  static bool Whole(const QLineEdit& edit) { return !edit.text().isEmpty() && edit.selectedText() == edit.text(); }

  RecordingSink sink_;
  CountingBeeper beeper_;
  QWidget window_;
  QVBoxLayout* layout_ = new QVBoxLayout(&window_);
  QLineEdit* next_ = new QLineEdit(&window_);
};

class HeldEdit final : public KindWindow {
public:
  explicit HeldEdit(bool digitsOnly) {
    if (digitsOnly) edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edit_));
    WdgSeparatorStop::Hold(*edit_);
    Place(edit_);
  }
  QWidget* Keys() override { return edit_; }
  QString Shown() override { return edit_->text(); }
  bool AllSelected() override { return Whole(*edit_); }

private:
  void Show(const QString& value) override { edit_->setText(value); }
  QString Held() override { return edit_->text(); }
  QLineEdit* edit_ = new QLineEdit(&window_);
};

class HeldSpin final : public KindWindow {
public:
  HeldSpin() {
    spin_->setRange(0, 99999);
    WdgSeparatorStop::Hold(*spin_);
    Place(spin_);
  }
  QWidget* Keys() override { return spin_; }
  QWidget* Mouse() override { return Line(); }
  QString Shown() override { return spin_->text(); }
  bool AllSelected() override { return Whole(*Line()); }

private:
  QLineEdit* Line() const { return spin_->findChild<QLineEdit*>(); }
  void Show(const QString& value) override { spin_->setValue(value.toInt()); }
  QString Held() override { return QString::number(spin_->value()); }
  QSpinBox* spin_ = new QSpinBox(&window_);
};

// The numeric edit as the windows set it for a whole number: the retry boxes' "00", the
// wait's "000", the PLU code's "000000" (without padding).
class WholeUlvane final : public KindWindow {
public:
  explicit WholeUlvane(const char* mask) {
    edit_->SetEditMask(QString::fromLatin1(mask));
    edit_->SetRangeLow(QStringLiteral("0"));
    edit_->SetPopulateZeros(false);
    Place(edit_);
  }
  QWidget* Keys() override { return edit_; }
  QString Shown() override { return edit_->text(); }
  bool AllSelected() override { return Whole(*edit_); }

private:
  void Show(const QString& value) override { edit_->SetIntValue(value.toInt()); }
  QString Held() override { return QString::number(edit_->GetIntValue()); }
  // A point typed at the end of the number ends it, and leaving takes it off ("2." is 2).
  QString Read(const QString& shown) override { return shown.endsWith(QLatin1Char('.')) ? shown.chopped(1) : shown; }
  TUlvaneEdit* edit_ = new TUlvaneEdit(&window_);
};

// The numeric field as the poll options place it: a byte, picture "999", 0 to 99.
class WholeField final : public KindWindow {
public:
  WholeField() {
    field_->SetDataType(nftByte);
    field_->SetPictureMask(QStringLiteral("999"));
    field_->SetRange(0, 99);
    Place(field_);
  }
  QWidget* Keys() override { return field_; }
  QString Shown() override { return field_->text().trimmed(); }
  bool AllSelected() override { return !Shown().isEmpty() && field_->selectedText() == field_->text(); }

private:
  void Show(const QString& value) override { field_->SetIntValue(value.toInt()); }
  QString Held() override { return QString::number(field_->GetIntValue()); }
  TWdgNumericField* field_ = new TWdgNumericField(&window_);
};

// A cell of whole numbers: its editor opens over the value selected, and Enter hands the
// number in.
class WholeCell final : public KindWindow {
public:
  WholeCell() {
    grid_->setItemDelegate(new WdgWholeNumberCells(grid_));
    grid_->setItem(0, 0, new QTableWidgetItem);
    Place(grid_);
  }
  QWidget* Keys() override {
    QWidget* editor = Editor();
    return editor ? editor : grid_;
  }
  QString Shown() override { return Editor() ? Editor()->text() : grid_->item(0, 0)->text(); }
  bool AllSelected() override { return Editor() && Whole(*Editor()); }

private:
  QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(grid_->indexWidget(grid_->model()->index(0, 0))); }
  void Show(const QString& value) override { grid_->item(0, 0)->setText(value); }
  void Focus() override {
    grid_->setFocus(Qt::TabFocusReason);
    grid_->setCurrentCell(0, 0);
    grid_->editItem(grid_->item(0, 0));
    if (QLineEdit* editor = Editor()) editor->selectAll();
  }
  void LeaveBox() override {
    if (QLineEdit* editor = Editor()) QTest::keyClick(editor, Qt::Key_Return);
  }
  QString Held() override { return grid_->item(0, 0)->text(); }
  QTableWidget* grid_ = new QTableWidget(1, 1, &window_);
};

struct Kind {
  const char* name;
  std::function<std::unique_ptr<KindWindow>()> make;
};

const Kind kKinds[] = {
    {"a line edit", [] { return std::make_unique<HeldEdit>(false); }},
    {"a line edit of digits", [] { return std::make_unique<HeldEdit>(true); }},
    {"a spin box", [] { return std::make_unique<HeldSpin>(); }},
    {"the numeric edit 00", [] { return std::make_unique<WholeUlvane>("00"); }},
    {"the numeric edit 000000", [] { return std::make_unique<WholeUlvane>("000000"); }},
    {"the numeric field", [] { return std::make_unique<WholeField>(); }},
    {"a grid cell", [] { return std::make_unique<WholeCell>(); }},
};

// The ways a user pastes.
struct PasteWay {
  const char* name;
  std::function<void(KindWindow&)> paste;
};

const PasteWay kPasteWays[] = {
    {"Ctrl+V", [](KindWindow& k) { QTest::keyClick(k.Keys(), Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert", [](KindWindow& k) { QTest::keyClick(k.Keys(), Qt::Key_Insert, Qt::ShiftModifier); }},
    {"the menu's Paste",
     [](KindWindow& k) {
       QWidget& clicked = *k.Mouse();
       EXPECT_TRUE(WholeNumberTyping::PasteFromMenu(clicked, WholeNumberTyping::OnTextStart(clicked))) << "no menu";
     }},
};

void PasteInto(KindWindow& kind, const PasteWay& way, const char* clip) {
  QApplication::clipboard()->setText(QString::fromLatin1(clip));
  way.paste(kind);
  RunQueued();
}
} // namespace

// Generated keystrokes, pastes and selections over every kind of box, under a comma and
// under a point.
TEST(WholeNumberBoxKinds, TypedPastedAndSelectedAlike) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::unique_ptr<KindWindow> window = kind.make();
    EXPECT_EQ(WholeNumberTyping::WalkInLocales(window->Box(), kKindsSeed, KindsRegion, 40, 12), "");
  }
}

// A paste while a separator stops the typing is refused as the digits typed are, by each
// way of pasting; and a text with a separator in it is refused whole, never taken as the
// digits around it ("2.6" is no 26). A paste of digits alone is taken.
TEST(WholeNumberBoxKinds, APasteIsHeldToTheStop) {
  const struct {
    const char* what;
    const char* typed; // typed over the value 17 selected
    const char* clip;
    const char* shown;
  } cases[] = {
      {"digits after a comma refused", "2,", "6", "2"},
      {"digits after a point refused", "4.", "6", "4"},
      {"a comma over the value selected", ",", "5", "17"},
      {"a point over the value selected", ".", "5", "17"},
      {"a number with a point", "", "2.6", "17"},
      {"a number with a comma", "", "2,6", "17"},
      {"a point and digits", "", ".5", "17"},
      {"digits alone, over the value selected", "", "26", "26"},
  };
  const std::shared_ptr<void> region = KindsRegion(QLocale(QLocale::English, QLocale::UnitedStates));
  for (const Kind& kind : kKinds) {
    const std::unique_ptr<KindWindow> window = kind.make();
    for (const PasteWay& way : kPasteWays)
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", pasted by " + way.name + " into " + kind.name);
        window->Enter(QStringLiteral("17"));
        QTest::keyClicks(window->Keys(), QLatin1String(c.typed));
        PasteInto(*window, way, c.clip);
        // The numeric edit of whole digits takes a point typed at the end of the number.
        const QString shown = window->Shown();
        EXPECT_TRUE(shown == QLatin1String(c.shown) || shown == QLatin1String(c.shown) + QLatin1Char('.')) << shown.toStdString();
        if (*c.typed) {
          QTest::keyClick(window->Keys(), Qt::Key_8);
          EXPECT_EQ(window->Shown(), shown) << "a refused paste ended the stop";
        }
        EXPECT_EQ(window->Leave(), "");
      }
  }
}

// The platform's selection keys select the whole number in every kind of box, from the
// caret's end of it, so that a digit typed replaces it.
TEST(WholeNumberBoxKinds, TheSelectionKeysSelectTheNumber) {
  const struct {
    const char* name;
    Qt::Key from; // where the caret goes first
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {
      {"Ctrl+A", Qt::Key_End, Qt::Key_A, Qt::ControlModifier},
      {"Ctrl+A at the start", Qt::Key_Home, Qt::Key_A, Qt::ControlModifier},
      {"Shift+Home", Qt::Key_End, Qt::Key_Home, Qt::ShiftModifier},
      {"Shift+End", Qt::Key_Home, Qt::Key_End, Qt::ShiftModifier},
  };
  for (const Kind& kind : kKinds) {
    const std::unique_ptr<KindWindow> window = kind.make();
    for (const auto& k : keys) {
      SCOPED_TRACE(std::string(k.name) + " in " + kind.name);
      window->Enter(QStringLiteral("17"));
      QTest::keyClick(window->Keys(), k.from);
      ASSERT_FALSE(window->AllSelected()) << "selected before the key";
      QTest::keyClick(window->Keys(), k.key, k.modifiers);
      EXPECT_TRUE(window->AllSelected());
      QTest::keyClick(window->Keys(), Qt::Key_1);
      EXPECT_EQ(window->Shown(), QStringLiteral("1"));
      EXPECT_EQ(window->Leave(), "");
    }
  }
}
