// The model chooser and the program and report selectors, as the driver opens them
// through the form registry.
#include "ModalDriver.h"
#include "SelectionDoubles.h"

#include "model/forms/ModelForms.h"
#include "model/forms/TfmEcrGet.h"
#include "model/forms/TfmEcrPrgSlct.h"
#include "model/forms/TfmEcrRptSlct.h"
#include "model/tEcrModelChoice.h"
#include "model/tEcrSelection.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ModalDriver;

namespace {
// Each test registers the model forms, so the driver's Select calls open the real windows. On
// teardown the fixture checks that every ROM candidate made during the test was destroyed.
class SelectionFormsTest : public ::testing::Test {
protected:
  SelectionFormsTest() { RegisterModelForms(); }
  // Runs after the test body, when any unique_ptr holding a chosen ROM has already freed it. A
  // nonzero count means a candidate outlived its chooser.
  ~SelectionFormsTest() override { EXPECT_EQ(tSelRom::live, 0) << "a candidate was not freed"; }
};

// Looks for the list by object name anywhere under the window and gives null if none is found.
// Callers use the result without checking it.
QListWidget* ListOf(QWidget* w, const char* name) { return w->findChild<QListWidget*>(QString::fromLatin1(name)); }
// A button that is not found is skipped. The window then simply stays open, and the test's own
// checks on the result report it.
void Press(QWidget* w, const char* name) {
  if (auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name))) QTest::mouseClick(b, Qt::LeftButton);
}
} // namespace

// The ROMs are added in the model's order Zeta, Alpha, Mid. The window shows them sorted, and the
// current item is Zeta 1.0, the last one added.
TEST_F(SelectionFormsTest, TheChooserListsItsEntriesSortedWithTheLastSelected) {
  tEcr* result = nullptr;
  tEcrModelChoice choice(QStringLiteral("ROM Version"), result);
  // A blank tSelModel is built only to read its sub-model list.
  for (const TClass* cls : tSelModel(TBlank{}).GetSubModels()) {
    std::unique_ptr<tEcr> candidate = tEcr::New(*cls);
    // The name is read before the move, because candidate is empty afterwards.
    const QString text = candidate->RomName();
    choice.Add(std::move(candidate), text);
  }
  TfmEcrGet form(choice, choice.Caption());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The caption is the level's word after "Select".
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Select ROM Version"));
  QListWidget* list = ListOf(&form, "lbMfgGet");
  EXPECT_EQ(Entries(list), (QStringList{"Alpha 2.0", "Mid 3.0", "Zeta 1.0"}));
  EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Zeta 1.0"));
  // Three entries need less than the window's height: the list shrinks to them and one more.
  EXPECT_EQ(list->height(), 4 * list->sizeHintForRow(0));
}

// Each level is chosen by a double-click; the next level's window opens away from the
// pointer, so that the double-click's clicks never land on it.
TEST_F(SelectionFormsTest, AChoiceThroughEveryLevelGivesTheLeafAndFreesTheOthers) {
  tEcr* result = nullptr;
  QStringList captions;
  QStringList underPointer;
  // Every level's caption is recorded. A caption is recorded a second time when that window's
  // frame covers the pointer, which DoubleClickEntry leaves on the previous level's entry.
  auto look = [&](QWidget* level) {
    captions << level->windowTitle();
    if (level->frameGeometry().contains(QCursor::pos())) underPointer << level->windowTitle();
  };
  // Each handler queues the next level's handler before its double-click opens that level. That
  // window's modal loop then runs the timer once it is the active modal window, so the three steps
  // nest inside one another.
  WhenShown([&](QWidget* maker) {
    look(maker);
    WhenShown([&](QWidget* model) {
      look(model);
      WhenShown([&](QWidget* rom) {
        look(rom);
        DoubleClickEntry(ListOf(rom, "lbMfgGet"), QStringLiteral("Mid 3.0"));
      });
      DoubleClickEntry(ListOf(model, "lbMfgGet"), QStringLiteral("Test Model"));
    });
    DoubleClickEntry(ListOf(maker, "lbMfgGet"), QStringLiteral("Test Maker"));
  });
  // With level 0 the root opens the maker chooser. SelectModel returns only after all three nested
  // windows have closed, and the handlers above run inside it.
  std::unique_ptr<tEcr> top = tEcr::New(tSelRoot::StaticClass());
  top->SelectModel(result, 0);
  // Owning the leaf here frees it before the fixture's destructor, which brings the live count
  // back to zero.
  std::unique_ptr<tEcr> chosen(result);
  EXPECT_EQ(captions, (QStringList{"Select Manufacturer", "Select Model", "Select ROM Version"}));
  EXPECT_EQ(underPointer, QStringList{}) << "a window opened under the pointer";
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->ClassName(), "tSelRomMid");
  // Of the three ROM candidates built for the last level, only the chosen one is still alive.
  EXPECT_EQ(tSelRom::live, 1); // the other two candidates are gone
}

// One click selects an entry and nothing more: the window stays and has chosen nothing
// until OK takes the selected entry.
TEST_F(SelectionFormsTest, OneClickOnlySelectsAndOkTakesTheSelectedEntry) {
  {
    tEcr* result = nullptr;
    // A tSelModel at level 2 opens the ROM chooser directly, with no upper levels.
    std::unique_ptr<tEcr> top = tEcr::New(tSelModel::StaticClass());
    WhenShown([&](QWidget* rom) {
      // These checks run inside the modal loop before OK is pressed, so they show that one click
      // neither closes the window nor sets result.
      ClickEntry(ListOf(rom, "lbMfgGet"), QStringLiteral("Alpha 2.0"));
      EXPECT_TRUE(rom->isVisible());
      EXPECT_EQ(result, nullptr);
      Press(rom, "btnOK");
    });
    top->SelectModel(result, 2);
    std::unique_ptr<tEcr> chosen(result);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->ClassName(), "tSelRomAlpha");
  }
  std::unique_ptr<tEcr> driver = NewSelDriver();
  // The same check runs for the program and report selectors, whose OK buttons are named Accept
  // and btnOK respectively.
  auto clickThenOk = [](const char* list, const char* ok, const char* entry) {
    WhenShown([=](QWidget* w) {
      ClickEntry(ListOf(w, list), QString::fromLatin1(entry));
      EXPECT_TRUE(w->isVisible()) << list;
      Press(w, ok);
    });
  };
  clickThenOk("lbPrgSlct", "Accept", "Sales");
  std::unique_ptr<tEcrPrg> program = driver->SelectAPrg(tEcr::ModeSend);
  ASSERT_TRUE(program);
  EXPECT_EQ(program->GetPrgName(), QStringLiteral("Sales"));
  clickThenOk("lbRptSlct", "btnOK", "PLU");
  std::unique_ptr<tEcrRpt> report = driver->SelectARpt();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->GetRptName(), QStringLiteral("PLU"));
}

// The selectors open away from the mouse pointer, wherever it is.
TEST_F(SelectionFormsTest, TheSelectorsOpenAwayFromThePointer) {
  std::unique_ptr<tEcr> driver = NewSelDriver();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The pointer is placed at the centre and 40 pixels in from two opposite corners, so the window
  // has to open on a different side each time.
  for (const QPoint pointer : {screen.center(), screen.topLeft() + QPoint(40, 40), screen.bottomRight() - QPoint(40, 40)}) {
    QCursor::setPos(pointer);
    tEcrSelection programs(*driver, tEcr::ModeSend, false, {QStringLiteral("Sales"), QStringLiteral("Taxes")});
    TfmEcrPrgSlct programForm(programs);
    tEcrSelection reports(*driver, 0, false, {QStringLiteral("PLU")});
    TfmEcrRptSlct reportForm(reports);
    // For each pointer position both forms are shown in turn and then rejected, so neither stays
    // open into the next pass.
    for (QDialog* form : std::initializer_list<QDialog*>{&programForm, &reportForm}) {
      form->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
      EXPECT_FALSE(form->frameGeometry().contains(pointer)) << form->windowTitle().toStdString() << " at " << pointer.x();
      // The frame must miss the pointer and still lie wholly within the screen's available area.
      EXPECT_TRUE(screen.contains(form->frameGeometry())) << form->windowTitle().toStdString() << " at " << pointer.x();
      form->reject();
    }
  }
}

// The model chooser closes as accepted through the double-click, but the ROM chooser below it is
// rejected. SelectModel must still leave result null.
TEST_F(SelectionFormsTest, CancellingALowerLevelGivesNothingThoughTheUpperClosedWithOk) {
  tEcr* result = nullptr;
  int upperResult = -1;
  WhenShown([&](QWidget* model) {
    auto* form = static_cast<QDialog*>(model);
    // Records the model window's own result code, to show that it closed as Accepted.
    QObject::connect(form, &QDialog::finished, [&](int r) { upperResult = r; });
    // Queued before the double-click, so it rejects the ROM chooser once that window becomes the
    // modal one.
    WhenShown([&](QWidget* rom) { static_cast<QDialog*>(rom)->reject(); });
    DoubleClickEntry(ListOf(model, "lbMfgGet"), QStringLiteral("Test Model"));
  });
  std::unique_ptr<tEcr> top = tEcr::New(tSelMaker::StaticClass());
  top->SelectModel(result, 1);
  EXPECT_EQ(upperResult, QDialog::Accepted);
  EXPECT_EQ(result, nullptr);
}

TEST_F(SelectionFormsTest, TheSelectorForOneProgramHandsOutACopyOfTheDoubleClickedOne) {
  std::unique_ptr<tEcr> driver = NewSelDriver();
  QStringList entries;
  QString caption;
  bool acceptShown = false;
  WhenShown([&](QWidget* w) {
    caption = w->windowTitle();
    entries = Entries(ListOf(w, "lbPrgSlct"));
    acceptShown = w->findChild<QPushButton*>(QStringLiteral("Accept"))->isVisible();
    DoubleClickEntry(ListOf(w, "lbPrgSlct"), QStringLiteral("Taxes"));
  });
  // Maintenance mode lists only programs whose capability set holds EcrPrgMaint, so Clerks is left
  // out and the list is Sales, Taxes.
  std::unique_ptr<tEcrPrg> chosen = driver->SelectAPrg(tEcr::ModeMaint);
  EXPECT_EQ(caption, QStringLiteral("Program Selector"));
  EXPECT_EQ(entries, (QStringList{"Sales", "Taxes"}));
  EXPECT_TRUE(acceptShown);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->GetPrgName(), QStringLiteral("Taxes"));
  // Prg(3) is the driver's own Taxes. The returned pointer differs from it, and the count staying
  // at 3 shows nothing was taken from the driver.
  EXPECT_NE(chosen.get(), driver->Prg(3)); // a copy, not the driver's own
  EXPECT_EQ(driver->PrgCount(), 3);
}

TEST_F(SelectionFormsTest, SeveralProgramsAcceptedComeInListOrderEachWithItsOwnCopy) {
  std::unique_ptr<tEcr> driver = NewSelDriver();
  QString caption;
  WhenShown([&](QWidget* w) {
    caption = w->windowTitle();
    QListWidget* list = ListOf(w, "lbPrgSlct");
    EXPECT_EQ(Entries(list), (QStringList{"Clerks", "Sales", "Taxes"}));
    // Taxes is selected before Clerks, so the result's order, Clerks then Taxes, comes from the
    // list and not from the order of selection.
    list->item(2)->setSelected(true);
    list->item(0)->setSelected(true);
    ClickEntry(list, QStringLiteral("Nothing")); // a click elsewhere does not close it
    EXPECT_TRUE(w->isVisible());
    Press(w, "Accept");
  });
  // In send mode all three programs qualify, and the window shows them sorted by name.
  std::optional<std::vector<tEcr::ChosenPrg>> chosen = driver->SelectPrgs(tEcr::ModeSend);
  EXPECT_EQ(caption, QStringLiteral("Programs To Send"));
  ASSERT_TRUE(chosen);
  ASSERT_EQ(chosen->size(), 2u);
  EXPECT_EQ((*chosen)[0].Name, QStringLiteral("Clerks"));
  EXPECT_EQ((*chosen)[1].Name, QStringLiteral("Taxes"));
  EXPECT_EQ((*chosen)[1].Prg->GetPrgName(), QStringLiteral("Taxes"));
  EXPECT_NE((*chosen)[1].Prg.get(), driver->Prg(3));
}

// Three cancels in a row. The several-program selector gives an empty optional even with an entry
// selected, while the single-program and report selectors give null.
TEST_F(SelectionFormsTest, CancellingASelectorGivesNothing) {
  std::unique_ptr<tEcr> driver = NewSelDriver();
  WhenShown([](QWidget* w) {
    ListOf(w, "lbPrgSlct")->item(0)->setSelected(true);
    Press(w, "btnCancel");
  });
  EXPECT_FALSE(driver->SelectPrgs(tEcr::ModeSave).has_value());
  WhenShown([](QWidget* w) { Press(w, "btnCancel"); });
  EXPECT_EQ(driver->SelectAPrg(tEcr::ModeSend), nullptr);
  WhenShown([](QWidget* w) { Press(w, "btnCancel"); });
  EXPECT_EQ(driver->SelectARpt(), nullptr);
}

TEST_F(SelectionFormsTest, AcceptWithAnEmptyListLeavesTheSelectorOpen) {
  std::unique_ptr<tEcr> driver = NewSelDriver();
  // The form is shown without a modal loop, so the test can look at it straight after Accept. With
  // no names to list, Accept chooses nothing and leaves the result code at 0, and Cancel then
  // closes the window with Chosen still empty.
  tEcrSelection selection(*driver, tEcr::ModeSend, true, {});
  TfmEcrPrgSlct form(selection);
  form.show();
  Press(&form, "Accept");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.result(), 0);
  form.Cancel();
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(selection.Chosen.isEmpty());
}

TEST_F(SelectionFormsTest, TheReportSelectorHandsOutACopyOfTheDoubleClickedReport) {
  std::unique_ptr<tEcr> driver = NewSelDriver();
  QString caption, label;
  WhenShown([&](QWidget* w) {
    caption = w->windowTitle();
    label = w->findChild<QLabel*>(QStringLiteral("lblRptSlct"))->text();
    EXPECT_EQ(Entries(ListOf(w, "lbRptSlct")), (QStringList{"Financial", "PLU"}));
    DoubleClickEntry(ListOf(w, "lbRptSlct"), QStringLiteral("PLU"));
  });
  std::unique_ptr<tEcrRpt> chosen = driver->SelectARpt();
  EXPECT_EQ(caption, QStringLiteral("Report Selection"));
  EXPECT_EQ(label, QStringLiteral("Select a report  or cancel"));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->GetRptName(), QStringLiteral("PLU"));
  // Rpt(2) is the driver's own PLU report, and the returned copy is a different object.
  EXPECT_NE(chosen.get(), driver->Rpt(2));
}

// Enter chooses the entry the user has moved to, in both selectors of one entry: it never
// presses Cancel. OK (Accept) is their default button.
TEST_F(SelectionFormsTest, EnterChoosesTheCurrentEntry) {
  std::unique_ptr<tEcr> driver = NewSelDriver();
  // Enter on the list has to reach the default button. If the window is still visible afterwards,
  // the handler rejects it, so the Select call returns null and the assertion fails rather than
  // the loop waiting forever.
  auto enterOn = [](const char* list, const char* entry) {
    WhenShown([list, entry](QWidget* w) {
      QListWidget* entries = ListOf(w, list);
      entries->setFocus();
      // value(0) gives null when no entry matches, which clears the current item.
      entries->setCurrentItem(entries->findItems(QString::fromLatin1(entry), Qt::MatchExactly).value(0));
      QTest::keyClick(entries, Qt::Key_Return);
      if (w->isVisible()) static_cast<QDialog*>(w)->reject(); // Enter did nothing
    });
  };
  enterOn("lbRptSlct", "PLU");
  std::unique_ptr<tEcrRpt> report = driver->SelectARpt();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->GetRptName(), QStringLiteral("PLU"));
  enterOn("lbPrgSlct", "Taxes");
  std::unique_ptr<tEcrPrg> program = driver->SelectAPrg(tEcr::ModeMaint);
  ASSERT_TRUE(program);
  EXPECT_EQ(program->GetPrgName(), QStringLiteral("Taxes"));
}

TEST_F(SelectionFormsTest, TheReportSelectorsOkChoosesTheCurrentReportAndNothingWithoutOne) {
  std::unique_ptr<tEcr> driver = NewSelDriver();
  tEcrSelection selection(*driver, tEcr::ModeSend, false, {QStringLiteral("Financial"), QStringLiteral("PLU")});
  // The report form is driven without a modal loop. With no current item, OK leaves it open; with
  // row 0 current, OK accepts, and Chosen holds only Financial, the first entry.
  TfmEcrRptSlct form(selection);
  form.show();
  auto* ok = form.findChild<QPushButton*>(QStringLiteral("btnOK"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  EXPECT_TRUE(ok->isDefault());
  EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("btnCancel"))->isDefault());
  ListOf(&form, "lbRptSlct")->setCurrentItem(nullptr);
  Press(&form, "btnOK");
  EXPECT_TRUE(form.isVisible());
  ListOf(&form, "lbRptSlct")->setCurrentRow(0);
  Press(&form, "btnOK");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(selection.Chosen, QStringList{QStringLiteral("Financial")});
}
