// A whole number typed into the program windows' boxes, by generated keystrokes under a
// comma and under a point: an edit held to its field (the tare window's Weight), a grid cell
// (the tare grid's Weight) and the numeric code box (the PLU window's code). A separator
// never joins the digits typed after it, whatever the keys around it, and what a box shows
// when it is left is what is stored. A failing run names its seed and its keystrokes.
#include "PluFormsFixture.h"
#include "ShownDateTimes.h"
#include "WholeNumberTyping.h"

#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/tables/forms/TFrmEcrPrgCrs3000PLU.h"
#include "widgets/TUlvaneEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <optional>

namespace {
constexpr unsigned kBoxesSeed = 20105;
constexpr int kBoxesRuns = 60;
constexpr int kBoxesSteps = 12;

const QLocale kBoxesLocales[] = {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates)};

std::string FaultLines(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

// A whole number as a box shows it; nothing for a text that is none.
std::optional<qint64> ShownWhole(const QString& shown) {
  if (shown.trimmed().isEmpty()) return 0;
  bool whole = false;
  const qint64 value = shown.trimmed().toLongLong(&whole);
  return whole ? std::optional<qint64>(value) : std::nullopt;
}

class WholeNumberBoxes : public PluFormsFixture {
protected:
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  void Close(tEcrPrg& program) {
    forms.clear();
    source.reset();
    program.CloseTable();
  }
  // The stored value, or what a refusal said.
  QString Stored(const QString& shown, const QVariant& stored) {
    const QStringList said = Shown();
    if (!said.isEmpty()) return {};
    const auto number = ShownWhole(shown);
    if (number && stored.toLongLong() == *number && stored.toDouble() == double(*number)) return {};
    return QStringLiteral("it showed \"%1\" when it was left and stored %2").arg(shown, stored.toString());
  }

  std::vector<std::string> Walk(const ::WholeNumberTyping::Box& box) {
    std::vector<std::string> faults;
    for (const QLocale& locale : kBoxesLocales) {
      const ScopedProgramRegion region(locale);
      for (std::string& fault : ::WholeNumberTyping::Walk(box, kBoxesSeed, kBoxesRuns, kBoxesSteps))
        faults.push_back(locale.name().toStdString() + ": " + fault);
    }
    return faults;
  }
};
} // namespace

// The tare window's Weight: an edit of a whole number held to its field, stored by OK.
TEST_F(WholeNumberBoxes, AnEditHeldToItsField) {
  tEcrPrg& tare = Program("tEcrPrgCrs3000TareTable");
  QLineEdit* edit = nullptr;
  TFrmEcrPrgMnt* form = nullptr;
  ::WholeNumberTyping::Box box;
  box.digits = 3;
  box.enter = [&](const QString& value) {
    Close(tare);
    TTable& table = tare.OpenTable();
    table.First();
    table.Edit();
    table.FieldByName(QStringLiteral("Weight")).SetAsInteger(value.toLongLong());
    table.Post();
    tare.CloseTable();
    form = Make(tare, tare.GetDetailFormClass());
    ASSERT_NE(form, nullptr);
    Activate(form);
    edit = qobject_cast<QLineEdit*>(form->Binder().ControlOf(QStringLiteral("Weight")));
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::TabFocusReason);
    Shown();
  };
  box.keys = [&]() -> QWidget* { return edit; };
  box.shown = [&] { return edit->text(); };
  box.allSelected = [&] { return !edit->text().isEmpty() && edit->selectedText() == edit->text(); };
  box.onText = ::WholeNumberTyping::OnTextStart;
  box.leave = [&] {
    const QString shown = edit->text();
    form->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    Settle();
    return Stored(shown, Field("Weight"));
  };
  EXPECT_EQ(FaultLines(Walk(box)), "");
  Close(tare);
}

// The tare grid's Weight: the first key opens the cell's editor over its value selected.
TEST_F(WholeNumberBoxes, AGridCell) {
  tEcrPrg& tare = Program("tEcrPrgCrs3000TareTable");
  TFrmEcrPrgMntGrd* grid = nullptr;
  QModelIndex cell;
  ::WholeNumberTyping::Box box;
  box.digits = 3;
  box.enter = [&](const QString& value) {
    if (!grid) {
      grid = Make<TFrmEcrPrgMntGrd>(tare, QStringLiteral("TFrmEcrPrgMntGrd"));
      ASSERT_NE(grid, nullptr);
      Activate(grid);
      cell = grid->Model()->index(0, Table().FieldByName(QStringLiteral("Weight")).Index());
    }
    ASSERT_TRUE(grid->Model()->setData(cell, value.toLongLong(), Qt::EditRole));
    grid->DBGrid1->setFocus();
    grid->DBGrid1->setCurrentIndex(cell);
    Shown();
  };
  const auto editor = [&] { return qobject_cast<QLineEdit*>(grid->DBGrid1->indexWidget(cell)); };
  box.keys = [&]() -> QWidget* {
    QLineEdit* open = editor();
    return open ? static_cast<QWidget*>(open) : grid->DBGrid1;
  };
  box.shown = [&] {
    QLineEdit* open = editor();
    return open ? open->text() : grid->Model()->data(cell, Qt::DisplayRole).toString();
  };
  box.allSelected = [&] {
    QLineEdit* open = editor();
    return open && !open->text().isEmpty() && open->selectedText() == open->text();
  };
  box.onText = ::WholeNumberTyping::OnTextStart;
  box.leave = [&]() -> QString {
    QLineEdit* open = editor();
    if (!open) return QStringLiteral("no editor was open when the cell was left");
    const QString shown = open->text();
    QTest::keyClick(open, Qt::Key_Return);
    Settle();
    return Stored(shown, grid->Model()->data(cell, Qt::EditRole));
  };
  EXPECT_EQ(FaultLines(Walk(box)), "");
  Close(tare);
}

// The PLU window's code box: leaving it opens the PLU of the code it shows, or makes one.
TEST_F(WholeNumberBoxes, TheNumericCodeBox) {
  Store(Plu(), {PluRow(1, 100, QStringLiteral("COFFEE"))});
  auto* grid = Make<TFrmEcrPrgMntGrd>(Plu(), Plu().GetMaintFormClass());
  ASSERT_NE(grid, nullptr);
  Activate(grid);
  grid->btnDetail->click();
  auto* detail = dynamic_cast<TFrmEcrPrgCrs3000PLU*>(grid->DetailForm());
  ASSERT_NE(detail, nullptr);
  Activate(detail);
  TUlvaneEdit* code = detail->edtPluCode;
  ::WholeNumberTyping::Box box;
  box.digits = 3;
  box.enter = [&](const QString& value) {
    // To the PLU of that code, as a user gets there: typed into the box, with Enter.
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, value);
    QTest::keyClick(code, Qt::Key_Return);
    Settle();
    ASSERT_EQ(Field("PluCode").toLongLong(), value.toLongLong());
    code->setFocus(Qt::TabFocusReason);
    Settle();
    Shown();
  };
  box.keys = [&]() -> QWidget* { return code; };
  box.shown = [&] { return code->text(); };
  box.allSelected = [&] { return !code->text().isEmpty() && code->selectedText() == code->text(); };
  box.onText = ::WholeNumberTyping::OnTextStart;
  box.leave = [&] {
    QTest::keyClick(code, Qt::Key_Tab);
    Settle();
    return Stored(code->text(), Field("PluCode"));
  };
  EXPECT_EQ(FaultLines(Walk(box)), "");
  Close(Plu());
}
