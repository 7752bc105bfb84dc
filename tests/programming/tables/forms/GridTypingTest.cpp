// What a user types into a cell of a program's grid replaces the cell's value, however the
// typing starts: into the selected cell, over the editor's whole text (Ctrl+A) once it is
// open, or after a double click. Dates and times are typed, and shown, in the user's layouts,
// a time also on the 24-hour clock in every locale; a text that is no date or time is refused
// with its message, and a cell without a value has the same picker. Numbers with a fraction
// show and are typed with the user's decimal separator, in the grid as in the detail window.
#include "PluFormsFixture.h"
#include "ShownDateTimes.h"

#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/TFrmEcrPrgMnt.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

namespace {
enum class Start { IntoTheSelectedCell, OverTheEditorsWholeText, AfterADoubleClick };

// The process's default locale, which the grid's editors take, for a scope.
class ScopedDefaultLocale {
public:
  explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~ScopedDefaultLocale() { QLocale::setDefault(saved_); }
  ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
  ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

private:
  QLocale saved_;
};

class GridTyping : public PluFormsFixture {
protected:
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  static void Keys(const QString& text) {
    for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    Settle();
  }
  // Types the text into the field's cell of the first row, started as the user starts, and
  // ends the edit with Enter.
  static void TypeInto(QTableView& view, const QModelIndex& cell, Start start, const QString& text) {
    view.setFocus();
    view.setCurrentIndex(cell);
    Settle();
    if (start == Start::OverTheEditorsWholeText) QTest::keyClick(&view, Qt::Key_F2);
    if (start == Start::AfterADoubleClick) {
      // The first press and release of a double click, then the second.
      QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
      QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
    }
    Settle();
    if (start != Start::IntoTheSelectedCell) {
      ASSERT_NE(view.indexWidget(cell), nullptr) << "no editor opened";
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    }
    Keys(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
  }
  // The program's grid over its first row, the field's cell, its value set before.
  QModelIndex Cell(const char* program, const char* field, const QVariant& before) {
    grid_ = Make<TFrmEcrPrgMntGrd>(Program(program), QStringLiteral("TFrmEcrPrgMntGrd"));
    EXPECT_NE(grid_, nullptr);
    Activate(grid_);
    const QModelIndex cell = grid_->Model()->index(0, Table().FieldByName(QLatin1String(field)).Index());
    EXPECT_TRUE(grid_->Model()->setData(cell, before, Qt::EditRole));
    return cell;
  }
  void Close(const char* program) {
    forms.clear();
    source.reset();
    Program(program).CloseTable();
    prompter.shown.clear();
  }
  TFrmEcrPrgMntGrd* grid_ = nullptr;
};
} // namespace

TEST_F(GridTyping, WhatIsTypedReplacesTheCellsValue) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale american(QLocale::English, QLocale::UnitedStates);
  const struct {
    const char* program;
    const char* field;
    QLocale locale;
    QVariant before;
    const char* typed;
    QVariant taken;
    const char* shown = nullptr; // the cell's text after, when it is not the text typed
  } cases[] = {
      {"tEcrPrgCrs3000TimeRange", "Start Time 01", german, QTime(0, 0), "14:30", QTime(14, 30)},
      // A time on the 24-hour clock is that time under a twelve-hour layout too.
      {"tEcrPrgCrs3000TimeRange", "Start Time 02", american, QTime(0, 0), "14:30", QTime(14, 30), "2:30 PM"},
      {"tEcrPrgCrs3000PriceSchedule", "Start Time", american, QTime(1, 0), "14:30", QTime(14, 30), "2:30 PM"},
      {"tEcrPrgCrs3000TimeRange", "End Time 01", american, QTime(0, 0), "2:30 PM", QTime(14, 30)},
      {"tEcrPrgCrs3000TimeRange", "End Time 02", american, QTime(23, 59), "9:05 AM", QTime(9, 5)},
      {"tEcrPrgCrs3000PriceSchedule", "Start", german, QDate(2001, 1, 1), "25.12.2026", QDate(2026, 12, 25)},
      {"tEcrPrgCrs3000PriceSchedule", "Stop", american, QDate(2001, 1, 1), "12/25/2026", QDate(2026, 12, 25)},
      {"tEcrPrgCrs3000PriceSchedule", "Stop Time", german, QTime(6, 0), "23:15", QTime(23, 15)},
      {"tEcrPrgCrs3000SubGrp", "Descriptor", american, QStringLiteral("BAR"), "SHOP1", QStringLiteral("SHOP1")},
  };
  for (const Start start : {Start::IntoTheSelectedCell, Start::OverTheEditorsWholeText, Start::AfterADoubleClick}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.field) + " typed " + c.typed + " from start " + std::to_string(int(start)));
      const ScopedProgramRegion region(c.locale);
      const ScopedDefaultLocale defaultLocale(c.locale);
      const QModelIndex cell = Cell(c.program, c.field, c.before);
      ASSERT_NE(grid_, nullptr);
      TPrgGridModel& model = *grid_->Model();
      TypeInto(*grid_->DBGrid1, cell, start, QString::fromLatin1(c.typed));
      EXPECT_EQ(model.data(cell, Qt::EditRole), c.taken);
      // The cell shows the value as it was typed.
      auto* delegate = qobject_cast<QStyledItemDelegate*>(grid_->DBGrid1->itemDelegate());
      ASSERT_NE(delegate, nullptr);
      EXPECT_EQ(delegate->displayText(model.data(cell), QLocale()).toStdString(), c.shown ? c.shown : c.typed);
      Close(c.program);
    }
  }
}

namespace {
using GridRefusals = GridTyping;
} // namespace

// A text that is no date or time is never stored as another one: the cell says why and
// keeps its value, however the typing starts.
TEST_F(GridRefusals, ATextThatIsNoDateOrTimeIsRefusedWithItsMessage) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale american(QLocale::English, QLocale::UnitedStates);
  const struct {
    const char* program;
    const char* field;
    QLocale locale;
    QVariant before;
    const char* typed;
    const char* refusal;
  } cases[] = {
      {"tEcrPrgCrs3000TimeRange", "Start Time 01", american, QTime(6, 30), "25:00", "'25:00' is not a valid time"},
      {"tEcrPrgCrs3000TimeRange", "Start Time 01", german, QTime(6, 30), "25:00", "'25:00' is not a valid time"},
      {"tEcrPrgCrs3000PriceSchedule", "Stop Time", german, QTime(6, 30), "14:75", "'14:75' is not a valid time"},
      {"tEcrPrgCrs3000PriceSchedule", "Start", american, QDate(2026, 3, 4), "25.12.2026", "'25.12.2026' is not a valid date"},
      {"tEcrPrgCrs3000PriceSchedule", "Stop", german, QDate(2026, 3, 4), "31.02.2027", "'31.02.2027' is not a valid date"},
  };
  for (const Start start : {Start::IntoTheSelectedCell, Start::OverTheEditorsWholeText, Start::AfterADoubleClick}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.field) + " typed " + c.typed + " from start " + std::to_string(int(start)));
      const ScopedProgramRegion region(c.locale);
      const ScopedDefaultLocale defaultLocale(c.locale);
      const QModelIndex cell = Cell(c.program, c.field, c.before);
      prompter.shown.clear();
      TypeInto(*grid_->DBGrid1, cell, start, QString::fromLatin1(c.typed));
      EXPECT_EQ(prompter.Texts(), QStringList{QString::fromLatin1(c.refusal)});
      EXPECT_EQ(grid_->Model()->data(cell, Qt::EditRole), c.before);
      Close(c.program);
    }
  }
}

// A date or time cell without a value (a program imported from a file that left it empty)
// has the picker of every other such cell: opened and left it stays empty; a date or time
// typed in the user's layout is taken, and one in another is refused.
TEST_F(GridRefusals, ADateOrTimeCellWithoutAValueHasThePickerToo) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale american(QLocale::English, QLocale::UnitedStates);
  const struct {
    const char* field;
    QLocale locale;
    const char* typed;
    QVariant taken; // invalid: refused, the cell stays empty
  } cases[] = {
      {"Start", german, "25.12.2026", QDate(2026, 12, 25)},
      {"Start", american, "25.12.2026", QVariant()},
      {"Stop Time", american, "2:30 PM", QTime(14, 30)},
      {"Stop Time", american, "14:30", QTime(14, 30)},
      {"Start Time", german, "07:05", QTime(7, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " typed " + c.typed);
    const ScopedProgramRegion region(c.locale);
    const ScopedDefaultLocale defaultLocale(c.locale);
    const QModelIndex cell = Cell("tEcrPrgCrs3000PriceSchedule", c.field, QVariant());
    ASSERT_FALSE(grid_->Model()->data(cell, Qt::EditRole).isValid());
    QTableView& view = *grid_->DBGrid1;
    view.setFocus();
    view.setCurrentIndex(cell);
    QTest::keyClick(&view, Qt::Key_F2);
    Settle();
    EXPECT_NE(qobject_cast<QDateTimeEdit*>(QApplication::focusWidget()), nullptr) << "no picker";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
    EXPECT_FALSE(grid_->Model()->data(cell, Qt::EditRole).isValid()) << "a cell looked at took a value";
    TypeInto(view, cell, Start::OverTheEditorsWholeText, QString::fromLatin1(c.typed));
    EXPECT_EQ(grid_->Model()->data(cell, Qt::EditRole), c.taken);
    EXPECT_EQ(prompter.shown.size(), c.taken.isValid() ? 0 : 1) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
    Close("tEcrPrgCrs3000PriceSchedule");
  }
}

// A price and a tax rate show, and are typed, with the user's decimal separator, in the
// grid and in the detail window alike; a point typed where the separator is a comma (the
// thousands' separator there) is refused, the cell keeping its value.
TEST_F(GridRefusals, ANumberShowsAndIsTypedInTheUsersForm) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale american(QLocale::English, QLocale::UnitedStates);
  const struct {
    QLocale locale;
    const char* price;  // 1.5 shown
    const char* typed;  // 1.35 typed
    const char* refused; // a text that is no number there
    const char* rate;   // 7.5 shown
    const char* newRate; // 8.25 typed
  } cases[] = {{german, "1,50", "1,35", "1.35", "7,5", "8,25"}, {american, "1.50", "1.35", "1,35", "7.5", "8.25"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    const ScopedProgramRegion region(c.locale);
    const ScopedDefaultLocale defaultLocale(c.locale);
    Store(Plu(), {PluRow(1, 100, QStringLiteral("COFFEE"), 1.5)});
    QModelIndex cell = Cell("tEcrPrgCrs3000PLU", "PriceHalo", 1.5);
    QTableView& view = *grid_->DBGrid1;
    auto* delegate = qobject_cast<QStyledItemDelegate*>(view.itemDelegate());
    EXPECT_EQ(delegate->displayText(grid_->Model()->data(cell), QLocale()), QLatin1String(c.price));
    view.setFocus();
    view.setCurrentIndex(cell);
    QTest::keyClick(&view, Qt::Key_F2);
    Settle();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QLatin1String(c.price));
    QTest::keyClick(editor, Qt::Key_Escape);
    TypeInto(view, cell, Start::IntoTheSelectedCell, QLatin1String(c.typed));
    EXPECT_DOUBLE_EQ(grid_->Model()->data(cell, Qt::EditRole).toDouble(), 1.35);
    prompter.shown.clear();
    TypeInto(view, cell, Start::IntoTheSelectedCell, QLatin1String(c.refused));
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_DOUBLE_EQ(grid_->Model()->data(cell, Qt::EditRole).toDouble(), 1.35);
    Close("tEcrPrgCrs3000PLU");
    Program("tEcrPrgCrs3000PLU").OpenTable().EmptyTable();
    Program("tEcrPrgCrs3000PLU").CloseTable();

    tEcrPrg& tax = Program("tEcrPrgCrs3000TaxTable");
    cell = Cell("tEcrPrgCrs3000TaxTable", "Tax Percent", 7.5);
    Table().FieldByName(QStringLiteral("Type")).SetAsInteger(1); // tax by percent
    delegate = qobject_cast<QStyledItemDelegate*>(grid_->DBGrid1->itemDelegate());
    EXPECT_EQ(delegate->displayText(grid_->Model()->data(cell), QLocale()), QLatin1String(c.rate));
    auto* detail = Make(tax, tax.GetDetailFormClass());
    ASSERT_NE(detail, nullptr);
    Activate(detail);
    auto* percent = detail->findChild<QLineEdit*>(QStringLiteral("edtTaxPercent"));
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->text(), QLatin1String(c.rate));
    Type(detail, "edtTaxPercent", QLatin1String(c.newRate));
    EXPECT_DOUBLE_EQ(Field("Tax Percent").toDouble(), 8.25);
    EXPECT_EQ(delegate->displayText(grid_->Model()->data(cell), QLocale()), QLatin1String(c.newRate));
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
    Close("tEcrPrgCrs3000TaxTable");
  }
}

// What is typed into a number cell stops at the decimals its field's bytes carry, under the
// user's separator, however the typing starts: the row holds what the send writes, and the
// cell shows it. A field of whole numbers takes no separator.
TEST_F(GridTyping, TypingStopsAtTheDecimalsTheFieldsBytesCarry) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale american(QLocale::English, QLocale::UnitedStates);
  const QVariantMap plu = PluRow(1, 100, QStringLiteral("COFFEE"), 1.5);
  const struct {
    const char* program;
    QVariantMap row; // stored first where the table has none
    const char* field;
    QLocale locale;
    const char* typed;
    double taken;
    const char* shown;
  } cases[] = {
      {"tEcrPrgCrs3000PLU", plu, "PriceHalo", german, "2,239", 2.23, "2,23"},
      {"tEcrPrgCrs3000PLU", plu, "PriceHalo", american, "2.239", 2.23, "2.23"},
      {"tEcrPrgCrs3000PLU", plu, "PriceHalo", german, "-0,125", -0.12, "-0,12"},
      {"tEcrPrgCrs3000InvtItm", {{"Number", 1}}, "Cost", german, "0,1259", 0.125, "0,125"},
      {"tEcrPrgCrs3000TaxTable", {}, "Tax Percent", german, "7,1255", 7.125, "7,125"},
      {"tEcrPrgCrs3000Coupon", {{"Number", 1}}, "Discount", american, "12.345", 12.34, "12.34"},
      {"tEcrPrgCrs3000TaFls", {}, "Tip Rptng Prcnt Sales", german, "12,34567", 12.3456, "12,3456"},
      // A whole number takes no separator, and the separator stops its typing.
      {"tEcrPrgCrs3000TareTable", {}, "Weight", german, "2,6", 2, "2"},
      {"tEcrPrgCrs3000TareTable", {}, "Weight", american, "2.6", 2, "2"},
      {"tEcrPrgCrs3000TareTable", {}, "Weight", german, "12,75", 12, "12"},
  };
  for (const Start start : {Start::IntoTheSelectedCell, Start::OverTheEditorsWholeText, Start::AfterADoubleClick}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.program) + " " + c.field + " typed " + c.typed + " from start " +
                   std::to_string(int(start)));
      const ScopedProgramRegion region(c.locale);
      const ScopedDefaultLocale defaultLocale(c.locale);
      tEcrPrg& program = Program(c.program);
      if (!c.row.isEmpty() && program.OpenTable().IsEmpty()) Store(program, {c.row});
      program.CloseTable();
      const QModelIndex cell = Cell(c.program, c.field, 0);
      ASSERT_NE(grid_, nullptr);
      TypeInto(*grid_->DBGrid1, cell, start, QString::fromLatin1(c.typed));
      EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
      EXPECT_DOUBLE_EQ(Field(c.field).toDouble(), c.taken);
      auto* delegate = qobject_cast<QStyledItemDelegate*>(grid_->DBGrid1->itemDelegate());
      ASSERT_NE(delegate, nullptr);
      EXPECT_EQ(delegate->displayText(grid_->Model()->data(cell), QLocale()).toStdString(), c.shown);
      Close(c.program);
    }
  }
}

namespace {
// A row that holds a price with more decimals than its field carries, as one stored before
// they were held: the grid's PLU cell of it.
class GridStoredDecimals : public GridTyping {
protected:
  QModelIndex StoredCell() {
    Store(Plu(), {PluRow(1, 100, QStringLiteral("COFFEE"), 2.239)});
    Plu().CloseTable();
    grid_ = Make<TFrmEcrPrgMntGrd>(Plu(), QStringLiteral("TFrmEcrPrgMntGrd"));
    Activate(grid_);
    return grid_->Model()->index(0, Table().FieldByName(QStringLiteral("PriceHalo")).Index());
  }
  QLineEdit* OpenEditor(const QModelIndex& cell) {
    QTableView& view = *grid_->DBGrid1;
    view.setFocus();
    view.setCurrentIndex(cell);
    QTest::keyClick(&view, Qt::Key_F2);
    Settle();
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
  }
};
} // namespace

// Such a value shows whole in the cell's editor, and the cell opened and left keeps it
// without a word.
TEST_F(GridStoredDecimals, AStoredValueShowsWholeAndACellLookedAtKeepsIt) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const ScopedProgramRegion region(german);
  const ScopedDefaultLocale defaultLocale(german);
  const QModelIndex cell = StoredCell();
  QLineEdit* editor = OpenEditor(cell);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("2,239"));
  for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
    editor = OpenEditor(cell);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, leave);
    Settle();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(Field("PriceHalo").toDouble(), 2.239);
  }
  // Typed over, the price takes the field's decimals only.
  TypeInto(*grid_->DBGrid1, cell, Start::OverTheEditorsWholeText, QStringLiteral("2,239"));
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_DOUBLE_EQ(Field("PriceHalo").toDouble(), 2.23);
}

// Its whole text edited elsewhere keeps decimals the field cannot carry: the cell refuses
// the value with the reason, and the row keeps what it held.
TEST_F(GridStoredDecimals, AValueEditedWithDecimalsBeyondTheFieldsIsRefused) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const ScopedProgramRegion region(german);
  const ScopedDefaultLocale defaultLocale(german);
  const QModelIndex cell = StoredCell();
  QLineEdit* editor = OpenEditor(cell);
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Home);
  QTest::keyClicks(editor, QStringLiteral("3"));
  EXPECT_EQ(editor->text(), QStringLiteral("32,239"));
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("32,239 has 3 decimals; the field takes 2")});
  EXPECT_DOUBLE_EQ(Field("PriceHalo").toDouble(), 2.239);
}
