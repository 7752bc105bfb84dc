// A whole number typed into the program windows' boxes, by generated keystrokes, pastes and
// selections under a comma and under a point: an edit held to its field (the tare window's
// Weight), a grid cell (the tare grid's Weight), the numeric code box (the PLU window's
// code), and the boxes of numbers the computer keeps (a look-up's MLU, a sale list's
// number). A separator never joins the digits typed after it, whatever the keys around it,
// and what a box shows when it is left is what is stored. A failing run names its seed and
// its keystrokes.
#include "PluFormsFixture.h"
#include "ShownDateTimes.h"
#include "WholeNumberTyping.h"

#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/tables/forms/TFrmEcrPrgCrs3000LkupFm.h"
#include "programming/tables/forms/TFrmEcrPrgCrs3000PLU.h"
#include "programming/tables/forms/TfrmEcrPrgCrs3000PLUSale.h"
#include "widgets/TUlvaneEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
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

  // The program's one row, with these values.
  static void StoreOne(tEcrPrg& program, const QVariantMap& values) {
    TTable& table = program.OpenTable();
    table.First();
    if (table.IsEmpty()) table.Append();
    else table.Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it) table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
    program.CloseTable();
  }
  // The box of the window's edit named so, entered as Tab enters it; OK stores what it shows
  // in the field.
  ::WholeNumberTyping::Box EditOfWindow(tEcrPrg& program, const std::function<void(const QString&)>& store,
                                        const std::function<TFrmEcrPrgMnt*()>& open, const char* name,
                                        const char* field, QLineEdit*& edit, TFrmEcrPrgMnt*& form) {
    ::WholeNumberTyping::Box box;
    box.enter = [&, store, open, name](const QString& value) {
      Close(program);
      store(value);
      form = open();
      ASSERT_NE(form, nullptr);
      Activate(form);
      edit = form->findChild<QLineEdit*>(QLatin1String(name));
      ASSERT_NE(edit, nullptr);
      ::WholeNumberTyping::TabInto(*edit);
      Shown();
    };
    ::WholeNumberTyping::LineEditParts(box, [&] { return edit; });
    box.leave = [&, field] {
      const QString shown = edit->text();
      form->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
      Settle();
      return Stored(shown, Field(field));
    };
    return box;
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

// A look-up's MLU box: the number the look-up keeps, stored by OK.
TEST_F(WholeNumberBoxes, TheMluBoxOfALookUp) {
  tEcrPrg& lookups = Program("tEcrPrgCrs3000Lkup");
  QLineEdit* edit = nullptr;
  TFrmEcrPrgMnt* form = nullptr;
  const auto store = [&](const QString& value) {
    StoreOne(lookups, {{"PluCode", 1}, {"Descriptor", QStringLiteral("LOOK")}, {"Manager Control", false},
                       {"Lookup Type", 2}, {"Function/Menu Code1", value.toLongLong()}});
  };
  const auto open = [&] { return Make(lookups, lookups.GetDetailFormClass()); };
  ::WholeNumberTyping::Box box =
      EditOfWindow(lookups, store, open, "edtFuncMenuCode1asMlu", "Function/Menu Code1", edit, form);
  box.digits = 3;
  EXPECT_EQ(FaultLines(Walk(box)), "");
  Close(lookups);
}

// A sale list's List Number: the number the computer keeps for the list, stored by OK.
TEST_F(WholeNumberBoxes, TheNumberOfASaleList) {
  tEcrPrg& sale = Program("tEcrPrgCrs3000PLUSale");
  QLineEdit* edit = nullptr;
  TFrmEcrPrgMnt* form = nullptr;
  const auto store = [&](const QString& value) {
    StoreOne(sale, {{"List Num", value.toLongLong()}, {"List Name", QStringLiteral("SALE")}});
  };
  const auto open = [&] { return Make(sale, sale.GetDetailFormClass()); };
  ::WholeNumberTyping::Box box = EditOfWindow(sale, store, open, "edtListNum", "List Num", edit, form);
  box.digits = 3;
  EXPECT_EQ(FaultLines(Walk(box)), "");
  Close(sale);
}
