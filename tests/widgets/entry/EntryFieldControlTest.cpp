// What an entry field has of the library's control base: the attached label, the notices after
// a focus change, the wheel, taking another field's settings; and the controller it is given.
#include "EntryFieldFixture.h"
#include "PictureFieldDouble.h"

#include "widgets/TWdgAttachedLabel.h"
#include "widgets/core/WdgCommandCodes.h"
#include "widgets/core/WdgControlErrors.h"
#include "widgets/entry/TWdgEfColors.h"

#include <QWheelEvent>
#include <memory>

namespace entryfieldtest {
namespace {
using EntryFieldControl = EntryFieldTest;

// The label sits with its bottom one pixel above the field's top and its left edge on the field's.
// SetOffsets(4, -2) moves it 4 right and 2 up. Once the label is hidden, asking for it throws.
TEST_F(EntryFieldControl, AFieldKeepsItsCaptionLabelAboveIt) {
  dialog.from->LabelInfo().SetVisible(true);
  TWdgAttachedLabel* label = dialog.from->AttachedLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->objectName(), QStringLiteral("WdgNFromRegLabel1"));  // the first free name
  EXPECT_EQ(label->geometry().bottom() + 1, dialog.from->y());  // its bottom on the field's top
  EXPECT_EQ(label->x(), dialog.from->x());
  dialog.from->LabelInfo().SetOffsets(4, -2);
  EXPECT_EQ(label->x(), dialog.from->x() + 4);
  EXPECT_EQ(label->geometry().bottom() + 1, dialog.from->y() - 2);
  dialog.from->LabelInfo().SetVisible(false);
  EXPECT_THROW(dialog.from->AttachedLabel(), ELabelNotAttached);
}

// Each handler records where the focus is when it runs. setFocus alone runs nothing until events
// are processed. Then enter sees the field itself, and exit after Tab sees the next field already
// focused.
TEST_F(EntryFieldControl, AfterEnterAndAfterExitRunOnceTheFocusHasMoved) {
  std::vector<std::pair<QString, QWidget*>> notices;
  dialog.from->AfterEnter = [&notices](QObject*) { notices.emplace_back(QStringLiteral("enter"), QApplication::focusWidget()); };
  dialog.from->AfterExit = [&notices](QObject*) { notices.emplace_back(QStringLiteral("exit"), QApplication::focusWidget()); };
  dialog.from->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(notices.empty());  // not while the focus is moving
  Settle();
  Tab(dialog.from);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0], std::make_pair(QStringLiteral("enter"), static_cast<QWidget*>(dialog.from)));
  EXPECT_EQ(notices[1], std::make_pair(QStringLiteral("exit"), static_cast<QWidget*>(dialog.to)));
}

TEST_F(EntryFieldControl, TheWheelIsReportedWithItsKeysAndDelta) {
  std::vector<int> deltas;
  TWdgShiftState shift;
  // The handler gets the sender, the modifier keys as a TWdgShiftState and the vertical angle
  // delta. Ctrl maps to ssCtrl, and one notch down is -120.
  dialog.from->OnMouseWheel = [&](QObject* sender, TWdgShiftState keys, qint16 delta, qint16, qint16) {
    EXPECT_EQ(sender, dialog.from);
    shift = keys;
    deltas.push_back(delta);
  };
  const QPointF at(5, 5);
  QWheelEvent wheel(at, dialog.from->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(dialog.from, &wheel);
  EXPECT_EQ(deltas, std::vector<int>{-120});
  EXPECT_EQ(shift, TWdgShiftState(ssCtrl));
}

// Every setting changed on the source must show up on the copy, the colour sets included; nftWord
// reads back as data type code 133.
TEST_F(EntryFieldControl, AssignTakesAnotherNumericFieldsSettings) {
  TWdgNumericField& source = *dialog.to;
  source.SetDataType(nftWord);
  source.SetPictureMask(QStringLiteral("9999"));
  source.SetRange(10, 4000);
  source.SetOptions(TWdgEntryFieldOptions(efoSoftValidation) | efoArrowIncDec);
  source.SetPadChar(u'_');
  source.SetTextMargin(6);
  source.SetZeroDisplay(zdHide);
  source.SetBorderStyle(TWdgBorderStyle::None);
  source.SetAutoSize(false);
  source.EFColors().Error().SetBackColor(Qt::yellow);
  source.EFColors().Highlight().SetBackColor(Qt::green);

  TWdgNumericField copy(&dialog);
  copy.Assign(source);
  EXPECT_EQ(copy.DataType(), nftWord);
  EXPECT_EQ(copy.DataTypeCode(), 133);
  EXPECT_EQ(copy.PictureMask(), QStringLiteral("9999"));
  EXPECT_EQ(copy.RangeLo(), 10);
  EXPECT_EQ(copy.RangeHi(), 4000);
  EXPECT_EQ(copy.Options(), source.Options());
  EXPECT_EQ(copy.PadChar(), u'_');
  EXPECT_EQ(copy.TextMargin(), 6);
  EXPECT_EQ(copy.ZeroDisplay(), zdHide);
  EXPECT_EQ(copy.BorderStyle(), TWdgBorderStyle::None);
  EXPECT_FALSE(copy.AutoSize());
  EXPECT_EQ(copy.EFColors().Error().BackColor(), QColor(Qt::yellow));
  EXPECT_EQ(copy.EFColors().Highlight().BackColor(), QColor(Qt::green));

  PictureField other(&dialog);
  // Assigning from a picture field throws EAssignError naming both classes, and the numeric field
  // keeps the settings it had.
  try {
    copy.Assign(other);
    FAIL() << "a picture field's settings taken by a numeric field";
  } catch (const EAssignError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TWdgPictureBase to a TWdgNumericField"));
  }
  EXPECT_EQ(copy.DataType(), nftWord);
}

// A field given its own controller has its errors recorded there and not on the dialog's. "300" is
// outside the field's range, so tabbing away shows the range message.
TEST_F(EntryFieldControl, AFieldWorksWithTheControllerItIsGiven) {
  TWdgController own(&dialog);
  dialog.from->SetController(&own);
  EXPECT_EQ(dialog.from->UsedController(), &own);
  TabInto(dialog.from);
  QTest::keyClicks(dialog.from, QStringLiteral("300"));
  Tab(dialog.from);
  EXPECT_EQ(BoxTexts(), std::vector<QString>{QStringLiteral("Value is not within required range")});
  EXPECT_EQ(own.ErrorText(), QStringLiteral("Value is not within required range"));
  EXPECT_EQ(dialog.controller->ErrorText(), QString());
}

// Up and Down step only a field that has the focus; one never shown, in the dialog or in no
// window at all, neither steps nor fails on the controller it has not been given.
TEST_F(EntryFieldControl, UpAndDownOnAFieldWithoutTheFocusChangeNothingInAWindowOrWithoutOne) {
  // The same checks run with the dialog as parent and with no parent. The field is never shown and
  // has no controller.
  for (QWidget* parent : {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(nullptr)}) {
    auto field = std::make_unique<TWdgNumericField>(parent);
    field->SetDataType(nftByte);
    field->SetOptions(field->Options() | efoArrowIncDec);
    field->SetIntValue(7);
    ASSERT_FALSE(field->HasController());
    for (quint16 code : {quint16(ccUp), quint16(ccDown)}) {
      // The text staying "7" shows no step was taken, and a throw here would fail the test.
      field->DoCommand(code);
      EXPECT_EQ(field->text(), QStringLiteral("7")) << code << (parent ? " in the dialog" : " without a window");
    }
  }
}

// Deleting the controller leaves the field without one, yet the Up and Down keys still step its
// value from 7 to 8, then down twice to 6.
TEST_F(EntryFieldControl, UpAndDownStepAFieldWhoseControllerHasGone) {
  dialog.from->SetOptions(dialog.from->Options() | efoArrowIncDec);
  dialog.from->SetIntValue(7);
  TabInto(dialog.from);
  delete dialog.controller;
  dialog.controller = nullptr;
  ASSERT_FALSE(dialog.from->HasController());
  QTest::keyClick(dialog.from, Qt::Key_Up);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("8"));
  QTest::keyClick(dialog.from, Qt::Key_Down);
  QTest::keyClick(dialog.from, Qt::Key_Down);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("6"));
}
} // namespace
} // namespace entryfieldtest
