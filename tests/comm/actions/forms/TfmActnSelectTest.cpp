// The action chooser window.
#include "ActnDoubles.h"

#include "comm/actions/ActnForms.h"
#include "comm/actions/tActn.h"
#include "comm/actions/tActnChoice.h"
#include "comm/actions/tActnPrgSnd.h"
#include "comm/actions/tActnRpt.h"
#include "comm/actions/forms/ActionsForms.h"
#include "comm/actions/forms/TfmActnSelect.h"
#include "model/forms/TfmEcrPrgSlct.h"
#include "model/EcrForms.h"
#include "model/tEcrSelection.h"
#include "platform/sys/FormRegistry.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Each test registers the actions forms and unregisters the chooser at the end. Both option
// windows answer FormOk throughout, and each test sets the program and report selectors' answers
// through Selectors.
class ActnSelectForm : public testing::Test {
protected:
  ActnSelectForm() { RegisterActionsForms(); }
  ~ActnSelectForm() override { FormRegistry::Unregister<ActnSelectRequest>(); }

  // The selectors pick the name, or cancel when it is empty; the options are accepted.
  void Selectors(const QString& pick) {
    // The answer returns 0 for an empty pick, so the target choice counts as cancelled. Otherwise
    // it makes the selection hold just that one name and returns FormOk.
    auto answer = [pick](tEcrSelection& selection) {
      if (pick.isEmpty()) return 0;
      selection.Chosen = QStringList{pick};
      return EcrForms::FormOk;
    };
    // Assigning new ScopedForm objects replaces any that an earlier call installed; each lambda
    // holds its own copy of answer.
    prgs_ = std::make_unique<ScopedForm<PrgSelectRequest>>([=](PrgSelectRequest& r) { return answer(r.selection); });
    rpts_ = std::make_unique<ScopedForm<RptSelectRequest>>([=](RptSelectRequest& r) { return answer(r.selection); });
  }

  std::unique_ptr<tEcr> driver = ActnDoubles::NewDriver();
  ScopedForm<PrgOptsRequest> prgOpts{[](PrgOptsRequest&) { return EcrForms::FormOk; }, ActnDoubles::kOptsForm};
  ScopedForm<RptOptsRequest> rptOpts{[](RptOptsRequest&) { return EcrForms::FormOk; }, ActnDoubles::kOptsForm};

private:
  std::unique_ptr<ScopedForm<PrgSelectRequest>> prgs_;
  std::unique_ptr<ScopedForm<RptSelectRequest>> rpts_;
};

// A double-click on the entry as the window system gives it (a click, then the second
// press as a double-click), the mouse pointer moved there as a user's is.
void DoubleClick(QListWidget* list, QListWidgetItem* entry) {
  // The pointer is moved to the entry's centre in screen coordinates, so a window that places
  // itself by the pointer sees it where the click lands.
  const QPoint at = list->visualItemRect(entry).center();
  QCursor::setPos(list->viewport()->mapToGlobal(at));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

// Double-clicks the entry of the chooser once it shows, the mouse pointer moved there as a
// user's is; an empty text presses Cancel instead.
void DoubleClickWhenShown(const QString& entry) {
  // Posting lets SelectActn enter the chooser's modal loop first, and the step re-posts itself
  // until a TfmActnSelect is the active modal widget.
  QTimer::singleShot(0, [entry] {
    auto* form = qobject_cast<TfmActnSelect*>(QApplication::activeModalWidget());
    if (!form) return DoubleClickWhenShown(entry);
    if (entry.isEmpty())
      return QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    auto* list = form->findChild<QListWidget*>(QStringLiteral("lbActn"));
    const QList<QListWidgetItem*> items = list->findItems(entry, Qt::MatchExactly);
    // An ASSERT here leaves only the lambda, and it requires exactly one entry with that text.
    ASSERT_EQ(items.size(), 1);
    DoubleClick(list, items.first());
  });
}
} // namespace

TEST_F(ActnSelectForm, ListsTheThreeKindsByTitleInOrder) {
  tActnChoice choice(QString(), *driver);
  TfmActnSelect form(choice);
  EXPECT_EQ(form.windowTitle(), "Select Action");
  auto* list = form.findChild<QListWidget*>(QStringLiteral("lbActn"));
  ASSERT_NE(list, nullptr);
  QStringList titles;
  for (int i = 0; i < list->count(); ++i) titles << list->item(i)->text();
  // The three kinds must appear in exactly this order, which later tests rely on when they pick
  // rows by number.
  EXPECT_EQ(titles, (QStringList{"PROGRAM SEND", "PROGRAM RECEIVE", "REPORT POLL"}));
  // The picture is saved only when TB_SCREENSHOT is set, to the path it holds.
  if (qEnvironmentVariableIsSet("TB_SCREENSHOT")) form.grab().save(qEnvironmentVariable("TB_SCREENSHOT"));
}

// The report selector answers Financial, so the action is a report poll whose title joins the kind
// and the target.
TEST_F(ActnSelectForm, ADoubleClickWithATargetChosenGivesThatAction) {
  Selectors(QStringLiteral("Financial"));
  std::unique_ptr<tActn> action;
  DoubleClickWhenShown(QStringLiteral("REPORT POLL"));
  tActn::SelectActn(nullptr, action, *driver);
  ASSERT_TRUE(action);
  EXPECT_EQ(action->ClassName(), "tActnRpt");
  EXPECT_EQ(action->DispTitle(), "REPORT POLL - Financial");
}

// Cancelling the program selector must leave no action and no modal window open, so the chooser
// closes as well.
TEST_F(ActnSelectForm, CancellingTheTargetChoiceClosesTheChooserWithNoAction) {
  Selectors(QString());
  std::unique_ptr<tActn> action;
  DoubleClickWhenShown(QStringLiteral("PROGRAM SEND"));
  tActn::SelectActn(nullptr, action, *driver);
  EXPECT_FALSE(action);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ActnSelectForm, CancelGivesNoAction) {
  Selectors(QStringLiteral("Alpha"));
  std::unique_ptr<tActn> action;
  DoubleClickWhenShown(QString());
  tActn::SelectActn(nullptr, action, *driver);
  EXPECT_FALSE(action);
}

// Enter takes the entry moved to; it never cancels the chooser.
TEST_F(ActnSelectForm, EnterChoosesTheEntryMovedToAndOkIsTheDefault) {
  // OK must be the default button and Cancel must not be auto-default, so Return on the list
  // reaches OK. Row 2 is REPORT POLL in the listed order.
  Selectors(QStringLiteral("Financial"));
  std::unique_ptr<tActn> action;
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TfmActnSelect*>(QApplication::activeModalWidget());
    ASSERT_TRUE(form);
    auto* ok = form->findChild<QPushButton*>(QStringLiteral("btnOK"));
    EXPECT_TRUE(ok && ok->isDefault());
    EXPECT_FALSE(form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->autoDefault());
    auto* list = form->findChild<QListWidget*>(QStringLiteral("lbActn"));
    list->setFocus();
    list->setCurrentRow(2); // REPORT POLL
    QTest::keyClick(list, Qt::Key_Return);
  });
  tActn::SelectActn(nullptr, action, *driver);
  ASSERT_TRUE(action);
  EXPECT_EQ(action->DispTitle(), "REPORT POLL - Financial");
}

// With no current entry, OK leaves the window open and its result at 0.
TEST_F(ActnSelectForm, OkWithoutAnEntryMovedToDoesNothing) {
  tActnChoice choice(QString(), *driver);
  TfmActnSelect form(choice);
  form.show();
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.result(), 0);
}

// One click on an entry selects it and nothing more: the target's window does not open
// until OK takes the selected entry; that window, the Program Selector, opens away from
// the pointer left on OK, so a second click there lands on no program.
TEST_F(ActnSelectForm, OneClickOnlySelectsAndTheNextWindowOpensAwayFromThePointer) {
  // The selector is a real TfmEcrPrgSlct. It checks that it did not open under the pointer, then
  // double-clicks its first program, which the final title shows as Alpha.
  int selectorsShown = 0;
  ScopedForm<PrgSelectRequest> selector([&](PrgSelectRequest& r) {
    ++selectorsShown;
    TfmEcrPrgSlct window(r.selection);
    QTimer::singleShot(0, &window, [&] {
      EXPECT_FALSE(window.frameGeometry().contains(QCursor::pos())) << "the selector opened under the pointer";
      auto* list = window.findChild<QListWidget*>(QStringLiteral("lbPrgSlct"));
      DoubleClick(list, list->item(0));
    });
    return window.exec() == QDialog::Accepted ? EcrForms::FormOk : 0;
  });
  std::unique_ptr<tActn> action;
  // A single click on row 1, PROGRAM RECEIVE, must not open the selector. The pointer is then put
  // on OK before the click, so the selector's position is tested against where the pointer really
  // is.
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TfmActnSelect*>(QApplication::activeModalWidget());
    ASSERT_TRUE(form);
    auto* list = form->findChild<QListWidget*>(QStringLiteral("lbActn"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(selectorsShown, 0);
    auto* ok = form->findChild<QPushButton*>(QStringLiteral("btnOK"));
    QCursor::setPos(ok->mapToGlobal(ok->rect().center()));
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  tActn::SelectActn(nullptr, action, *driver);
  EXPECT_EQ(selectorsShown, 1);
  ASSERT_TRUE(action);
  EXPECT_EQ(action->DispTitle(), "PROGRAM RECEIVE - Alpha");
}

TEST_F(ActnSelectForm, TheChooserOpensAwayFromThePointer) {
  // The pointer is placed at the centre of the primary screen's available area, and the chooser
  // shown afterwards must not cover that point.
  const QPoint pointer = QGuiApplication::primaryScreen()->availableGeometry().center();
  QCursor::setPos(pointer);
  tActnChoice choice(QString(), *driver);
  TfmActnSelect form(choice);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_FALSE(form.frameGeometry().contains(pointer));
}
