// Dragging a list line onto the grid and a grid cell onto a list box, as the calendar does.
#include "GridTestSupport.h"
#include "widgets/lists/TAHListBox.h"
#include "widgets/lists/core/TAHListItems.h"

#include <QLineEdit>

#include <string>
#include <vector>

namespace {
using namespace liststest;

// A day grid and a schedule list side by side, both dragging automatically. The grid takes
// drops on cells of row 1 and below only; the list takes every drop. Every event is recorded.
struct DragForm : GridForm {
  TAHListBox* list = new TAHListBox(this);
  std::vector<std::string> log;
  DragForm() {
    resize(520, 260);
    list->setGeometry(320, 10, 150, 150);
    list->Items().SetStrings({QStringLiteral("DAILY"), QStringLiteral("Weekly"), QStringLiteral("audit")});
    list->Drag().SetDragMode(TDragMode::Automatic);
    grid->Drag().SetDragMode(TDragMode::Automatic);
    grid->Drag().OnDragOver = [this](QWidget*, QWidget* source, QPoint pos, TDragOverState state, bool& accept) {
      const QPoint cell = grid->MouseToCell(pos);
      accept = cell.y() >= 1;
      if (state == TDragOverState::Enter) log.push_back(std::string("enter grid from ") + Name(source));
    };
    grid->Drag().OnDragDrop = [this](QWidget*, QWidget* source, QPoint pos) {
      const QPoint cell = grid->MouseToCell(pos);
      const QString what = source == list ? list->Items().At(list->ItemIndex()) : QStringLiteral("cell");
      log.push_back("drop " + what.toStdString() + " on " + std::to_string(cell.x()) + "," + std::to_string(cell.y()));
    };
    list->Drag().OnDragOver = [](QWidget*, QWidget*, QPoint, TDragOverState, bool&) {};
    list->Drag().OnDragDrop = [this](QWidget*, QWidget* source, QPoint pos) {
      log.push_back(std::string("drop from ") + Name(source) + " on line " + std::to_string(list->ItemAtPos(pos, false)));
    };
    for (TControlDrag* drag : {&list->Drag(), &grid->Drag()}) {
      drag->OnStartDrag = [this](QWidget* source) { log.push_back(std::string("start ") + Name(source)); };
      drag->OnEndDrag = [this](QWidget* source, QWidget* target, QPoint) {
        log.push_back(std::string("end ") + Name(source) + " at " + (target ? Name(target) : "nothing"));
      };
    }
  }
  const char* Name(QWidget* widget) const { return widget == list ? "list" : widget == grid ? "grid" : "?"; }
  // Presses on a point of from's client, moves over to a point of to's client and lets go.
  void DragTo(QWidget* from, QPoint start, QWidget* to, QPoint end) {
    QTest::mousePress(from, Qt::LeftButton, {}, start);
    QTest::mouseMove(from, start + QPoint(QApplication::startDragDistance() + 2, 0));
    const QPoint target = from->mapFromGlobal(to->mapToGlobal(end));
    QTest::mouseMove(from, target);
    QTest::mouseRelease(from, Qt::LeftButton, {}, target);
  }
};

TEST(ControlDrag, ALineDroppedOnADayCellReachesTheGridWithTheLinePicked) {
  DragForm form;
  form.Show();
  form.DragTo(form.list->viewport(), form.list->ItemRect(1).center(), form.grid->viewport(),
              form.grid->CellRect(2, 3).center());
  EXPECT_EQ(form.list->ItemIndex(), 1) << "the press picked the line";
  EXPECT_EQ(form.log, (std::vector<std::string>{"start list", "enter grid from list", "drop Weekly on 2,3",
                                                "end list at grid"}));
  EXPECT_EQ(TControlDrag::Current(), nullptr);
}

TEST(ControlDrag, ADropWhereTheTargetRefusesIsNoDrop) {
  DragForm form;
  form.Show();
  form.DragTo(form.list->viewport(), form.list->ItemRect(0).center(), form.grid->viewport(),
              form.grid->CellRect(2, 0).center());
  EXPECT_EQ(form.log, (std::vector<std::string>{"start list", "enter grid from list", "end list at nothing"}));
}

TEST(ControlDrag, AGridCellDraggedOntoTheListDropsThere) {
  DragForm form;
  form.Show();
  form.DragTo(form.grid->viewport(), form.grid->CellRect(3, 2).center(), form.list->viewport(),
              form.list->ItemRect(2).center());
  EXPECT_EQ(QPoint(form.grid->Col(), form.grid->Row()), QPoint(3, 2)) << "the press made the cell current";
  EXPECT_EQ(form.log, (std::vector<std::string>{"start grid", "enter grid from grid", "drop from grid on line 2",
                                                "end grid at list"}))
      << "the drag passes over the grid itself first";
}

TEST(ControlDrag, AClickWithoutMovingIsNoDragAndEscapeCancelsOne) {
  DragForm form;
  form.Show();
  QTest::mouseClick(form.list->viewport(), Qt::LeftButton, {}, form.list->ItemRect(2).center());
  EXPECT_EQ(form.list->ItemIndex(), 2);
  EXPECT_TRUE(form.log.empty());

  const QPoint start = form.list->ItemRect(0).center();
  QTest::mousePress(form.list->viewport(), Qt::LeftButton, {}, start);
  QTest::mouseMove(form.list->viewport(), start + QPoint(20, 0));
  ASSERT_NE(TControlDrag::Current(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(TControlDrag::Current(), nullptr);
  QTest::mouseRelease(form.list->viewport(), Qt::LeftButton, {}, start + QPoint(20, 0));
  EXPECT_EQ(form.log, (std::vector<std::string>{"start list", "end list at nothing"}));
}

// The calendar hides the day list as soon as a line dragged from it reaches a day; from then
// on the mouse's events go to the control under it, and the drag must still follow them.
TEST(ControlDrag, ADragGoesOnWhenItsSourceIsHiddenOnTheWay) {
  DragForm form;
  form.Show();
  form.grid->Drag().OnDragOver = [&form](QWidget*, QWidget*, QPoint pos, TDragOverState, bool& accept) {
    form.list->hide();
    accept = form.grid->MouseToCell(pos).y() >= 1;
  };
  const QPoint start = form.list->ItemRect(2).center();
  QTest::mousePress(form.list->viewport(), Qt::LeftButton, {}, start);
  QTest::mouseMove(form.list->viewport(), start + QPoint(QApplication::startDragDistance() + 2, 0));
  QTest::mouseMove(form.list->viewport(), form.list->viewport()->mapFromGlobal(
                                              form.grid->viewport()->mapToGlobal(form.grid->CellRect(1, 1).center())));
  ASSERT_TRUE(form.list->isHidden());
  // The list is gone: the rest of the drag reaches the grid.
  const QPoint day = form.grid->CellRect(2, 3).center();
  QTest::mouseMove(form.grid->viewport(), day);
  QTest::mouseRelease(form.grid->viewport(), Qt::LeftButton, {}, day);
  EXPECT_EQ(form.log, (std::vector<std::string>{"start list", "drop audit on 2,3", "end list at grid"}));
  EXPECT_EQ(TControlDrag::Current(), nullptr);
}

TEST(ControlDrag, ManualModeStartsNoDragFromTheMouse) {
  DragForm form;
  form.list->Drag().SetDragMode(TDragMode::Manual);
  form.Show();
  form.DragTo(form.list->viewport(), form.list->ItemRect(0).center(), form.grid->viewport(),
              form.grid->CellRect(2, 2).center());
  EXPECT_TRUE(form.log.empty());
}
} // namespace

namespace {
// A drop handler may open a window of its own (a message box): the drag has ended by then,
// so the keys and the mouse reach that window and nothing of it is taken for a second drop.
TEST(ControlDrag, TheDragHasEndedWhenTheDropIsHandled) {
  DragForm form;
  auto* edit = new QLineEdit(&form);
  edit->setGeometry(10, 200, 100, 24);
  form.Show();
  TControlDrag* runningAtDrop = &form.grid->Drag();
  int drops = 0;
  form.grid->Drag().OnDragDrop = [&](QWidget*, QWidget*, QPoint) {
    ++drops;
    runningAtDrop = TControlDrag::Current();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("ok"));
    QTest::mouseClick(form.grid->viewport(), Qt::LeftButton, {}, form.grid->CellRect(1, 2).center());
  };
  form.DragTo(form.list->viewport(), form.list->ItemRect(1).center(), form.grid->viewport(),
              form.grid->CellRect(2, 3).center());
  EXPECT_EQ(runningAtDrop, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("ok")) << "keys reach the controls during the drop";
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(form.log.back(), "end list at grid");
}
} // namespace
