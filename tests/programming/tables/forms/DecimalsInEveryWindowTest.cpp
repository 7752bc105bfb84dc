// Every maintenance window and grid of every program a register sends and takes, on rows
// the register sent: what is typed into an edit or a cell of a number field stops at the
// decimals its field's bytes carry, under the user's decimal separator, as it stops at the
// field's width. The table then never holds more decimals than the send writes. A field of
// whole numbers (the register's, or one the computer keeps for a row, as its number) takes
// no separator there, under a comma or a point: the separator stops the typing, and what the
// edit holds is what is stored; typed over the value selected (as the first key into a cell
// is), a separator stops the digits after it too, and the value stays. The walk finds the
// boxes by the fields they hold, so that every box of a whole number is walked.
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
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>

#include <memory>
#include <span>

namespace {
using RegisterMaxima::Pass;

QString Separator() { return QString(RptLocale::Report().decimalSeparator); }

// "1", the separator and one 7 more than the field's decimals.
QString Overlong(int decimals) { return QStringLiteral("1") + Separator() + QString(decimals + 1, QLatin1Char('7')); }

// What the typing of Overlong leaves: the field's decimals; in a whole number the
// separator stops the typing.
QString Held(int decimals) {
  return decimals == 0 ? QStringLiteral("1") : QStringLiteral("1") + Separator() + QString(decimals, QLatin1Char('7'));
}

bool IsFraction(TFieldType type) { return type == TFieldType::Money || type == TFieldType::Number; }

bool IsWhole(TFieldType type) { return type == TFieldType::Short || type == TFieldType::Long; }

// A whole number typed with a fraction after the user's separator: "1,7" under a comma.
QString WithFraction() { return QStringLiteral("1") + Separator() + QStringLiteral("7"); }

// A fraction alone, typed over a value selected: ",5" under a comma.
QString FractionAlone() { return Separator() + QStringLiteral("5"); }

class DecimalsInEveryWindow : public TablesFixture {
protected:
  // What the walk types into: the fields of a fraction, typed past their decimals and given
  // their text back; or the fields of whole numbers, typed with a fraction and stored, or
  // typed over with a fraction alone and stored.
  enum class Walk { Decimals, WholeNumbers, FractionOverValue };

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

  // The decimals of a box the walk types into, by what its field holds: a fraction with the
  // decimals its place carries, or a whole number, of the register's record (a count, a
  // code) or of the computer's own (a row's number); -1 for a box the walk passes by.
  int Walked(TFieldType type, int decimals) const {
    if (walk_ == Walk::Decimals) return IsFraction(type) ? decimals : -1;
    if (IsWhole(type)) return decimals <= 0 ? 0 : -1;
    return IsFraction(type) && decimals == 0 ? 0 : -1;
  }
  QString Typed(int decimals) const {
    if (walk_ == Walk::FractionOverValue) return FractionAlone();
    return walk_ == Walk::Decimals ? Overlong(decimals) : WithFraction();
  }
  bool Stores() const { return walk_ != Walk::Decimals; }

  // Types Overlong into the edit, notes what it held, and gives the edit its text back
  // untyped, so that nothing is stored.
  void TypeInto(QLineEdit& edit, const QString& where, int decimals) {
    const QString shown = edit.text();
    edit.selectAll();
    QTest::keyClicks(&edit, Typed(decimals));
    Note(where, decimals, edit.text(), shown);
    if (Stores()) return; // stored by OK
    edit.setText(shown);
    edit.setModified(false);
  }

  void Note(const QString& where, int decimals, const QString& held, const QString& shown) {
    met.insert(QStringLiteral("%1: %2").arg(where).arg(decimals));
    // Over the value, the separator and the digit after it are refused: the value stays.
    if (walk_ == Walk::FractionOverValue) {
      if (held != shown) faults << QStringLiteral("%1 showing %2 took %3").arg(where, shown, held);
      return;
    }
    // The width may stop the typing first; the decimals never go past the field's, and a
    // field of whole numbers takes no separator.
    if (held.isEmpty() || !Held(decimals).startsWith(held))
      faults << QStringLiteral("%1 (%2 decimals) took %3").arg(where).arg(decimals).arg(held);
  }

  // A whole number stored from "1,7": 1 without a word, or what a refusal or a rule's
  // correction leaves with its reason; never 17.
  void NoteStored(const QString& where, const QVariant& before, const QVariant& after, bool said) {
    const double value = after.isNull() ? 0 : after.toDouble();
    if (walk_ == Walk::FractionOverValue) {
      const double was = before.isNull() ? 0 : before.toDouble();
      if (value != 5 && (said || value == was)) return;
    } else if (value != 17 && (said || value == 1)) {
      return;
    }
    faults << QStringLiteral("%1 stored %2 (before %3)").arg(where, after.toString(), before.toString());
  }

  // Every edit of the window bound to a number field the walk types into; in the walk of
  // whole numbers, OK then stores what they hold.
  void TypeIntoEdits(TFrmEcrPrgMnt& form, const QString& program, const PrgFieldLimits& limits) {
    Show(form);
    TTable& table = form.dtsToUse->Table();
    QHash<QString, QVariant> typed; // field: its value before
    for (const QString& name : form.Binder().Fields()) {
      auto* edit = qobject_cast<QLineEdit*>(form.Binder().ControlOf(name));
      const int decimals = Walked(table.FieldByName(name).DataType(), limits.Decimals(name));
      if (!edit || !edit->isEnabled() || edit->isReadOnly() || decimals < 0) continue;
      // A value stored is one the user can reach (a tax window clears the values of the
      // panel its type hides).
      if (Stores() && !edit->isVisibleTo(&form)) continue;
      typed.insert(name, table.FieldByName(name).Value());
      TypeInto(*edit, program + QStringLiteral(" window ") + name, decimals);
    }
    if (Stores() && !typed.isEmpty()) {
      prompter.shown.clear();
      form.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
      for (auto field = typed.cbegin(); field != typed.cend(); ++field)
        NoteStored(program + QStringLiteral(" window ") + field.key(), field.value(),
                   table.FieldByName(field.key()).Value(), !prompter.shown.isEmpty());
      if (table.State() != TDataSetState::Browse) form.dtsToUse->Cancel();
    }
    form.hide();
  }

  // Every cell of the grid's first row of a number field the walk types into, in its
  // editor: given back with Escape, or, in the walk of whole numbers, stored with Enter.
  void TypeIntoCells(TFrmEcrPrgMntGrd& grid, const QString& program, const PrgFieldLimits& limits) {
    Show(grid);
    TPrgGridModel& model = *grid.Model();
    QTableView& view = *grid.DBGrid1;
    TTable& table = grid.dtsToUse->Table();
    for (int column = 0; column < table.FieldCount(); ++column) {
      const TField& field = table.Fields(column);
      const int decimals = Walked(field.DataType(), limits.Decimals(field.FieldName()));
      if (decimals < 0 || model.HasTexts(column)) continue; // a choice is no typing
      const QString where = program + QStringLiteral(" grid ") + field.FieldName();
      const QModelIndex cell = model.index(0, column);
      const QVariant before = model.data(cell, Qt::EditRole);
      const QString shown = model.data(cell, Qt::DisplayRole).toString();
      view.setFocus();
      view.setCurrentIndex(cell);
      const QString typed = Typed(decimals);
      // Typed into the cell: its first key opens the editor over the value selected.
      if (walk_ == Walk::FractionOverValue) QTest::keyClicks(&view, typed.left(1));
      else view.edit(cell);
      auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(cell));
      if (!editor) {
        faults << where + QStringLiteral(" opened no editor");
        continue;
      }
      if (walk_ == Walk::FractionOverValue) {
        QTest::keyClicks(editor, typed.mid(1));
      } else {
        editor->selectAll();
        QTest::keyClicks(editor, typed);
      }
      Note(where, decimals, editor->text(), walk_ == Walk::FractionOverValue ? EditorText(editor, shown) : shown);
      prompter.shown.clear();
      QTest::keyClick(editor, walk_ == Walk::Decimals ? Qt::Key_Escape : Qt::Key_Return);
      QApplication::processEvents();
      if (Stores()) NoteStored(where, before, model.data(cell, Qt::EditRole), !prompter.shown.isEmpty());
    }
    grid.hide();
  }

  // The text the cell's editor was given: its value whole, which the cell may show shorter.
  static QString EditorText(QLineEdit* editor, const QString& shown) {
    const QVariant given = editor->property("tbShownText");
    return given.isValid() ? given.toString() : shown;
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

  void TypeIntoEveryProgram(Walk walk) {
    walk_ = walk;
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

  // Walks every program, and expects no fault and each of the fields met.
  void WalkExpecting(Walk walk, std::span<const char* const> expected) {
    TypeIntoEveryProgram(walk);
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
    for (const char* field : expected) EXPECT_TRUE(met.contains(QLatin1String(field))) << field;
  }

  QSet<QString> met; // "program grid|window field: decimals"
  QStringList faults;

private:
  Walk walk_ = Walk::Decimals;
};

// The money, percent and scaled fields of the registers' records, each with the decimals of
// its bytes, met where a user types them.
constexpr const char* kFractionFields[] = {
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
};

// Weights, counts, numbers and codes of the registers' records, met where a user types them.
constexpr const char* kWholeNumberFields[] = {
    "tEcrPrgCrs3000TareTable grid Weight: 0",
    "tEcrPrgCrs3000TareTable window Weight: 0",
    "tEcrPrgCrs3000PLU grid PieceCnt: 0",
    "tEcrPrgCrs3000PLU window PieceCnt: 0",
    "tEcrPrgCrs3000PLU grid TareWgtTbl: 0",
    "tEcrPrgCrs3000PLU window LinkPlu: 0",
    "tEcrPrgCrs3000Recipes grid Count 01: 0",
    "tEcrPrgCrs3000Recipes window Count 01: 0",
    "tEcrPrgCrs3000Employee grid Job Code1: 0",
    "tEcrPrgCrs3000MemAllocV302 window PLU: 0",
    "tEcrPrgCrs3000CrdRdrV224 window Uc2FuncCol: 0",
    "tEcrPrgCrs3000SystemOptions window Reg Num: 0",
    // The numbers the computer keeps for a row, in a window and in a grid's key cells.
    "tEcrPrgCrs3000Lkup window PluCode: 0",
    "tEcrPrgCrs3000Polling window Number: 0",
    "tEcrPrgCrs3000PriceSchedule window Number: 0",
    "tEcrPrgCrs3000PriceTable window Number: 0",
    "tEcrPrgCrs3000TaxTable window Number: 0",
    "tEcrPrgCrs3000Employee window Number: 0",
    "tEcrPrgCrs3000TaxTable grid Number: 0",
    "tEcrPrgCrs3000TaxTable grid Flag: 0",
    "tEcrPrgCrs3000CondChains grid Chain: 0",
    "tEcrPrgCrs3000CondTables grid Table: 0",
};

// Where a separator typed over the value selected was seen to end its own stop, the digit
// after it stored in place of the value.
constexpr const char* kOverValueFields[] = {
    "tEcrPrgCrs3000Macro grid Macro01: 0",
    "tEcrPrgCrs3000CrdRdr window EcIdCol: 0",
    "tEcrPrgCrs3000CrdRdr window EcIdDigits: 0",
    "tEcrPrgCrs3000CondTables grid PLU 01: 0",
    "tEcrPrgCrs3000TimeActivate grid Function Code: 0",
    "tEcrPrgCrs3000TimeActivate window Function Code: 0",
    "tEcrPrgCrs3000PLU window KpGroup: 0",
    "tEcrPrgCrs3000PLU window Gift: 0",
    "tEcrPrgCrs3000SystemOptions window To Reg: 0",
};
} // namespace

// Under a comma, where the separator is not the point the fields' values are kept with.
TEST_F(DecimalsInEveryWindow, TypingStopsAtTheDecimalsTheFieldsBytesCarry) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  WalkExpecting(Walk::Decimals, kFractionFields);
}

// A whole number's field takes no separator, in every grid cell and window, and the
// separator stops the typing: "1,7" typed holds 1, and 1 is stored (or the value is refused
// with the reason), never 17; under a comma and under a point.
TEST_F(DecimalsInEveryWindow, AWholeNumberStopsAtTheComma) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  WalkExpecting(Walk::WholeNumbers, kWholeNumberFields);
}

TEST_F(DecimalsInEveryWindow, AWholeNumberStopsAtThePoint) {
  const ScopedProgramRegion region(QLocale(QLocale::English, QLocale::UnitedStates));
  WalkExpecting(Walk::WholeNumbers, kWholeNumberFields);
}

// ",5" typed over a whole number's value selected (in a window's edit, and as the first keys
// into a grid cell) leaves the value as it was, and stores it, never 5; under a comma and
// under a point.
TEST_F(DecimalsInEveryWindow, ASeparatorOverAWholeNumbersValueStopsTheDigitsAfterIt) {
  for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates)}) {
    SCOPED_TRACE(locale.name().toStdString());
    const ScopedProgramRegion region(locale);
    WalkExpecting(Walk::FractionOverValue, kWholeNumberFields);
    for (const char* field : kOverValueFields) EXPECT_TRUE(met.contains(QLatin1String(field))) << field;
    met.clear();
    faults.clear();
  }
}
