// Every maintenance window and grid of every program a register sends and takes, on rows
// the register sent: what is typed into an edit or a cell of a number field stops at the
// decimals its field's bytes carry, under the user's decimal separator, as it stops at the
// field's width. The table then never holds more decimals than the send writes.
#include "RegisterMaxima.h"
#include "ShownDateTimes.h"
#include "TablesFixture.h"

#include "platform/engine/TTable.h"
#include "platform/sys/Exception.h"
#include "programming/framework/PrgFieldLimits.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/framework/forms/TFrmEcrPrgMnt.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/tables/forms/FunctionKeyForms.h"
#include "programming/tables/forms/TableWindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {
using RegisterMaxima::Pass;

QString Separator() { return QString(RptLocale::Report().decimalSeparator); }

// "1", the separator and one 7 more than the field's decimals.
QString Overlong(int decimals) { return QStringLiteral("1") + Separator() + QString(decimals + 1, QLatin1Char('7')); }

// What the typing of Overlong leaves: the field's decimals, or no separator at all.
QString Held(int decimals) {
  return decimals == 0 ? QStringLiteral("17") : QStringLiteral("1") + Separator() + QString(decimals, QLatin1Char('7'));
}

bool IsFraction(TFieldType type) { return type == TFieldType::Money || type == TFieldType::Number; }

class DecimalsInEveryWindow : public TablesFixture {
protected:
  DecimalsInEveryWindow() {
    RegisterTableWindows();
    RegisterProgrammingForms();
    RegisterFunctionKeyForms();
  }

  static void Show(QWidget& form) {
    form.show();
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    QApplication::processEvents();
  }

  // Types Overlong into the edit, notes what it held, and gives the edit its text back
  // untyped, so that nothing is stored.
  void TypeInto(QLineEdit& edit, const QString& where, int decimals) {
    const QString shown = edit.text();
    edit.selectAll();
    QTest::keyClicks(&edit, Overlong(decimals));
    Note(where, decimals, edit.text());
    edit.setText(shown);
    edit.setModified(false);
  }

  void Note(const QString& where, int decimals, const QString& held) {
    met.insert(QStringLiteral("%1: %2").arg(where).arg(decimals));
    // The width may stop the typing first; the decimals never go past the field's, and a
    // field of whole numbers takes no separator.
    if (held.isEmpty() || !Held(decimals).startsWith(held))
      faults << QStringLiteral("%1 (%2 decimals) took %3").arg(where).arg(decimals).arg(held);
  }

  // Every edit of the window bound to a number field with a fraction.
  void TypeIntoEdits(TFrmEcrPrgMnt& form, const QString& program, const PrgFieldLimits& limits) {
    Show(form);
    TTable& table = form.dtsToUse->Table();
    for (const QString& name : form.Binder().Fields()) {
      auto* edit = qobject_cast<QLineEdit*>(form.Binder().ControlOf(name));
      const int decimals = limits.Decimals(name);
      if (!edit || !edit->isEnabled() || edit->isReadOnly() || decimals < 0) continue;
      if (!IsFraction(table.FieldByName(name).DataType())) continue;
      TypeInto(*edit, program + QStringLiteral(" window ") + name, decimals);
    }
    form.hide();
  }

  // Every cell of the grid's first row of a number field with a fraction, in its editor.
  void TypeIntoCells(TFrmEcrPrgMntGrd& grid, const QString& program, const PrgFieldLimits& limits) {
    Show(grid);
    TPrgGridModel& model = *grid.Model();
    QTableView& view = *grid.DBGrid1;
    TTable& table = grid.dtsToUse->Table();
    for (int column = 0; column < table.FieldCount(); ++column) {
      const TField& field = table.Fields(column);
      const int decimals = limits.Decimals(field.FieldName());
      if (decimals < 0 || !IsFraction(field.DataType())) continue;
      const QModelIndex cell = model.index(0, column);
      view.setCurrentIndex(cell);
      view.edit(cell);
      auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(cell));
      if (!editor) {
        faults << program + QStringLiteral(" grid ") + field.FieldName() + QStringLiteral(" opened no editor");
        continue;
      }
      editor->selectAll();
      QTest::keyClicks(editor, Overlong(decimals));
      Note(program + QStringLiteral(" grid ") + field.FieldName(), decimals, editor->text());
      QTest::keyClick(editor, Qt::Key_Escape); // drops what was typed
      QApplication::processEvents();
    }
    grid.hide();
  }

  static std::unique_ptr<TFrmEcrPrgMnt> Window(const QString& name, tEcrPrg& program, TPrgDataSource& source) {
    return std::unique_ptr<TFrmEcrPrgMnt>(TFrmEcrPrgMnt::CreateMnt(name, nullptr, &program, source));
  }

  // The program's windows, named by the class the walk asked for (its driver may hold a
  // class of the family derived from it).
  void TypeIntoEveryWindow(tEcrPrg& program, const QString& name) {
    const PrgFieldLimits limits(program, PrgFieldLimits::Scope::Typed);
    TPrgDataSource source(program.OpenTable());
    const std::unique_ptr<TFrmEcrPrgMnt> maint = Window(program.GetMaintFormClass(), program, source);
    if (!maint) return;
    if (auto* grid = dynamic_cast<TFrmEcrPrgMntGrd*>(maint.get())) TypeIntoCells(*grid, name, limits);
    else TypeIntoEdits(*maint, name, limits);
    if (program.GetDetailFormClass().isEmpty()) return;
    if (const std::unique_ptr<TFrmEcrPrgMnt> detail = Window(program.GetDetailFormClass(), program, source))
      TypeIntoEdits(*detail, name, limits);
  }

  void TypeIntoEveryProgram() {
    RegisterMaxima::EachMaintainedProgram([&](tEcrPrg& program, tEcrPrg& head, const std::string& name) {
      if (program.ClassName() == QLatin1String("tEcrPrgCrs3000FnctKys")) return; // its editors' own test
      SCOPED_TRACE(name);
      try {
        for (tEcrPrg* table : RegisterMaxima::Chain(head)) RegisterMaxima::Fill(*table, Pass::Nines);
        SendAndReceive(head);
        TypeIntoEveryWindow(program, QString::fromStdString(name.substr(0, name.find(' '))));
        program.CloseTable();
      } catch (const std::exception& e) {
        ADD_FAILURE() << ExceptionMessage(e).toStdString();
      }
    });
  }

  QSet<QString> met; // "program grid|window field: decimals"
  QStringList faults;
};
} // namespace

// Under a comma, where the separator is not the point the fields' values are kept with.
TEST_F(DecimalsInEveryWindow, TypingStopsAtTheDecimalsTheFieldsBytesCarry) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  TypeIntoEveryProgram();
  EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
  // The money, percent and scaled fields of the registers' records, each with the decimals
  // of its bytes, met where a user types them.
  for (const char* expected : {
           "tEcrPrgCrs3000PLU grid PriceHalo: 2",
           "tEcrPrgCrs3000PLU window PriceHalo: 2",
           "tEcrPrgCrs3000InvtItm grid Cost: 3",
           "tEcrPrgCrs3000InvtItm window Cost: 3",
           "tEcrPrgCrs3000TaxTable grid Tax Percent: 3",
           "tEcrPrgCrs3000TaxTable window Tax Percent: 3",
           "tEcrPrgCrs3000TaxTable window Max Non-Tax Amt: 2",
           "tEcrPrgCrs3000TaxTable grid First Tax: 2",
           "tEcrPrgCrs3000TaFls window Tip Rptng Prcnt Sales: 4",
           "tEcrPrgCrs3000TaFls window Over Time Factor: 2",
           "tEcrPrgCrs3000PayRates grid Rate: 2",
           "tEcrPrgCrs3000Coupon grid Price/Halo: 2",
           "tEcrPrgCrs3000Coupon window Price/Halo: 2",
           "tEcrPrgCrs3000Coupon window Discount: 2",
           "tEcrPrgCrs3000Coupon224 window Price/Halo: 2",
           "tEcrPrgCrs3000PriceTable grid Price Level 1: 2",
           "tEcrPrgCrs3000PriceTable window Price Level 8: 2",
           "tEcrPrgCrs3000TrnsCtrl221 window Csh in Drwr Lmt: 2",
           "tEcrPrgCrs3000MiscCtrl window Tax Sales Halo: 2",
           "tEcrPrgCrs3000TareTable grid Weight: 0",
       })
    EXPECT_TRUE(met.contains(QLatin1String(expected))) << expected;
}
