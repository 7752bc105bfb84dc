// The windows of the export and the consolidation: the ranges dialog accepts only whole
// numbers and forward ranges; the browser's Export asks for the file and exports the
// current poll with one message, and a cancelled file choice writes nothing.
#include "FileDialogProbe.h"
#include "OnNextModal.h"
#include "PickerTyping.h"
#include "PollFixture.h"
#include "PressAccelerator.h"
#include "ReportFormFixture.h"
#include "ShownDateTimes.h"
#include "WholeNumberTyping.h"

#include "crs3000/tEcrRptCrs3000SpcItmStk.h"
#include "help/HelpGuide.h"
#include "reports/PollConsolidation.h"
#include "reports/forms/PollExportFile.h"
#include "reports/forms/TfrmAllPolls.h"
#include "reports/forms/TfrmConsolidate.h"
#include "reports/forms/TfrmStatus.h"
#include "model/EcrForms.h"
#include "platform/sys/FormRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QDir>
#include <QGroupBox>
#include <QKeySequence>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <functional>
#include <memory>

namespace {
void Type(QWidget& form, const char* name, const char* text) {
  form.findChild<QLineEdit*>(QLatin1String(name))->setText(QLatin1String(text));
}

// Stores and machines 1 to the last (9, or 99 to take the stored polls in).
void TypeStoresAndMachines(QWidget& form, const char* last = "9") {
  Type(form, "edtFirstStore", "1");
  Type(form, "edtLastStore", last);
  Type(form, "edtFirstMachine", "1");
  Type(form, "edtLastMachine", last);
}

// While it lives, every modal window that opens is closed at once and counted.
class ModalCloser {
public:
  ModalCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ++closed;
        dialog->reject();
      }
    });
    timer_.start(5);
  }
  int closed = 0;

private:
  QTimer timer_;
};

// Shows the browser with its first row selected, as a click selects it.
void SelectFirstRow(TfrmAllPolls& browser) {
  browser.show();
  auto* grid = browser.findChild<QTableView*>(QStringLiteral("DBGrid1"));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
}

// Selects the browser's first row and consolidates its report over stores and machines 1
// to 99.
void ConsolidateFirstRow(TfrmAllPolls& browser) {
  SelectFirstRow(browser);
  ASSERT_FALSE(browser.SelectedPollIds().isEmpty());
  OnNextModal([](QWidget* ranges) {
    TypeStoresAndMachines(*ranges, "99");
    ranges->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
  });
  browser.btnConsClick();
}

const QString kNoneSelected = QStringLiteral("No Reports selected.\r\rYou must click on a report\rbefore consolidating.");

class ConsolidateForms : public PollFixture {};

// A stored poll in the browser, under en_US, its previews counted.
class ConsolidateFromBrowser : public ConsolidateForms {
protected:
  const qint32 stored = StorePoll(PollHeader(), {100, 250});
  int previews = 0;
  ScopedForm<RptPresentRequest> preview{[this](RptPresentRequest&) { return ++previews, EcrForms::FormOk; },
                                        QStringLiteral("TQrPollTest")};
  TfrmAllPolls browser;
  const ScopedProgramRegion region{QLocale(QLocale::English, QLocale::UnitedStates)};
};
class ConsolidateStockForms : public ReportFormFixture {};
} // namespace

// A refusal keeps its words and names what is wrong, and the first field named takes the
// focus.
TEST_F(ConsolidateForms, TheRangesDialogAcceptsOnlyWholeNumbersInForwardRanges) {
  struct Case {
    const char* firstStore;
    const char* lastStore;
    const char* firstMachine;
    const char* lastMachine;
    int daysBack; // the end date this many days before the start date
    const char* refusal; // empty: accepted
    const char* focus;
  } cases[] = {
      {"1", "9", "2", "2", 0, "", ""},
      {"9", "1", "2", "2", 0, "Options Not OK\nLast Store is below First Store", "edtLastStore"},
      {"1", "9", "3", "2", 0, "Options Not OK\nLast Machine is below First Machine", "edtLastMachine"},
      {"1", "9", "2", "2", 1, "Options Not OK\nEnd Date is before Start Date", "StopDate"},
      {"1", "x", "2", "2", 0, "Options Not OK\nLast Store is not a whole number", "edtLastStore"},
      {"", "9", "2", "", 0, "Options Not OK\nFirst Store is not a whole number\nLast Machine is not a whole number",
       "edtFirstStore"},
      {"9", "1", "3", "2", 0, "Options Not OK\nLast Store is below First Store\nLast Machine is below First Machine",
       "edtLastStore"},
  };
  for (const Case& c : cases) {
    prompter.shown.clear();
    TfrmConsolidate form;
    form.show();
    QApplication::setActiveWindow(&form);
    Type(form, "edtFirstStore", c.firstStore);
    Type(form, "edtLastStore", c.lastStore);
    Type(form, "edtFirstMachine", c.firstMachine);
    Type(form, "edtLastMachine", c.lastMachine);
    auto* stop = form.findChild<QDateEdit*>(QStringLiteral("StopDate"));
    stop->setDate(stop->date().addDays(-c.daysBack));
    form.findChild<QComboBox*>(QStringLiteral("cbxType"))->setCurrentText(QStringLiteral("X"));
    form.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    const bool accepted = *c.refusal == '\0';
    EXPECT_EQ(form.result() == QDialog::Accepted, accepted) << c.refusal;
    EXPECT_EQ(prompter.Texts(), accepted ? QStringList() : QStringList{QLatin1String(c.refusal)});
    if (!accepted) {
      ASSERT_NE(form.focusWidget(), nullptr) << c.refusal;
      EXPECT_EQ(form.focusWidget()->objectName(), QLatin1String(c.focus)) << c.refusal;
    }
    if (accepted) {
      EXPECT_EQ(form.Ranges().lastStore, 9);
      EXPECT_EQ(form.Ranges().pollType, QStringLiteral("X"));
      EXPECT_EQ(form.Ranges().startDate, QDate(2026, 3, 4));  // today, by the test's clock
    }
  }
}

// Each store and machine number typed, pasted into and selected by generated keystrokes,
// under a comma and under a point: a separator never joins the digits typed after it ("1.2"
// is store 1, never 12), and OK takes the number the box shows, or refuses it with the
// reason. A failing run names its seed and its keystrokes.
TEST_F(ConsolidateForms, EachStoreAndMachineBoxTakesTheWholeNumberItShows) {
  const struct {
    const char* edit;
    const char* other; // the other end of its range, set wide open
    const char* otherValue;
    qint64 ConsolidationRanges::*taken;
  } boxes[] = {{"edtFirstStore", "edtLastStore", "999999", &ConsolidationRanges::firstStore},
               {"edtLastStore", "edtFirstStore", "0", &ConsolidationRanges::lastStore},
               {"edtFirstMachine", "edtLastMachine", "999999", &ConsolidationRanges::firstMachine},
               {"edtLastMachine", "edtFirstMachine", "0", &ConsolidationRanges::lastMachine}};
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.edit);
    std::unique_ptr<TfrmConsolidate> form;
    QLineEdit* edit = nullptr;
    WholeNumberTyping::Box box;
    box.digits = 3;
    box.enter = [&](const QString& value) {
      form = std::make_unique<TfrmConsolidate>();
      TypeStoresAndMachines(*form);
      Type(*form, b.other, b.otherValue);
      edit = form->findChild<QLineEdit*>(QLatin1String(b.edit));
      edit->setText(value);
      form->show();
      form->activateWindow();
      (void)QTest::qWaitForWindowActive(form.get());
      WholeNumberTyping::TabInto(*edit);
      prompter.shown.clear();
    };
    WholeNumberTyping::LineEditParts(box, [&] { return edit; });
    box.leave = [&]() -> QString {
      const QString shown = edit->text();
      form->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
      if (form->result() != QDialog::Accepted)
        return !prompter.shown.isEmpty() ? QString() : QStringLiteral("OK refused \"%1\" without a word").arg(shown);
      bool whole = false;
      if (form->Ranges().*b.taken != shown.toLongLong(&whole) || !whole)
        return QStringLiteral("it showed \"%1\" when it was left and took %2").arg(shown).arg(form->Ranges().*b.taken);
      return {};
    };
    const auto region = [](const QLocale& locale) { return std::make_shared<ScopedProgramRegion>(locale); };
    constexpr unsigned kRangesSeed = 70105;
    EXPECT_EQ(WholeNumberTyping::WalkInLocales(box, kRangesSeed, region), "");
  }
}

// Under the user's locale, as the program's start loads it, the dates show and take the user's
// short date.
TEST_F(ConsolidateForms, TheDatesShowAndTakeTheUsersShortDate) {
  const struct {
    QLocale locale;
    const char* today; // 4 March 2026, by the test's clock
    const char* typed; // 1 March 2026
  } cases[] = {{QLocale(QLocale::German, QLocale::Germany), "04.03.2026", "01.03.2026"},
               {QLocale(QLocale::English, QLocale::UnitedStates), "3/4/2026", "3/1/2026"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    const ScopedProgramRegion region(c.locale);
    TfrmConsolidate form;
    auto* begin = form.findChild<QDateEdit*>(QStringLiteral("BeginDate"));
    EXPECT_EQ(begin->text().toStdString(), c.today);
    EXPECT_EQ(form.findChild<QDateEdit*>(QStringLiteral("StopDate"))->text().toStdString(), c.today);
    ASSERT_TRUE(TypeIntoPicker(*begin, QString::fromLatin1(c.typed)));
    TypeStoresAndMachines(form);
    form.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_EQ(form.result(), QDialog::Accepted) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form.Ranges().startDate, QDate(2026, 3, 1));
  }
}

// A date that is no date, ended by Return, is refused and the dialog stays open with the
// date from before; the Return after a date that is one accepts the dialog with it.
TEST_F(ConsolidateForms, ReturnOnADateThatIsNoDateLeavesTheDialogOpen) {
  const struct {
    QLocale locale;
    const char* wrong;
    const char* refusal;
    const char* typed; // 1 March 2026
  } cases[] = {{QLocale(QLocale::German, QLocale::Germany), "30.02.2026", "'30.02.2026' is not a valid date", "01.03.2026"},
               {QLocale(QLocale::English, QLocale::UnitedStates), "2/30/2026", "'2/30/2026' is not a valid date", "3/1/2026"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    const ScopedProgramRegion region(c.locale);
    prompter.shown.clear();
    TfrmConsolidate form;
    TypeStoresAndMachines(form);
    auto* begin = form.findChild<QDateEdit*>(QStringLiteral("BeginDate"));
    ASSERT_TRUE(TypeIntoPicker(*begin, QString::fromLatin1(c.wrong), PickerStart::SelectAll));
    QTest::keyClick(begin, Qt::Key_Return);
    EXPECT_EQ(prompter.Texts(), QStringList{QLatin1String(c.refusal)});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected); // not accepted
    EXPECT_EQ(begin->date(), QDate(2026, 3, 4)); // today, by the test's clock

    ASSERT_TRUE(TypeIntoPicker(*begin, QString::fromLatin1(c.typed), PickerStart::SelectAll));
    QTest::keyClick(begin, Qt::Key_Return);
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Ranges().startDate, QDate(2026, 3, 1));
  }
}

// A date that is no date, ended by a click on OK with the mouse, is refused as on Return:
// the dialog stays open with the date from before, and nothing is consolidated; OK clicked
// again then takes the dialog with that date.
TEST_F(ConsolidateForms, OkClickedOnADateThatIsNoDateLeavesTheDialogOpen) {
  const struct {
    const char* picker;
    QLocale locale;
    const char* wrong;
    const char* refusal;
  } cases[] = {{"BeginDate", QLocale(QLocale::German, QLocale::Germany), "30.02.2026", "'30.02.2026' is not a valid date"},
               {"StopDate", QLocale(QLocale::English, QLocale::UnitedStates), "2/30/2026", "'2/30/2026' is not a valid date"},
               {"BeginDate", QLocale(QLocale::English, QLocale::UnitedStates), "13/1/2026", "'13/1/2026' is not a valid date"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.picker) + " " + c.wrong);
    const ScopedProgramRegion region(c.locale);
    prompter.shown.clear();
    TfrmConsolidate form;
    TypeStoresAndMachines(form);
    auto* picker = form.findChild<QDateEdit*>(QLatin1String(c.picker));
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("btnOK"));
    ASSERT_TRUE(TypeIntoPicker(*picker, QString::fromLatin1(c.wrong), PickerStart::SelectAll));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(prompter.Texts(), QStringList{QLatin1String(c.refusal)});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected); // not accepted
    EXPECT_EQ(picker->date(), QDate(2026, 3, 4)); // today, by the test's clock

    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Ranges().startDate, QDate(2026, 3, 4));
    EXPECT_EQ(form.Ranges().endDate, QDate(2026, 3, 4));
  }
}

// From the browser: OK clicked on a refused date keeps the ranges dialog open, and Cancel
// then consolidates nothing.
TEST_F(ConsolidateFromBrowser, ARefusedDateAndOkClickedConsolidateNothing) {
  SelectFirstRow(browser);
  ASSERT_FALSE(browser.SelectedPollIds().isEmpty());
  bool openAfterOk = false;
  OnNextModal([&](QWidget* ranges) {
    TypeStoresAndMachines(*ranges, "99");
    auto* begin = ranges->findChild<QDateEdit*>(QStringLiteral("BeginDate"));
    if (!TypeIntoPicker(*begin, QStringLiteral("2/30/2026"), PickerStart::SelectAll)) return;
    QTest::mouseClick(ranges->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    openAfterOk = ranges->isVisible();
    if (openAfterOk) ranges->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
  });
  browser.btnConsClick();
  EXPECT_TRUE(openAfterOk);
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("'2/30/2026' is not a valid date")});
  EXPECT_EQ(previews, 0);
}

// From the browser, OK pressed by its accelerator Alt+O (the ranges dialog's OK has none of
// its own; the test gives it the one a desktop that marks every button adds): on a refused
// date the ranges dialog stays open with the date from before and nothing is consolidated;
// on a date that is one the dialog takes it.
TEST_F(ConsolidateFromBrowser, AltOOnARefusedDateConsolidatesNothing) {
  const struct {
    const char* typed;
    const char* said;
    QDate date; // the start date the dialog holds after Alt+O
    int previews;
  } cases[] = {{"2/30/2026", "'2/30/2026' is not a valid date", QDate(2026, 3, 4), 0},
               {"3/1/2026", "", QDate(2026, 3, 1), 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SelectFirstRow(browser);
    ASSERT_FALSE(browser.SelectedPollIds().isEmpty());
    prompter.shown.clear();
    previews = 0;
    bool openAfterAltO = false;
    QDate start;
    OnNextModal([&](QWidget* ranges) {
      auto* dialog = qobject_cast<TfrmConsolidate*>(ranges);
      TypeStoresAndMachines(*dialog, "99");
      auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOK"));
      ok->setText(QStringLiteral("&OK"));
      auto* begin = dialog->findChild<QDateEdit*>(QStringLiteral("BeginDate"));
      if (!TypeIntoPicker(*begin, QString::fromLatin1(c.typed), PickerStart::SelectAll) || !PressAccelerator(*ok))
        return dialog->reject();
      openAfterAltO = dialog->isVisible();
      start = openAfterAltO ? begin->date() : dialog->Ranges().startDate;
      if (openAfterAltO) dialog->reject();
    });
    browser.btnConsClick();
    EXPECT_EQ(openAfterAltO, *c.said != '\0'); // a refusal keeps the dialog open
    EXPECT_EQ(start, c.date);
    EXPECT_EQ(prompter.Texts(), *c.said ? QStringList{QLatin1String(c.said)} : QStringList());
    EXPECT_EQ(previews, c.previews);
  }
}

// From the browser: a refused date goes with the ranges dialog at the first click on
// Cancel, or at the first close from its title bar, without a word, as on Escape; nothing
// is consolidated.
TEST_F(ConsolidateFromBrowser, ARefusedDateGoesWithTheDialogAtTheFirstCancelOrClose) {
  const struct {
    const char* name;
    std::function<void(QWidget&)> close;
  } ways[] = {{"Cancel clicked",
               [](QWidget& ranges) {
                 QTest::mouseClick(ranges.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
               }},
              {"closed from the title bar", [](QWidget& ranges) { ranges.windowHandle()->close(); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    SelectFirstRow(browser);
    ASSERT_FALSE(browser.SelectedPollIds().isEmpty());
    prompter.shown.clear();
    bool closedAtOnce = false;
    OnNextModal([&](QWidget* ranges) {
      TypeStoresAndMachines(*ranges);
      auto* begin = ranges->findChild<QDateEdit*>(QStringLiteral("BeginDate"));
      auto* dialog = qobject_cast<QDialog*>(ranges);
      if (!TypeIntoPicker(*begin, QStringLiteral("2/30/2026"), PickerStart::SelectAll)) return dialog->reject();
      way.close(*ranges);
      closedAtOnce = !ranges->isVisible();
      if (!closedAtOnce) dialog->reject();
    });
    browser.btnConsClick();
    EXPECT_TRUE(closedAtOnce);
    EXPECT_EQ(prompter.Texts(), QStringList());
    EXPECT_EQ(previews, 0);
  }
}

// The dialog's Cancel is captioned "Cancel", with no key of its own, and the guide says so:
// Escape is its key. Alt+A, the program windows' key for Cancel, is none here: pressed on a
// date being refused it ends the typing as any other key does, with the refusal, and the
// dialog stays. Escape then closes it at once, and so it does on a date being refused.
TEST_F(ConsolidateForms, CancelsKeyIsEscapeAsTheGuideSays) {
  const ScopedProgramRegion region(QLocale(QLocale::English, QLocale::UnitedStates));
  const HelpPage* page = HelpGuide::Shipped().Page(QStringLiteral("consolidation.html"));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->text.simplified().contains(QStringLiteral("Cancel (whose key is Escape: it has no other)")));
  EXPECT_FALSE(page->text.contains(QStringLiteral("Alt+A")));
  for (const bool altAFirst : {true, false}) {
    SCOPED_TRACE(altAFirst ? "Alt+A, then Escape" : "Escape");
    prompter.shown.clear();
    TfrmConsolidate form;
    auto* cancel = form.findChild<QPushButton*>(QStringLiteral("btnCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(QKeySequence::mnemonic(cancel->text()).isEmpty());
    auto* begin = form.findChild<QDateEdit*>(QStringLiteral("BeginDate"));
    ASSERT_TRUE(TypeIntoPicker(*begin, QStringLiteral("2/30/2026"), PickerStart::SelectAll));
    if (altAFirst) {
      QTest::keyClick(begin, Qt::Key_A, Qt::AltModifier);
      EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("'2/30/2026' is not a valid date")});
      EXPECT_TRUE(form.isVisible());
      prompter.shown.clear();
      ASSERT_TRUE(TypeIntoPicker(*begin, QStringLiteral("2/30/2026"), PickerStart::SelectAll));
    }
    QTest::keyClick(begin, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(prompter.Texts(), QStringList());
  }
}

TEST(ConsolidationRangesDialog, TheRangesStandInTheirCaptionedGroups) {
  TfrmConsolidate form;
  const std::pair<const char*, QStringList> groups[] = {
      {"Date Range", {"BeginDate", "StopDate"}},
      {"Store Range", {"edtFirstStore", "edtLastStore"}},
      {"Machine Range", {"edtFirstMachine", "edtLastMachine"}},
      {"Poll Info", {"cbxType", "cbxArea"}},
  };
  QStringList titles;
  for (const QGroupBox* group : form.findChildren<QGroupBox*>()) titles << group->title();
  EXPECT_EQ(titles, (QStringList{"Date Range", "Store Range", "Machine Range", "Poll Info"}));
  for (const auto& [title, controls] : groups) {
    const QGroupBox* group = nullptr;
    for (const QGroupBox* box : form.findChildren<QGroupBox*>())
      if (box->title() == QLatin1String(title)) group = box;
    ASSERT_NE(group, nullptr) << title;
    for (const QString& control : controls) EXPECT_NE(group->findChild<QWidget*>(control), nullptr) << title << ": " << control.toStdString();
  }
}

// The refusal comes first and reads the row the grid stands on; then nothing is consolidated
// until the user has selected a row, and no ranges are asked.
TEST_F(ConsolidateForms, WithoutASelectedRowNothingIsConsolidatedAfterTheRefusalOfTheCurrentRow) {
  TfrmAllPolls empty;
  ModalCloser closer;
  empty.btnConsClick();
  EXPECT_EQ(prompter.Texts(), QStringList{kNoneSelected});

  PollHeader financial;
  financial.reportClass = QStringLiteral("tEcrRptCrs3000FinancialTest");
  financial.reportName = QStringLiteral("Financial");
  StorePoll(financial, {100});
  StorePoll(PollHeader(), {250});
  struct Case {
    const char* name;
    bool lastIsFinancial;
    QString message;
  };
  const Case cases[] = {{"the grid stands on the last row, unclicked", false, kNoneSelected},
                        {"a refused report on the row the grid stands on", true, PollConsolidation::RefusalText()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.lastIsFinancial) StorePoll(financial, {5});
    prompter.shown.clear();
    TfrmAllPolls browser;
    browser.btnConsClick();
    EXPECT_EQ(prompter.Texts(), QStringList{c.message});
  }
  EXPECT_EQ(closer.closed, 0) << "no ranges were asked";
}

TEST_F(ConsolidateForms, TheBrowsersExportWritesTheCurrentPollToTheChosenFile) {
  const qint32 poll = StorePoll(PollHeader(), {100, 250});
  const QString file = QDir(dir.path()).filePath(QStringLiteral("chosen.txt"));
  QString answer;
  PollExportFile::SetChooser([&answer](QWidget*) { return answer; });
  const auto restore = qScopeGuard([] { PollExportFile::SetChooser({}); });
  TfrmAllPolls browser;

  browser.btnExportClick();  // cancelled
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(prompter.shown.isEmpty());

  answer = file;
  browser.btnExportClick();
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray id = QByteArray::number(poll);
  EXPECT_EQ(written.readAll(), id + ",1,1\r\n" + id + ",2,2.5\r\n");
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Data exported to ") + file});
}

// The export's file dialog opens in the user's home, then where the last file was chosen.
TEST_F(ConsolidateForms, TheExportFileDialogOpensInTheHomeFolderThenWhereTheLastFileWasChosen) {
  FileDialogProbe probe;
  const QString chosen = QDir(probe.Elsewhere()).filePath(QStringLiteral("polls.txt"));
  probe.AnswerNext(chosen);
  EXPECT_EQ(PollExportFile::Ask(nullptr), chosen);
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Home().toStdString());
  probe.AnswerNext({});
  EXPECT_EQ(PollExportFile::Ask(nullptr), QString());
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Elsewhere().toStdString());
}

// The export's file dialog offers the export file, the spreadsheet's CSV file and all files,
// under the names the schedule editor's export file dialog gives them too.
TEST_F(ConsolidateForms, TheExportFileDialogOffersTheExportAndCsvFiles) {
  FileDialogProbe probe;
  probe.AnswerNext({});
  EXPECT_EQ(PollExportFile::Ask(nullptr), QString());
  EXPECT_EQ(probe.Offered(), (QStringList{"Ulvane Export File (*.txt)", "Excel CSV File (*.csv)", "All Files (*)"}));
}

// A name typed without an extension is saved with the chosen kind's: ".csv" for the CSV
// file, ".txt" for the export file and for all files.
TEST_F(ConsolidateForms, TheExportFileTakesTheChosenKindsExtension) {
  const struct {
    const char* kind;
    const char* saved;
  } cases[] = {{"Ulvane Export File (*.txt)", "polls.txt"},
               {"Excel CSV File (*.csv)", "polls.csv"},
               {"All Files (*)", "polls.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    FileDialogProbe probe;
    const QDir folder(probe.Elsewhere());
    probe.AnswerNext(folder.filePath(QStringLiteral("polls")), {QLatin1String(c.kind)});
    EXPECT_EQ(PollExportFile::Ask(nullptr).toStdString(), folder.filePath(QLatin1String(c.saved)).toStdString());
  }
}

// An export is added to the end of a file that is there, so choosing that file asks nothing
// about replacing it.
TEST_F(ConsolidateForms, TheExportFileDialogDoesNotOfferToReplaceAFileThatIsThere) {
  FileDialogProbe probe;
  const QString there = QDir(probe.Elsewhere()).filePath(QStringLiteral("polls.txt"));
  QFile file(there);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  probe.AnswerNext(there);
  EXPECT_EQ(PollExportFile::Ask(nullptr), there);
  EXPECT_EQ(probe.Questions(), QStringList());
}

// The bar is hidden until the rows are written, then moves a step at a time and starts again
// from the left after its end.
TEST(ConsolidationStatusWindow, TheBarShowsWhenAskedAndStartsAgainAfterItsEnd) {
  TfrmStatus form;
  form.show();
  auto* bar = form.findChild<QProgressBar*>(QStringLiteral("brProgress"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(form.windowTitle(), "Consolidation Status");
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 100);
  form.StepProgress();
  form.ShowProgress();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->value(), 1);
  for (int i = 1; i < 100; ++i) form.StepProgress();
  EXPECT_EQ(bar->value(), 100);
  form.StepProgress();
  EXPECT_EQ(bar->value(), 0);
  form.ShowStep(QStringLiteral("Closing Tables..."));
  EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(), "Closing Tables...");
}

// Consolidating from the browser: while the consolidated poll is previewed the status window
// says so and its bar, shown, has moved with the work done.
TEST_F(ConsolidateForms, WhileTheConsolidatedPollIsPreviewedTheStatusShowsItsBarMoved) {
  StorePoll(PollHeader(), {100, 250});
  StorePoll(PollHeader(), {5});
  QString text;
  bool shown = false;
  int value = -1;
  ScopedForm<RptPresentRequest> preview(
      [&](RptPresentRequest&) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
          auto* status = qobject_cast<TfrmStatus*>(window);
          if (!status || !status->isVisible()) continue;
          text = status->findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
          if (auto* bar = status->findChild<QProgressBar*>(QStringLiteral("brProgress"))) {
            shown = bar->isVisible();
            value = bar->value();
          }
        }
        return EcrForms::FormOk;
      },
      QStringLiteral("TQrPollTest"));
  TfrmAllPolls browser;
  ConsolidateFirstRow(browser);
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(text.toStdString(), "Displaying Report...");
  EXPECT_TRUE(shown);
  EXPECT_GT(value, 0);
}

// Two stores whose special item 1 stands for other PLUs: the browser tells the user so, in
// the consolidation's words, and shows no preview.
TEST_F(ConsolidateStockForms, PollsThatDifferInAPluNumberShowWhereAndNoPreview) {
  auto& stock = AddReport<tEcrRptCrs3000SpcItmStk>();
  const auto item = [](int memory, int plu) {
    return QVariantMap{{"Memory Number", memory}, {"PLU Number", plu}, {"Descriptor", "ITEM"}, {"Stock", 1}};
  };
  Store(stock, {item(1, 120), item(2, 130)});
  Store(stock, {item(1, 121), item(2, 130)});
  int previews = 0;
  ScopedForm<RptPresentRequest> preview([&](RptPresentRequest&) { return ++previews, EcrForms::FormOk; },
                                        QStringLiteral("TQrEcrRptCrs3000SplItmStk"));
  TfrmAllPolls browser;
  ConsolidateFirstRow(browser);
  EXPECT_EQ(prompter.Texts().join(u'|').toStdString(),
            "These polls cannot be consolidated: they differ in a number that a consolidation shows as it stands, "
            "not summed.\n\"PLU Number\" differs for Memory Number 1.");
  EXPECT_EQ(previews, 0);
}
