// What a user types into a cell of a program's grid replaces the cell's value, however the
// typing starts: into the selected cell, over the editor's whole text (Ctrl+A) once it is
// open, or after a double click. Dates and times are typed, and shown, in the user's layouts.
#include "PluFormsFixture.h"
#include "ShownDateTimes.h"

#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"

#include <QApplication>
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
  } cases[] = {
      {"tEcrPrgCrs3000TimeRange", "Start Time 01", german, QTime(0, 0), "14:30", QTime(14, 30)},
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
      tEcrPrg& program = Program(c.program);
      auto* grid = Make<TFrmEcrPrgMntGrd>(program, QStringLiteral("TFrmEcrPrgMntGrd"));
      ASSERT_NE(grid, nullptr);
      Activate(grid);
      TPrgGridModel& model = *grid->Model();
      const QModelIndex cell = model.index(0, Table().FieldByName(QLatin1String(c.field)).Index());
      ASSERT_TRUE(model.setData(cell, c.before, Qt::EditRole));
      TypeInto(*grid->DBGrid1, cell, start, QString::fromLatin1(c.typed));
      EXPECT_EQ(model.data(cell, Qt::EditRole), c.taken);
      // The cell shows the value as it was typed.
      auto* delegate = qobject_cast<QStyledItemDelegate*>(grid->DBGrid1->itemDelegate());
      ASSERT_NE(delegate, nullptr);
      EXPECT_EQ(delegate->displayText(model.data(cell), QLocale()).toStdString(), c.typed);
      forms.clear();
      source.reset();
      program.CloseTable();
    }
  }
}
