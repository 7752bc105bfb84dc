// A cell of a program's grid opened and left without typing (Tab, Enter, a click elsewhere)
// stores nothing: every grid of every program a register sends and takes, on rows at the
// top of their fields' places (all nines; the register's FF FF in two-byte numbers and its
// FF in one-byte ones), goes back to the register with the very bytes it came with, and
// nothing is marked as changed. An editor shows the cell's value whole; the field's width
// holds only what is typed, and what is typed is stored.
#include "RegisterMaxima.h"
#include "TablesFixture.h"

#include "model/tEcr.h"
#include "platform/sys/Exception.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/tables/forms/TableWindows.h"
#include "programming/tables/plu/PluReplaceState.h"
#include "store/streaming/StreamRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {
using RegisterMaxima::Pass;

enum class Leave { Tab, Return, Click };

class GridCells : public TablesFixture {
protected:
  GridCells() {
    RegisterTableWindows();
    RegisterProgrammingForms();
    const std::unique_ptr<tEcr> any = tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0302")));
    PluReplaceState::Clear(*any->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLUReplace")));
  }

  static void Settle() { QApplication::processEvents(); }

  static std::unique_ptr<TFrmEcrPrgMntGrd> Grid(tEcrPrg& program, TPrgDataSource& source) {
    std::unique_ptr<TFrmEcrPrgMnt> form(TFrmEcrPrgMnt::CreateMnt(program.GetMaintFormClass(), nullptr, &program, source));
    auto* grid = dynamic_cast<TFrmEcrPrgMntGrd*>(form.get());
    if (!grid) return nullptr;
    form.release();
    grid->show();
    grid->activateWindow();
    (void)QTest::qWaitForWindowActive(grid);
    Settle();
    return std::unique_ptr<TFrmEcrPrgMntGrd>(grid);
  }

  // A cell's editor has the focus.
  static bool Editing(const QTableView& view) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus != &view && view.isAncestorOf(focus);
  }

  static bool Editable(const QTableView& view, int column) {
    const QAbstractItemModel& model = *view.model();
    return !view.isColumnHidden(column) && (model.flags(model.index(0, column)) & Qt::ItemIsEditable);
  }

  // Opens the cell's editor as the user does: F2, or a double click.
  static void Open(QTableView& view, const QModelIndex& cell, bool doubleClick) {
    view.setFocus();
    view.setCurrentIndex(cell);
    if (doubleClick) {
      // The first press and release of a double click, then the second.
      view.scrollTo(cell);
      QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
      QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
    } else {
      QTest::keyClick(&view, Qt::Key_F2);
    }
  }

  void OpenAndLeaveEveryGrid(Pass pass, const QList<Leave>& leaves);
  bool OpenAndLeaveGrid(tEcrPrg& program, tEcrPrg& head, Pass pass, const QList<Leave>& leaves);

  // Every editable cell of the grid's first row opened and left without typing: with Tab
  // from the first cell across the row (each Tab opens the next cell), else one at a time,
  // by Enter or by a click into the search box.
  static void WalkRow(TFrmEcrPrgMntGrd& grid, Leave leave) {
    QTableView& view = *grid.DBGrid1;
    const int columns = view.model()->columnCount();
    for (int column = 0; column < columns; ++column) {
      if (!Editable(view, column)) continue;
      if (leave == Leave::Tab) {
        if (!Editing(view)) Open(view, view.model()->index(0, column), false);
        if (view.currentIndex().row() != 0) break; // the walk went past the row
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        continue; // the next cell's editor opens at once
      } else {
        Open(view, view.model()->index(0, column), leave == Leave::Click);
        if (!Editing(view)) continue;
        if (leave == Leave::Return) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else QTest::mouseClick(grid.edtSearchValue, Qt::LeftButton);
      }
      Settle();
    }
    if (Editing(view)) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Settle();
  }
};
} // namespace

// Every grid of every program a register sends and takes, its rows filled by the pass, its
// first row's cells opened and left in these ways.
void GridCells::OpenAndLeaveEveryGrid(Pass pass, const QList<Leave>& leaves) {
  int walked = 0;
  RegisterMaxima::EachMaintainedProgram([&](tEcrPrg& program, tEcrPrg& head, const std::string& name) {
    SCOPED_TRACE(name + ", " + (pass == Pass::Nines ? "nines" : "FF FF"));
    try {
      if (OpenAndLeaveGrid(program, head, pass, leaves)) ++walked;
    } catch (const std::exception& e) {
      ADD_FAILURE() << ExceptionMessage(e).toStdString();
    }
  });
  EXPECT_GE(walked, 30);
}

// The program's transfer filled and received, its grid's first row walked, the transfer sent
// again; false for a program whose window is no grid.
bool GridCells::OpenAndLeaveGrid(tEcrPrg& program, tEcrPrg& head, Pass pass, const QList<Leave>& leaves) {
  for (tEcrPrg* table : RegisterMaxima::Chain(head)) RegisterMaxima::Fill(*table, pass);
  const QList<QByteArray> sent = SendAndReceive(head);
  prompter.shown.clear();
  int edits = 0;
  {
    TPrgDataSource source(program.OpenTable());
    QObject::connect(&source, &TPrgDataSource::Edited, [&edits] { ++edits; });
    const std::unique_ptr<TFrmEcrPrgMntGrd> grid = Grid(program, source);
    if (!grid) return false;
    for (const Leave leave : leaves) WalkRow(*grid, leave);
    source.Post();
  }
  program.CloseTable();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(edits, 0) << "a row was stored as changed";
  EXPECT_EQ(RegisterMaxima::BlocksDiffer(Send(head), sent), "");
  return true;
}

TEST_F(GridCells, CellsOpenedAndLeftSendTheFFsReceived) { OpenAndLeaveEveryGrid(Pass::FFFF, {Leave::Tab, Leave::Return}); }

TEST_F(GridCells, CellsOpenedAndLeftSendTheNinesReceived) { OpenAndLeaveEveryGrid(Pass::Nines, {Leave::Tab, Leave::Click}); }

// Every width of number the register sent with a digit above 9 (00 FF, FA FA FA and so on)
// shows whole in its cell and goes back as it came.
TEST_F(GridCells, CellsOpenedAndLeftSendTheOddDigitsReceived) {
  OpenAndLeaveEveryGrid(Pass::Odd, {Leave::Tab, Leave::Return});
}

// Drawer assignments of one BCD byte each: drawer 12, the register's unprogrammed FF and 3.
// The cell of the FF shows it whole ("1255", wider than the two digits a drawer is typed
// with); opened and left it stays FF; "12" typed goes to the register as 12.
TEST_F(GridCells, AReceivedFFShowsWholeAndWhatIsTypedIsStored) {
  const std::unique_ptr<tEcr> driver = tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0302")));
  tEcrPrg& drawers = *driver->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000DrwrAssign"));
  Receive(drawers, {Hex("12 FF 03")});
  const QList<QByteArray> received = Send(drawers);
  ASSERT_FALSE(received.isEmpty());
  ASSERT_EQ(received[0].mid(2, 3).toHex(' '), QByteArray("12 ff 03"));
  const auto withGrid = [&](const std::function<void(TFrmEcrPrgMntGrd&, const QModelIndex&)>& work) {
    {
      TPrgDataSource source(drawers.OpenTable());
      const std::unique_ptr<TFrmEcrPrgMntGrd> grid = Grid(drawers, source);
      ASSERT_NE(grid, nullptr);
      work(*grid, grid->Model()->index(1, source.Table().FieldByName(QStringLiteral("Drawer")).Index()));
      source.Post();
    }
    drawers.CloseTable();
  };
  withGrid([&](TFrmEcrPrgMntGrd& grid, const QModelIndex& cell) {
    QTableView& view = *grid.DBGrid1;
    for (const Leave leave : {Leave::Tab, Leave::Return, Leave::Click}) {
      Open(view, cell, leave == Leave::Click);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->text(), QStringLiteral("1255"));
      if (leave == Leave::Tab) QTest::keyClick(editor, Qt::Key_Tab);
      else if (leave == Leave::Return) QTest::keyClick(editor, Qt::Key_Return);
      else QTest::mouseClick(grid.edtSearchValue, Qt::LeftButton);
      Settle();
      if (Editing(view)) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      EXPECT_EQ(grid.Model()->data(cell, Qt::EditRole).toLongLong(), 1255);
    }
  });
  EXPECT_EQ(Send(drawers), received);

  withGrid([&](TFrmEcrPrgMntGrd& grid, const QModelIndex& cell) {
    Open(*grid.DBGrid1, cell, false);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("12")); // two digits are typed
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
  });
  const QList<QByteArray> typed = Send(drawers);
  ASSERT_FALSE(typed.isEmpty());
  EXPECT_EQ(typed[0].mid(2, 3).toHex(' '), QByteArray("12 12 03"));
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
}

// A look-up of a type no choice stands for keeps its entries' bytes as numbers: FF 00 12
// is 16711698, whole in its cell's editor, and the record goes back as it came.
TEST_F(GridCells, AWideEntryOfALookUpShowsWholeAndGoesBackAsItCame) {
  const std::unique_ptr<tEcr> driver = tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0302")));
  tEcrPrg& plu = *driver->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"));
  tEcrPrg& lookups = *driver->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000Lkup"));
  // Look-up 5 "DRINKS" of type 3, its first entry FF 00 12, its last 00 00 01.
  const QByteArray record = Hex("99 90 05 00 44 52 49 4E 4B 53 20 20 20 20 20 20 00 03 "
                                "FF 00 12 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01") +
                            QByteArray(11, '\0');
  Receive(plu, {record});
  {
    TPrgDataSource source(lookups.OpenTable());
    const std::unique_ptr<TFrmEcrPrgMntGrd> grid = Grid(lookups, source);
    ASSERT_NE(grid, nullptr);
    QTableView& view = *grid->DBGrid1;
    Open(view, view.model()->index(0, source.Table().FieldByName(QStringLiteral("Function/Menu Code1")).Index()), false);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("16711698"));
    QTest::keyClick(editor, Qt::Key_Escape);
    Settle();
    for (const Leave leave : {Leave::Tab, Leave::Return, Leave::Click}) WalkRow(*grid, leave);
    source.Post();
  }
  lookups.CloseTable();
  const QList<QByteArray> blocks = Send(plu);
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0].right(50).toHex(' '), record.toHex(' '));
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
}
