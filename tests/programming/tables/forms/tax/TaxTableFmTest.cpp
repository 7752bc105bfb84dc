// The tax table editor: the type lists of each table number, the panels a type shows, the
// two break grids stored as the register reads them (OK, Next and Prev alike), the checks
// of the values and the cells (a whole number each), and Cancel.
#include "model/ModelFixture.h"
#include "ShownDateTimes.h"
#include "WholeNumberTyping.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/framework/forms/TPrgNavButton.h"
#include "programming/framework/listings/PrgListing.h"
#include "programming/tables/forms/TableWindows.h"
#include "programming/tables/forms/tax/TFrmEcrPrgCrs3000TaxTableFm.h"
#include "programming/tables/tax/tEcrPrgCrs3000TaxTable.h"

#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {
class TaxTableFm : public ModelFixture {
protected:
  TaxTableFm() {
    RegisterTableWindows();
    RegisterProgrammingForms();
  }
  ~TaxTableFm() override {
    form.reset();
    source.reset();
    program->CloseTable();
  }
  // Sets fields of table n as stored before the window shows.
  void Store(int number, const QVariantMap& values) {
    form.reset();
    source.reset();
    TTable& table = program->OpenTable();
    ASSERT_TRUE(table.FindKey({number}));
    table.Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it) table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
    program->CloseTable();
  }
  // The window on table n.
  TFrmEcrPrgCrs3000TaxTableFm* Show(int number = 1) {
    form.reset();
    source = std::make_unique<TPrgDataSource>(program->OpenTable());
    source->GoTo(number);
    form.reset(TFrmEcrPrgMnt::CreateMnt(program->GetDetailFormClass(), nullptr, program.get(), *source));
    auto* detail = dynamic_cast<TFrmEcrPrgCrs3000TaxTableFm*>(form.get());
    if (detail) {
      detail->show();
      detail->activateWindow();
      (void)QTest::qWaitForWindowActive(detail);
    }
    source->Edit();
    QApplication::processEvents();
    return detail;
  }
  // The grid window of the table, shown.
  TFrmEcrPrgMntGrd* ShowGrid() {
    form.reset();
    source = std::make_unique<TPrgDataSource>(program->OpenTable());
    form.reset(TFrmEcrPrgMnt::CreateMnt(program->GetMaintFormClass(), nullptr, program.get(), *source));
    auto* grid = dynamic_cast<TFrmEcrPrgMntGrd*>(form.get());
    if (grid) grid->show();
    QApplication::processEvents();
    return grid;
  }
  // Types the text into the named edit, as the user does.
  void Type(const char* name, const QString& text) {
    auto* edit = form->findChild<QLineEdit*>(QLatin1String(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  static void Fill(QTableWidget* grid, const QStringList& rows) {
    for (int row = 0; row < rows.size(); ++row) grid->item(row, 0)->setText(rows[row]);
  }
  static QStringList Numbers(int from, int count) {
    QStringList rows;
    for (int i = 0; i < count; ++i) rows << QString::number(from + i);
    return rows;
  }
  void Choose(TFrmEcrPrgCrs3000TaxTableFm* detail, const char* text) {
    const int index = detail->cbxTaxType->findText(QLatin1String(text));
    ASSERT_GE(index, 0) << text;
    detail->cbxTaxType->setCurrentIndex(index);
    Q_EMIT detail->cbxTaxType->activated(index);
  }
  // The stored row of table n, as another cursor reads it.
  QVariant Stored(int number, const QString& field) {
    TTable check(source->Table().DatabaseName(), source->Table().TableName());
    check.Open();
    for (check.First(); !check.Eof(); check.Next())
      if (check.FieldByName(QStringLiteral("Number")).AsInteger() == number) return check.FieldByName(field).Value();
    return {};
  }
  QList<int> StoredBreaks(int number) {
    QList<int> breaks;
    for (int i = 1; i <= 72; ++i) breaks << Stored(number, tEcrPrgCrs3000TaxTable::BreakField(i)).toInt();
    while (!breaks.isEmpty() && breaks.last() == 0) breaks.removeLast();
    return breaks;
  }
  QStringList Shown() {
    const QStringList texts = prompter.Texts();
    prompter.shown.clear();
    return texts;
  }
  static QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
  }

  std::unique_ptr<tEcrPrgCrs3000TaxTable> program = tEcrFnct::New<tEcrPrgCrs3000TaxTable>(nullptr);
  std::unique_ptr<TPrgDataSource> source;
  std::unique_ptr<TFrmEcrPrgMnt> form;
};
} // namespace

// The type lists and the stored type of each table number.
TEST_F(TaxTableFm, EachTableNumberOffersItsTypesAndStoresTheChosenOnesCode) {
  const struct {
    int number;
    QStringList items;
    const char* chosen;
    int type;
  } cases[] = {{3, {"Tax By %", "Tax By %-GST Tax is Add On", "Tax By %-GST Tax is VAT"}, "Tax By %-GST Tax is Add On", 2},
               {3, {"Tax By %", "Tax By %-GST Tax is Add On", "Tax By %-GST Tax is VAT"}, "Tax By %-GST Tax is VAT", 3},
               {4, {"%-Add On", "%-VAT"}, "%-VAT", 2},
               {4, {"%-Add On", "%-VAT"}, "%-Add On", 1},
               {2, {"Tax By %", "Tax By Table", "Tax By VAT"}, "Tax By VAT", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    auto* detail = Show(c.number);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Items(detail->cbxTaxType), c.items);
    Choose(detail, c.chosen);
    EXPECT_TRUE(detail->pnlTax1->isVisibleTo(detail));
    EXPECT_FALSE(detail->pnlBreaks->isVisibleTo(detail));
    detail->btnOKClick();
    EXPECT_EQ(Stored(c.number, QStringLiteral("Type")).toInt(), c.type);
    EXPECT_TRUE(Shown().isEmpty());
  }
}

// A type typed is a change of the type as a chosen one is: its panels show. A type cleared
// says that it must have a value, hides the percentage values, and OK stores the type 0.
TEST_F(TaxTableFm, ATypeTypedOrClearedChangesTheType) {
  Store(1, {{"Type", 1}, {"Tax Percent", 5.0}});
  auto* detail = Show(1);
  ASSERT_NE(detail, nullptr);
  QLineEdit* typed = detail->cbxTaxType->lineEdit();
  typed->setFocus();
  typed->selectAll();
  QTest::keyClicks(typed, QStringLiteral("Tax By Table"));
  EXPECT_TRUE(detail->pnltax->isVisibleTo(detail));
  EXPECT_TRUE(detail->pnlBreaks->isVisibleTo(detail));
  EXPECT_FALSE(detail->pnlTax1->isVisibleTo(detail));
  EXPECT_EQ(Shown(), QStringList());

  typed->selectAll();
  QTest::keyClick(typed, Qt::Key_Delete);
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Tax Type must have a value.")});
  EXPECT_FALSE(detail->pnlTax1->isVisibleTo(detail));
  EXPECT_FALSE(detail->pnltax->isVisibleTo(detail));
  detail->btnOKClick();
  EXPECT_EQ(Stored(1, QStringLiteral("Type")).toInt(), 0);

  // Typed in other letters, a type of the list is that type.
  auto* again = Show(1);
  ASSERT_NE(again, nullptr);
  again->cbxTaxType->lineEdit()->setFocus();
  QTest::keyClicks(again->cbxTaxType->lineEdit(), QStringLiteral("tax by vat"));
  again->btnOKClick();
  EXPECT_EQ(Stored(1, QStringLiteral("Type")).toInt(), 3);
}

// "Tax Calc. 1st No." takes four digits; a wider stored value shows whole.
TEST_F(TaxTableFm, TheFirstTaxCalculationNumberTakesFourDigits) {
  Store(1, {{"Type", 2}, {"Tax Calc First Num", 12345}});
  auto* detail = Show(1);
  ASSERT_NE(detail, nullptr);
  auto* first = detail->findChild<QLineEdit*>(QStringLiteral("edtTaxCalc1stNo"));
  EXPECT_EQ(first->text(), QStringLiteral("12345"));
  Type("edtTaxCalc1stNo", QStringLiteral("67890"));
  EXPECT_EQ(first->text(), QStringLiteral("6789"));
}

TEST_F(TaxTableFm, ATableNumberOutsideOneToFourHasNoTypes) {
  auto* detail = Show(2);
  ASSERT_NE(detail, nullptr);
  detail->edtNumber->setFocus();
  detail->edtNumber->selectAll();
  QTest::keyClicks(detail->edtNumber, QStringLiteral("5"));
  EXPECT_EQ(Shown(), QStringList({"Table Number must be between 1 and 4"}));
  EXPECT_EQ(detail->cbxTaxType->count(), 0);
  QTest::keyClick(detail->edtNumber, Qt::Key_Backspace);
  QTest::keyClicks(detail->edtNumber, QStringLiteral("4"));
  EXPECT_EQ(detail->cbxTaxType->count(), 2);
  EXPECT_TRUE(Shown().isEmpty());
}

// A stored number outside 1 to 4 shows as 0 and brings the message and no types; the row
// keeps it as stored.
TEST_F(TaxTableFm, ARowNumberedOutsideOneToFourShowsZeroAndNoTypes) {
  Store(4, {{"Number", 7}});
  auto* detail = Show(4);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(Shown(), QStringList({"Table Number must be between 1 and 4"}));
  EXPECT_EQ(detail->edtNumber->text(), QStringLiteral("0"));
  EXPECT_EQ(detail->cbxTaxType->count(), 0);
  EXPECT_EQ(source->Table().FieldByName(QStringLiteral("Number")).AsInteger(), 7);
}

TEST_F(TaxTableFm, AStoredRowShowsItsTypeItsPanelsAndItsBreaks) {
  QVariantMap row{{"Type", 2}, {"Flag", 2}, {"Tax Calc First Num", 12345}};
  const QList<int> breaks{10, 20, 30, 40};
  for (int i = 0; i < breaks.size(); ++i) row.insert(tEcrPrgCrs3000TaxTable::BreakField(i + 1), breaks[i]);
  Store(1, row);
  auto* detail = Show(1);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->cbxTaxType->currentText(), QStringLiteral("Tax By Table"));
  EXPECT_TRUE(detail->pnltax->isVisibleTo(detail));
  EXPECT_TRUE(detail->pnlBreaks->isVisibleTo(detail));
  EXPECT_FALSE(detail->pnlTax1->isVisibleTo(detail));
  EXPECT_EQ(TFrmEcrPrgCrs3000TaxTableFm::Rows(*detail->strgrdNonRepeat).mid(0, 3), QStringList({"10", "20", "0"}));
  EXPECT_EQ(TFrmEcrPrgCrs3000TaxTableFm::Rows(*detail->strgrdRepeat).mid(0, 3), QStringList({"30", "40", "0"}));
  EXPECT_EQ(detail->strgrdNonRepeat->rowCount(), 72);
  EXPECT_EQ(detail->findChild<QLineEdit*>(QStringLiteral("edtTaxCalc1stNo"))->text(), QStringLiteral("12345"));
}

// The break grids as OK stores them: each list ends at its first empty or "0" row, the
// repeat breaks follow the others, "Flag" is always the number of non-repeat breaks, and
// whatever the check passes is stored whole.
TEST_F(TaxTableFm, OkStoresTheGridsAsTheRegisterReadsThem) {
  const struct {
    const char* name;
    QStringList nonRepeat, repeat;
    int formerFlag;
    int flag;
    QList<int> breaks;
  } cases[] = {
      {"two and two", {"10", "20"}, {"30", "40"}, 0, 2, {10, 20, 30, 40}},
      {"a 0 in the middle", {"10", "0", "20"}, {}, 0, 1, {10}},
      {"a cleared cell ends the list", {"10", "", "20"}, {"30"}, 0, 1, {10, 30}},
      {"only non-repeat, former flag 0", {"10", "20"}, {}, 0, 2, {10, 20}},
      {"only non-repeat, former flag 5", {"10", "20", "30"}, {}, 5, 3, {10, 20, 30}},
      {"36 and 36", Numbers(1, 36), Numbers(37, 36), 0, 36, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Store(1, {{"Type", 2}, {"Flag", c.formerFlag}, {"Max Non-Tax Amt", 1.5}, {"Tax Percent", 7.5}});
    auto* detail = Show(1);
    ASSERT_NE(detail, nullptr);
    Fill(detail->strgrdNonRepeat, c.nonRepeat + QStringList{"0"});
    Fill(detail->strgrdRepeat, c.repeat + QStringList{"0"});
    detail->btnOKClick();
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_FALSE(detail->isVisible());
    EXPECT_EQ(Stored(1, QStringLiteral("Flag")).toInt(), c.flag);
    QList<int> expected = c.breaks;
    if (expected.isEmpty())
      for (int i = 1; i <= 72; ++i) expected << i;
    EXPECT_EQ(StoredBreaks(1), expected);
    EXPECT_EQ(Stored(1, QStringLiteral("Max Non-Tax Amt")).toDouble(), 0.0);
    EXPECT_EQ(Stored(1, QStringLiteral("Tax Percent")).toDouble(), 0.0);
  }
}

TEST_F(TaxTableFm, BreakListsTheRegisterCannotHoldAreRefusedAndNothingIsStored) {
  const struct {
    const char* name;
    QStringList nonRepeat, repeat;
    const char* message;
  } cases[] = {{"40 and 33", Numbers(1, 40), Numbers(41, 33),
                "The total number of repeat and non repeat breaks must not exceed 72."},
               {"repeat only", {"0"}, {"10", "20"}, "Repeat breaks need at least one non repeat break."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Store(2, {{"Type", 2}, {"Flag", 1}, {"Break 01", 5}});
    auto* detail = Show(2);
    ASSERT_NE(detail, nullptr);
    Fill(detail->strgrdNonRepeat, c.nonRepeat);
    Fill(detail->strgrdRepeat, c.repeat);
    detail->btnOKClick();
    EXPECT_EQ(Shown(), QStringList({QLatin1String(c.message)}));
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(StoredBreaks(2), QList<int>({5}));
    EXPECT_EQ(Stored(2, QStringLiteral("Flag")).toInt(), 1);
  }
}

// Leaving the break table clears every break-table value, the breaks and "Flag", and the
// grids show zeros again.
TEST_F(TaxTableFm, ATypeWithoutBreaksClearsTheBreakTable) {
  Store(1, {{"Type", 2}, {"Flag", 1}, {"Break 01", 10}, {"Break 02", 20}, {"Tax Calc First Num", 3},
            {"Tax Calc Second Num", 4}, {"Max Non Tax", 1.25}, {"First Tax", 0.5}});
  auto* detail = Show(1);
  ASSERT_NE(detail, nullptr);
  Choose(detail, "Tax By %");
  EXPECT_FALSE(detail->pnlBreaks->isVisibleTo(detail));
  Type("edtTaxPercent", QStringLiteral("8.25"));
  detail->btnOKClick();
  EXPECT_EQ(Stored(1, QStringLiteral("Type")).toInt(), 1);
  EXPECT_DOUBLE_EQ(Stored(1, QStringLiteral("Tax Percent")).toDouble(), 8.25);
  EXPECT_TRUE(StoredBreaks(1).isEmpty());
  for (const char* field : {"Flag", "Tax Calc First Num", "Tax Calc Second Num", "Max Non Tax", "First Tax"})
    EXPECT_EQ(Stored(1, QLatin1String(field)).toDouble(), 0.0) << field;
  EXPECT_EQ(TFrmEcrPrgCrs3000TaxTableFm::Rows(*detail->strgrdNonRepeat).first(), QStringLiteral("0"));
}

// A value typed into the other type's panel is a change of the row: OK stores the row as
// its type says, clearing what that type keeps at 0 (a number typed while the type was
// switched away included). A row left as shown is kept as it is.
TEST_F(TaxTableFm, AValueTypedWhileTheTypeWasSwitchedAwayIsClearedByOk) {
  Store(1, {{"Type", 1}, {"Tax Percent", 8.25}});
  auto* detail = Show(1);
  ASSERT_NE(detail, nullptr);
  Choose(detail, "Tax By Table");
  Type("edtTaxCalc1stNo", QStringLiteral("3"));
  QTest::keyClick(detail->findChild<QLineEdit*>(QStringLiteral("edtTaxCalc1stNo")), Qt::Key_Tab);
  Choose(detail, "Tax By %");
  detail->btnOKClick();
  EXPECT_FALSE(detail->isVisible());
  EXPECT_EQ(Stored(1, QStringLiteral("Type")).toInt(), 1);
  EXPECT_EQ(Stored(1, QStringLiteral("Tax Calc First Num")).toInt(), 0);
  EXPECT_DOUBLE_EQ(Stored(1, QStringLiteral("Tax Percent")).toDouble(), 8.25);

  // The reverse: a rate typed while "Tax By %" was chosen on a break table.
  Store(2, {{"Type", 2}, {"Flag", 1}, {"Break 01", 10}});
  detail = Show(2);
  ASSERT_NE(detail, nullptr);
  Choose(detail, "Tax By %");
  Type("edtTaxPercent", QStringLiteral("5"));
  QTest::keyClick(detail->findChild<QLineEdit*>(QStringLiteral("edtTaxPercent")), Qt::Key_Tab);
  Choose(detail, "Tax By Table");
  detail->btnOKClick();
  EXPECT_EQ(Stored(2, QStringLiteral("Type")).toInt(), 2);
  EXPECT_DOUBLE_EQ(Stored(2, QStringLiteral("Tax Percent")).toDouble(), 0.0);
  EXPECT_EQ(StoredBreaks(2), QList<int>({10}));

  // Received values a type does not use, left as shown, are kept.
  Store(3, {{"Type", 1}, {"Tax Percent", 8.25}, {"Tax Calc First Num", 7}});
  detail = Show(3);
  ASSERT_NE(detail, nullptr);
  detail->btnOKClick();
  EXPECT_EQ(Stored(3, QStringLiteral("Tax Calc First Num")).toInt(), 7);
  EXPECT_TRUE(Shown().isEmpty());
}

// A break typed is held to the editor's 99 and to what the register's break holds (-999),
// the message naming the break; what the row holds (a received 150) is shown and stored
// as it is, the grid visited or not. OK stores the break the send takes.
TEST_F(TaxTableFm, ABreakTypedIsHeldToTheEditorsAndTheRegistersLimitsAndAReceivedOneIsKept) {
  Store(1, {{"Type", 2}, {"Flag", 1}, {"Break 01", 150}, {"Break 02", 250}});
  auto* detail = Show(1);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(TFrmEcrPrgCrs3000TaxTableFm::Rows(*detail->strgrdNonRepeat).first(), QStringLiteral("150"));
  detail->strgrdNonRepeat->setFocus();
  QApplication::processEvents();
  detail->strgrdNonRepeat->item(1, 0)->setText(QStringLiteral("-1000"));
  detail->strgrdRepeat->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Shown(), QStringList{"Non Repeat Break 2: Min Value is -999"});
  EXPECT_EQ(TFrmEcrPrgCrs3000TaxTableFm::Rows(*detail->strgrdNonRepeat).mid(0, 2), QStringList({"150", "-999"}));
  detail->strgrdRepeat->item(1, 0)->setText(QStringLiteral("-5"));
  detail->edtNumber->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(Shown().isEmpty());
  detail->btnOKClick();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(StoredBreaks(1), QList<int>({150, -999, 250, -5}));
  EXPECT_EQ(Stored(1, QStringLiteral("Flag")).toInt(), 2);
  const QList<QByteArray> blocks = [&] {
    form.reset();
    source.reset();
    program->CloseTable();
    const QString path = dir.filePath(QStringLiteral("tax.ecr"));
    {
      QFile file(path);
      program->WriteBlockFile(file, true);
    }
    return Blocks(path);
  }();
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0].mid(2 + 18, 12).toHex(' '), "15 0c 99 9d ff ff 25 0c 00 5d ff ff");
}

// A break is a whole number: a separator typed into its cell stops the typing, pasted it is
// refused, and OK stores the number the cell shows, or says why it takes another. Generated
// keystrokes, pastes and selections under a comma and under a point; a failing run names
// its seed and its keystrokes.
TEST_F(TaxTableFm, ABreakCellTakesTheWholeNumberItShows) {
  TFrmEcrPrgCrs3000TaxTableFm* detail = nullptr;
  const auto editor = [&] {
    QWidget* open = detail->strgrdNonRepeat->indexWidget(detail->strgrdNonRepeat->model()->index(0, 0));
    return qobject_cast<QLineEdit*>(open);
  };
  WholeNumberTyping::Box box;
  box.enter = [&](const QString& value) {
    Store(2, {{"Type", 2}, {"Flag", 1}, {"Break 01", value.toInt()}});
    detail = Show(2);
    ASSERT_NE(detail, nullptr);
    QTableWidget* grid = detail->strgrdNonRepeat;
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    grid->editItem(grid->item(0, 0));
    ASSERT_NE(editor(), nullptr);
    editor()->selectAll();
    Shown();
  };
  box.keys = [&]() -> QWidget* {
    QLineEdit* open = editor();
    return open ? static_cast<QWidget*>(open) : detail->strgrdNonRepeat;
  };
  box.shown = [&] { return editor() ? editor()->text() : detail->strgrdNonRepeat->item(0, 0)->text(); };
  box.allSelected = [&] { return editor() && !editor()->text().isEmpty() && editor()->selectedText() == editor()->text(); };
  box.onText = WholeNumberTyping::OnTextStart;
  box.leave = [&]() -> QString {
    QLineEdit* open = editor();
    if (!open) return QStringLiteral("no editor was open when the cell was left");
    const QString shown = open->text();
    QTest::keyClick(open, Qt::Key_Return);
    QApplication::processEvents();
    detail->btnOKClick();
    if (!Shown().isEmpty()) return {};
    bool whole = false;
    const int number = shown.isEmpty() ? 0 : shown.toInt(&whole);
    const int stored = Stored(2, tEcrPrgCrs3000TaxTable::BreakField(1)).toInt();
    if ((whole || shown.isEmpty()) && stored == number) return {};
    return QStringLiteral("it showed \"%1\" when it was left and stored %2").arg(shown).arg(stored);
  };
  const auto region = [](const QLocale& locale) { return std::make_shared<ScopedProgramRegion>(locale); };
  constexpr unsigned kBreakSeed = 36105;
  EXPECT_EQ(WholeNumberTyping::WalkInLocales(box, kBreakSeed, region), "");
}

// Cancel gives up what was typed: a cell out of range in the grid that has the focus is
// not checked, nothing is said, and the row keeps its breaks.
TEST_F(TaxTableFm, CancelClickedFromTheGridCancelsWithoutAWord) {
  Store(1, {{"Type", 2}, {"Flag", 1}, {"Break 01", 10}});
  auto* detail = Show(1);
  ASSERT_NE(detail, nullptr);
  detail->strgrdNonRepeat->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(detail->strgrdNonRepeat->hasFocus());
  detail->strgrdNonRepeat->item(0, 0)->setText(QStringLiteral("150"));
  QTest::mouseClick(detail->btnCancel, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_FALSE(detail->isVisible());
  EXPECT_EQ(StoredBreaks(1), QList<int>({10}));
}

TEST_F(TaxTableFm, AValueAboveItsMaximumIsSetToIt) {
  const struct {
    const char* edit;
    const char* text;
    const char* field;
    double max;
    const char* message;
  } cases[] = {{"edtTaxPercent", "120", "Tax Percent", 99.999, "Max Value is 99.999"},
               {"edtNonTaxableAmount", "150", "Max Non-Tax Amt", 99.99, "Max Value is 99.99"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    Store(3, {{"Type", 1}});
    auto* detail = Show(3);
    ASSERT_NE(detail, nullptr);
    Type(c.edit, QLatin1String(c.text));
    QTest::keyClick(detail->findChild<QLineEdit*>(QLatin1String(c.edit)), Qt::Key_Tab);
    EXPECT_EQ(Shown(), QStringList({QLatin1String(c.message)}));
    EXPECT_DOUBLE_EQ(source->Table().FieldByName(QLatin1String(c.field)).AsFloat(), c.max);
  }
}

// The grid holds the fields to the same limits, with the same messages: a rate of 150 % or
// an amount above 99.99 typed into a cell is refused there and the table keeps its value.
// The rate's editor takes the thousandths the field keeps.
TEST_F(TaxTableFm, TheGridRefusesWhatTheDetailWindowRefuses) {
  source = std::make_unique<TPrgDataSource>(program->OpenTable());
  form.reset(TFrmEcrPrgMnt::CreateMnt(program->GetMaintFormClass(), nullptr, program.get(), *source));
  auto* grid = dynamic_cast<TFrmEcrPrgMntGrd*>(form.get());
  ASSERT_NE(grid, nullptr);
  TPrgGridModel& model = *grid->Model();
  const auto column = [&](const char* field) { return source->Table().FieldByName(QLatin1String(field)).Index(); };
  const struct {
    const char* field;
    QVariant typed;
    const char* message;
  } cases[] = {{"Tax Percent", 150.0, "Max Value is 99.999"}, {"Max Non-Tax Amt", 150.0, "Max Value is 99.99"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_FALSE(model.setData(model.index(0, column(c.field)), c.typed, Qt::EditRole));
    EXPECT_EQ(Shown(), QStringList({QLatin1String(c.message)}));
    EXPECT_DOUBLE_EQ(source->Table().FieldByName(QLatin1String(c.field)).AsFloat(), 0.0);
  }
  EXPECT_TRUE(model.setData(model.index(0, column("Tax Percent")), 8.125, Qt::EditRole));
  EXPECT_DOUBLE_EQ(source->Table().FieldByName(QStringLiteral("Tax Percent")).AsFloat(), 8.125);
  QStyleOptionViewItem option;
  const QModelIndex rate = model.index(0, column("Tax Percent"));
  std::unique_ptr<QWidget> editor(grid->DBGrid1->itemDelegate()->createEditor(grid->DBGrid1->viewport(), option, rate));
  auto* number = qobject_cast<QLineEdit*>(editor.get());
  ASSERT_NE(number, nullptr);
  grid->DBGrid1->itemDelegate()->setEditorData(number, rate);
  EXPECT_EQ(number->text(), QStringLiteral("8.125"));
  number->selectAll();
  QTest::keyClicks(number, QStringLiteral("99.999"));
  EXPECT_EQ(number->text(), QStringLiteral("99.999"));
}

// The cells the user changed are checked when the grid is left, each correction with its
// message naming the break; entering a grid starts at its first row.
TEST_F(TaxTableFm, EnteringAGridStartsAtItsFirstRowAndLeavingItChecksEveryCell) {
  Store(1, {{"Type", 2}});
  auto* detail = Show(1);
  ASSERT_NE(detail, nullptr);
  detail->strgrdRepeat->setCurrentCell(9, 0);
  detail->edtNumber->setFocus();
  QApplication::processEvents();
  detail->strgrdRepeat->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(detail->strgrdRepeat->currentRow(), 0);

  detail->strgrdRepeat->item(1, 0)->setText(QStringLiteral("150"));
  detail->strgrdRepeat->item(3, 0)->setText(QStringLiteral("abc"));
  detail->strgrdRepeat->item(4, 0)->setText(QString());
  detail->strgrdRepeat->item(5, 0)->setText(QStringLiteral("42"));
  EXPECT_TRUE(Shown().isEmpty()) << "nothing is checked while the grid has the focus";
  detail->edtNumber->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Shown(), (QStringList{"Repeat Break 2: Max Value is 99", "Repeat Break 4: Not a valid integer value"}));
  const QStringList rows = TFrmEcrPrgCrs3000TaxTableFm::Rows(*detail->strgrdRepeat);
  EXPECT_EQ(rows.mid(0, 6), (QStringList{"0", "99", "0", "1", "", "42"}));
}

// Enter in a break grid, in a cell's editor or on a cell, takes the break and moves to the
// next row, as in the other grids: the window stays open and stores nothing.
TEST_F(TaxTableFm, EnterInABreakGridMovesToTheNextRowAndNeverClosesTheWindow) {
  Store(1, {{"Type", 2}});
  auto* detail = Show(1);
  ASSERT_NE(detail, nullptr);
  QTableWidget* grid = detail->strgrdNonRepeat;
  grid->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(grid->currentRow(), 0);
  QTest::keyClick(grid, Qt::Key_2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr) << "typing opens the cell's editor";
  QTest::keyClick(editor, Qt::Key_5);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(detail->isVisible());
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("25"));
  EXPECT_EQ(grid->currentRow(), 1);
  QTest::keyClick(grid, Qt::Key_Enter);
  QApplication::processEvents();
  EXPECT_TRUE(detail->isVisible());
  EXPECT_EQ(grid->currentRow(), 2);
  EXPECT_TRUE(StoredBreaks(1).isEmpty()) << "only OK stores the row";
  EXPECT_TRUE(Shown().isEmpty());
}

// OK by its shortcut leaves the focus in the grid: the cells are checked all the same.
TEST_F(TaxTableFm, OkChecksTheCellsOfTheGridThatHasTheFocus) {
  Store(1, {{"Type", 2}});
  auto* detail = Show(1);
  ASSERT_NE(detail, nullptr);
  detail->strgrdNonRepeat->setFocus();
  QApplication::processEvents();
  Fill(detail->strgrdNonRepeat, {QStringLiteral("10"), QStringLiteral("150")});
  ASSERT_TRUE(detail->AcceptRecord());
  EXPECT_EQ(Shown(), QStringList{"Non Repeat Break 2: Max Value is 99"});
  source->Post();
  EXPECT_EQ(StoredBreaks(1), (QList<int>{10, 99}));
}

// Next stores the grids as OK does, from the very first step, then shows the next table.
TEST_F(TaxTableFm, NextAndPrevStoreTheGridsAsOkDoes) {
  Store(1, {{"Type", 2}});
  Store(2, {{"Type", 2}, {"Flag", 1}, {"Break 01", 7}});
  auto* detail = Show(1);
  ASSERT_NE(detail, nullptr);
  Fill(detail->strgrdNonRepeat, {"10"});
  Fill(detail->strgrdRepeat, {"20", "30"});
  detail->NextButton->click();
  EXPECT_EQ(StoredBreaks(1), QList<int>({10, 20, 30}));
  EXPECT_EQ(Stored(1, QStringLiteral("Flag")).toInt(), 1);
  EXPECT_EQ(source->Table().FieldByName(QStringLiteral("Number")).AsInteger(), 2);
  EXPECT_EQ(TFrmEcrPrgCrs3000TaxTableFm::Rows(*detail->strgrdNonRepeat).first(), QStringLiteral("7"));
  Fill(detail->strgrdRepeat, {"8"});
  detail->PrevButton->click();
  EXPECT_EQ(StoredBreaks(2), QList<int>({7, 8}));
  EXPECT_EQ(source->Table().FieldByName(QStringLiteral("Number")).AsInteger(), 1);
  EXPECT_EQ(TFrmEcrPrgCrs3000TaxTableFm::Rows(*detail->strgrdRepeat).mid(0, 2), QStringList({"20", "30"}));
}

// A row holds up to 72 breaks, as many of them in one list as it likes: the grids show
// them all, and OK, Next and Prev store every one of them again.
TEST_F(TaxTableFm, EveryBreakOfTheRowIsStoredAgainByOkNextAndPrev) {
  QList<int> breaks;
  for (int i = 1; i <= 72; ++i) breaks << i;
  const char* const steps[] = {"OK", "Next", "Prev"};
  for (const int flag : {72, 71, 2}) {
    for (const char* step : steps) {
      SCOPED_TRACE(testing::Message() << "flag " << flag << ", " << step);
      QVariantMap row{{"Type", 2}, {"Flag", flag}};
      for (int i = 1; i <= 72; ++i) row.insert(tEcrPrgCrs3000TaxTable::BreakField(i), i);
      Store(2, row);
      auto* detail = Show(2);
      ASSERT_NE(detail, nullptr);
      EXPECT_EQ(TFrmEcrPrgCrs3000TaxTableFm::Rows(*detail->strgrdNonRepeat).value(flag - 1), QString::number(flag));
      if (flag < 72) {
        EXPECT_EQ(TFrmEcrPrgCrs3000TaxTableFm::Rows(*detail->strgrdRepeat).value(71 - flag), QStringLiteral("72"));
      }
      if (step == steps[0]) detail->btnOKClick();
      else if (step == steps[1]) detail->NextButton->click();
      else detail->PrevButton->click();
      EXPECT_TRUE(Shown().isEmpty());
      EXPECT_EQ(Stored(2, QStringLiteral("Flag")).toInt(), flag);
      EXPECT_EQ(StoredBreaks(2), breaks);
    }
  }
}

TEST_F(TaxTableFm, CancelKeepsTheStoredRowAndItsType) {
  Store(3, {{"Type", 3}, {"Tax Percent", 5.0}});
  auto* detail = Show(3);
  ASSERT_NE(detail, nullptr);
  Choose(detail, "Tax By %");
  Type("edtTaxPercent", QStringLiteral("6"));
  detail->btnCancelClick();
  EXPECT_EQ(Stored(3, QStringLiteral("Type")).toInt(), 3);
  EXPECT_DOUBLE_EQ(Stored(3, QStringLiteral("Tax Percent")).toDouble(), 5.0);
  detail->show();
  QApplication::processEvents();
  EXPECT_EQ(detail->cbxTaxType->currentText(), QStringLiteral("Tax By %-GST Tax is VAT"));
}

// A type chosen and then given up (Cancel, Escape, the close box) is not stored, not even
// by the row move in the grid that follows.
TEST_F(TaxTableFm, ATypeGivenUpIsNotStoredByTheNextRowMove) {
  const struct {
    const char* how;
    std::function<void(TFrmEcrPrgCrs3000TaxTableFm&)> giveUp;
  } ways[] = {
      {"Cancel", [](TFrmEcrPrgCrs3000TaxTableFm& d) { QTest::mouseClick(d.btnCancel, Qt::LeftButton); }},
      {"Escape", [](TFrmEcrPrgCrs3000TaxTableFm& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"the close box", [](TFrmEcrPrgCrs3000TaxTableFm& d) { d.close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    Store(1, {{"Type", 2}});
    auto* grid = ShowGrid();
    ASSERT_NE(grid, nullptr);
    grid->btnDetailClick();
    auto* detail = dynamic_cast<TFrmEcrPrgCrs3000TaxTableFm*>(grid->DetailForm());
    ASSERT_NE(detail, nullptr);
    Choose(detail, "Tax By VAT");
    way.giveUp(*detail);
    QApplication::processEvents();
    EXPECT_FALSE(detail->isVisible());
    source->Next();
    EXPECT_EQ(Stored(1, QStringLiteral("Type")).toInt(), 2);
    EXPECT_EQ(source->Table().FieldByName(QStringLiteral("Number")).AsInteger(), 2);
  }
}

// The window opens beside the grid but on the screen, its buttons in reach, and keeps its
// size whichever panels its type shows: a new table's row, without a type, shows the
// window it will have.
TEST_F(TaxTableFm, TheWindowOpensOnTheScreenAndKeepsItsSize) {
  auto* grid = ShowGrid();
  ASSERT_NE(grid, nullptr);
  const QRect area = grid->screen()->availableGeometry();
  grid->move(area.right() - grid->frameGeometry().width() / 2, area.top());
  grid->btnDetailClick();
  auto* detail = dynamic_cast<TFrmEcrPrgCrs3000TaxTableFm*>(grid->DetailForm());
  ASSERT_NE(detail, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(area.contains(detail->frameGeometry()));
  EXPECT_EQ(detail->cbxTaxType->currentText(), QString()); // a new table's row
  const QSize size = detail->size();
  for (const char* type : {"Tax By Table", "Tax By %", "Tax By Table"}) {
    Choose(detail, type);
    QApplication::processEvents();
    EXPECT_EQ(detail->size(), size) << type;
  }
  EXPECT_TRUE(area.contains(detail->frameGeometry()));
}

TEST_F(TaxTableFm, TheListingPrintsEveryTableWithItsBreaks) {
  Store(2, {{"Type", 2}, {"Flag", 1}, {"Break 01", 10}, {"Break 02", 64}});
  const std::unique_ptr<PrgListingRun> run = PrgListingOf(*program);
  ASSERT_NE(run, nullptr);
  const std::optional<RptPageModel> pages = run->Generate();
  ASSERT_TRUE(pages.has_value());
  QStringList texts;
  double titlePt = 0;
  for (const RptPage& page : pages->pages)
    for (const RptItem& item : page.items) {
      texts << item.text;
      if (item.text == QLatin1String("Tax Tables")) titlePt = item.font.pointSize;
    }
  EXPECT_TRUE(texts.contains(QStringLiteral("Tax Tables")));
  EXPECT_EQ(titlePt, 20);
  EXPECT_TRUE(texts.contains(QStringLiteral("72"))) << "the last break's number";
  EXPECT_TRUE(texts.contains(QStringLiteral("64")));
  EXPECT_EQ(texts.count(QStringLiteral("Max Non-Tax ")), 4);
}
