// The detail window of a grid table, written as a layout: bound controls, a range rule on
// leaving a control and on accept, Next and Prev, and the grid that makes it.
#include "FormsFixture.h"

#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/framework/forms/TPrgDeclaredForm.h"
#include "programming/framework/forms/TPrgNavButton.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {
// Builds the layout the detail window is declared from: the four controls name their widget,
// caption and field. The Edit kind with 3 gives edtNumber the typing width the first test reads
// back as maxLength 3. The descriptor edit gets its limit of 12 without a width here. The one rule
// caps Price at 100, checked when the control is left and again when the record is accepted.
PrgFormLayout TestLayout() {
  PrgFormLayout layout;
  layout.caption = QStringLiteral("Form Test Item");
  layout.controls = {
      {QStringLiteral("edtNumber"), QStringLiteral("Number"), QStringLiteral("Number"), PrgControl::Kind::Edit, 3},
      {QStringLiteral("edtDescriptor"), QStringLiteral("Descriptor"), QStringLiteral("Descriptor")},
      {QStringLiteral("edtPrice"), QStringLiteral("Price"), QStringLiteral("Price")},
      {QStringLiteral("chkActive"), QStringLiteral("Active"), QStringLiteral("Active"), PrgControl::Kind::Check},
  };
  layout.rules = {{QStringLiteral("Price"), 100}};
  return layout;
}

// Each test gets a detail window over the fixture's three-row table, ordered by Number: Zebra at
// 1, apple at 2 and Abacus at 3.
class DetailForm : public FormsFixture {
protected:
  // Registers the layout under a class name of its own and names it as the program's detail form.
  // Because of that, the last test's grid shows its Detail button and opens this layout.
  DetailForm() {
    RegisterDeclaredForm<TFrmEcrPrgMntCtrlDtl>(QStringLiteral("TTestDetailFm"), TestLayout);
    program->detailForm = QStringLiteral("TTestDetailFm");
  }
  // Makes the window over the shared data source and activates it, so its activation has run
  // before a test reads a control.
  TFrmEcrPrgMntCtrlDtl* Detail() {
    auto* detail = Make<TFrmEcrPrgMntCtrlDtl>(QStringLiteral("TTestDetailFm"));
    Activate(detail);
    return detail;
  }
  template <class W>
  W* Control(QWidget* form, const char* name) {
    return form->findChild<W*>(QLatin1String(name));
  }
  // Selecting all first makes the typed text replace the value rather than append to it. An empty
  // text is typed as Delete over the selection, which empties the edit.
  void Type(QWidget* form, const char* edit, const QString& text) {
    auto* line = Control<QLineEdit>(form, edit);
    line->setFocus();
    line->selectAll();
    if (text.isEmpty()) QTest::keyClick(line, Qt::Key_Delete);
    else QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Tab); // leaving the control stores it
  }
  // The current row's key, which the navigation tests use to see where Next and Prev left the
  // table.
  qint64 Number() { return source->Table().FieldByName(QStringLiteral("Number")).AsInteger(); }
};

TEST_F(DetailForm, ControlsShowTheCurrentRowWithTheFieldsLimits) {
  TFrmEcrPrgMntCtrlDtl* detail = Detail();
  EXPECT_EQ(Control<QLineEdit>(detail, "edtDescriptor")->text(), QStringLiteral("Zebra"));
  EXPECT_EQ(Control<QLineEdit>(detail, "edtDescriptor")->maxLength(), 12);
  EXPECT_EQ(Control<QLineEdit>(detail, "edtNumber")->maxLength(), 3);
  // Price is held in hundredths (row 1's 100 in the grid tests) and shown here as 1.
  EXPECT_EQ(Control<QLineEdit>(detail, "edtPrice")->text(), QStringLiteral("1"));
  EXPECT_TRUE(Control<QCheckBox>(detail, "chkActive")->isChecked());
  EXPECT_TRUE(detail->btnExport->isHidden());
  EXPECT_TRUE(detail->btnImport->isHidden());
  // Moving the data source directly, with no click, is enough for every bound control to follow
  // the new row.
  source->Next();
  EXPECT_EQ(Control<QLineEdit>(detail, "edtDescriptor")->text(), QStringLiteral("apple"));
  EXPECT_FALSE(Control<QCheckBox>(detail, "chkActive")->isChecked());
}

TEST_F(DetailForm, AnEmptiedNumberIsNoValueNotZero) {
  TFrmEcrPrgMntCtrlDtl* detail = Detail();
  // Deleting the whole text stores a null, not 0, while a typed 0 is stored as a value.
  Type(detail, "edtPrice", QString());
  EXPECT_TRUE(source->Table().FieldByName(QStringLiteral("Price")).IsNull());
  Type(detail, "edtPrice", QStringLiteral("0"));
  EXPECT_FALSE(source->Table().FieldByName(QStringLiteral("Price")).IsNull());
}

TEST_F(DetailForm, AValueOutOfRangeIsCorrectedWhenTheControlIsLeft) {
  TFrmEcrPrgMntCtrlDtl* detail = Detail();
  Type(detail, "edtPrice", QStringLiteral("250"));
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Max Value is 100")});
  // The typed 250 is over the rule's 100, so the field takes the cap: 100 in hundredths is 10000,
  // and the edit shows it back as 100.
  EXPECT_EQ(source->Table().FieldByName(QStringLiteral("Price")).AsMoney(), 10000);
  EXPECT_EQ(Control<QLineEdit>(detail, "edtPrice")->text(), QStringLiteral("100"));
}

TEST_F(DetailForm, NextAndPrevAreRefusedWhileARuleFailsAndMoveOnceTheRecordIsAccepted) {
  TFrmEcrPrgMntCtrlDtl* detail = Detail();
  // A value set behind the control's back is still checked when the record is accepted.
  source->Table().FieldByName(QStringLiteral("Price")).SetAsMoney(50000);
  // 50000 is 500, over the cap, so accepting the record fails. Next then stays on row 1 with the
  // row still in Edit, after one message.
  QTest::mouseClick(detail->NextButton, Qt::LeftButton);
  EXPECT_EQ(Number(), 1);
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Max Value is 100")});
  EXPECT_EQ(source->Table().State(), TDataSetState::Edit);
  QTest::mouseClick(detail->PrevButton, Qt::LeftButton); // corrected now, at the first row: stays
  EXPECT_EQ(Number(), 1);
  // With the value already corrected, Next posts row 1 and puts row 2 in Edit, and no row is added
  // (still three).
  QTest::mouseClick(detail->NextButton, Qt::LeftButton);
  EXPECT_EQ(Number(), 2);
  EXPECT_EQ(source->Table().State(), TDataSetState::Edit);
  EXPECT_EQ(Descriptors().size(), 3);
  source->Table().First();
  EXPECT_EQ(source->Table().FieldByName(QStringLiteral("Price")).AsMoney(), 10000); // posted corrected
}

TEST_F(DetailForm, APressThatLeavesTheButtonBeforeTheReleaseDoesNotMove) {
  TFrmEcrPrgMntCtrlDtl* detail = Detail();
  TPrgNavButton* next = detail->NextButton;
  // A release outside the button's rect after a press inside it is no click, so the row stays at
  // 1.
  QTest::mousePress(next, Qt::LeftButton, {}, next->rect().center());
  QTest::mouseRelease(next, Qt::LeftButton, {}, next->rect().bottomRight() + QPoint(20, 20));
  EXPECT_EQ(Number(), 1);
  QTest::mousePress(next, Qt::LeftButton, {}, next->rect().center());
  QTest::mouseRelease(next, Qt::LeftButton, {}, next->rect().center());
  EXPECT_EQ(Number(), 2);
}

TEST_F(DetailForm, CtrlNAndCtrlPMoveAsTheButtonsDo) {
  TFrmEcrPrgMntCtrlDtl* detail = Detail();
  QTest::keyClick(detail, Qt::Key_N, Qt::ControlModifier);
  QTest::keyClick(detail, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Number(), 3);
  // Ctrl+N at the last row (3) is refused the same way Next is, and Ctrl+P then steps back to 2.
  QTest::keyClick(detail, Qt::Key_N, Qt::ControlModifier); // at the last row: stays
  EXPECT_EQ(Number(), 3);
  QTest::keyClick(detail, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(Number(), 2);
}

TEST_F(DetailForm, CtrlEDoesNothingWhereExportIsHidden) {
  TFrmEcrPrgMntCtrlDtl* detail = Detail();
  QTest::keyClick(detail, Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(DetailForm, CancelRestoresTheRow) {
  TFrmEcrPrgMntCtrlDtl* detail = Detail();
  // Tab stores the typed text in the row's field before Cancel. Cancel then brings back both the
  // stored descriptor and the control's text, and hides the window.
  Type(detail, "edtDescriptor", QStringLiteral("Typed"));
  EXPECT_EQ(source->Table().FieldByName(QStringLiteral("Descriptor")).AsString(), QStringLiteral("Typed"));
  detail->btnCancel->click();
  EXPECT_EQ(Descriptors().first(), QStringLiteral("Zebra"));
  EXPECT_EQ(Control<QLineEdit>(detail, "edtDescriptor")->text(), QStringLiteral("Zebra"));
  EXPECT_FALSE(detail->isVisible());
}

TEST_F(DetailForm, TheGridMakesOneDetailWindowOnItsCurrentRowAndShowsItAgain) {
  auto* grid = Make<TFrmEcrPrgMntGrd>(QStringLiteral("TFrmEcrPrgMntGrd"));
  Activate(grid);
  EXPECT_FALSE(grid->btnDetail->isHidden());
  // Row 2 in Number order is Abacus, so the detail window must open on it and not on the first
  // row.
  grid->DBGrid1->setCurrentIndex(grid->Model()->index(2, 1));
  grid->btnDetail->click();
  TFrmEcrPrgMnt* detail = grid->DetailForm();
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(detail->isVisible());
  EXPECT_EQ(detail->findChild<QLineEdit*>(QStringLiteral("edtDescriptor"))->text(), QStringLiteral("Abacus"));
  detail->close();
  EXPECT_FALSE(detail->isVisible());
  grid->DBGrid1->setCurrentIndex(grid->Model()->index(1, 1));
  // Ctrl+D reuses the window made by the first press, now positioned on row 1, apple.
  QTest::keyClick(grid, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(grid->DetailForm(), detail);
  EXPECT_TRUE(detail->isVisible());
  EXPECT_EQ(detail->findChild<QLineEdit*>(QStringLiteral("edtDescriptor"))->text(), QStringLiteral("apple"));
  // A change in the detail window shows in the grid's row before it is posted.
  auto* edit = detail->findChild<QLineEdit*>(QStringLiteral("edtDescriptor"));
  QSignalSpy repainted(grid->Model(), &QAbstractItemModel::dataChanged);
  edit->setText(QStringLiteral("Pear"));
  // Marking the edit modified and emitting editingFinished stands in for typing and leaving. The
  // spy shows the grid model announces the change, and the cell reads "Pear" while the row is not
  // yet posted.
  edit->setModified(true); // as typed
  Q_EMIT edit->editingFinished();
  EXPECT_FALSE(repainted.isEmpty());
  EXPECT_EQ(grid->Model()->data(grid->Model()->index(1, 1)).toString(), QStringLiteral("Pear"));
}
} // namespace
