// The inventory export's windows, offscreen: the first run that asks for a file name, the
// name's dialog, the list of polls with OK and "Update All", and the wait window.
#include "ColumnTitled.h"
#include "FileDialogProbe.h"
#include "OnNextModal.h"
#include "ShownDateTimes.h"
#include "SynthFormFixture.h"

#include "crs3000/tEcrRptCrs3000PLU.h"
#include "model/EcrForms.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TDateTime.h"
#include "reports/InvtFileName.h"
#include "reports/InvtUpdtForms.h"
#include "reports/forms/ReportsForms.h"
#include "reports/forms/TfrmChangeFile.h"
#include "reports/forms/TfrmInvtUpdt.h"
#include "reports/forms/TfrmOpenTable.h"
#include "reports/forms/TfrmSelectPoll.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {
// Looks up a push button by object name and clicks it with the left mouse button. ASSERT_NE only
// leaves this helper, so a missing button fails the test under that name but does not stop the
// test body.
void Click(QWidget* form, const char* button) {
  auto* found = form->findChild<QPushButton*>(QString::fromLatin1(button));
  ASSERT_NE(found, nullptr) << button;
  QTest::mouseClick(found, Qt::LeftButton);
}

// Every test here shares this fixture; its constructor registers the reports' forms so
// FormRegistry can reach the export's dialogs.
class InvtUpdtForms : public SynthFormFixture {
protected:
  InvtUpdtForms() { RegisterReportsForms(); }

  // The file name the export keeps on record; the first test expects "NO FILE ON RECORD" before
  // any name is saved.
  static QString FileOnRecord() { return InvtFileName::Read(); }
  // Writes the name to the "V6InvtUpdate" settings under "File Name", the place the tests then
  // read back through FileOnRecord; tests call it before opening a window that needs a file.
  static void SetFileOnRecord(const QString& name) {
    OpenSettingsFile(QStringLiteral("V6InvtUpdate"))->WriteString(QStringLiteral("File Name"), name);
  }
  // A PLU poll polled a second after the one before.
  qint32 StorePlu(qint64 count) {
    // Stores one PLU record with the given count and keeps the poll id that Store returns.
    const qint32 poll = Store(plu, {QVariantMap{{"Memory Number", 1}, {"Count", count}, {"Total", 1.0}}});
    // Poll Date counts in days, so adding poll / 86400 moves each poll forward by its id in
    // seconds: poll 3 gains 3 / 86400 days, three seconds, so later ids get later dates.
    TQuery(QString::fromLatin1(EngineConfig::kDataAlias))
        .Exec(QStringLiteral("UPDATE \"AllPolls\" SET \"Poll Date\" = \"Poll Date\" + ? WHERE \"Poll Id\" = ?"),
              {poll / 86400.0, poll});
    return poll;
  }
  // Walks the header in visual order, maps each position to its logical section and skips hidden
  // sections, so the titles come out as they appear on screen.
  static QStringList VisibleTitles(QTableView& grid) {
    QStringList titles;
    QHeaderView* header = grid.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
      const int logical = header->logicalIndex(visual);
      if (!header->isSectionHidden(logical)) titles << grid.model()->headerData(logical, Qt::Horizontal).toString();
    }
    return titles;
  }

  // The inventory file the tests record and export to, inside the fixture's dir.
  QString file = dir.filePath(QStringLiteral("INVT.DTA"));
  // The PLU report whose polls the list shows; StorePlu and Decode both store through it.
  tEcrRptCrs3000PLU& plu = AddReport<tEcrRptCrs3000PLU>();
};
} // namespace

TEST_F(InvtUpdtForms, AFirstRunAsksForTheFileAndClosesWhenTheUserCancels) {
  ASSERT_EQ(FileOnRecord(), "NO FILE ON RECORD");
  // Queued before the window is built, because building TfrmInvtUpdt with no file on record shows
  // the name dialog modally; this timer step runs inside that dialog's loop and cancels it.
  OnNextModal([](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "Change File Name");
    EXPECT_TRUE(modal->findChild<QLineEdit*>(QStringLiteral("edtOutFile"))->text().isEmpty());
    Click(modal, "btnCancel");
  });
  // Cancelling closes the export window at once and leaves nothing on record.
  auto* cancelled = new TfrmInvtUpdt;
  EXPECT_TRUE(cancelled->ClosedAtOnce());
  delete cancelled;
  EXPECT_EQ(FileOnRecord(), "NO FILE ON RECORD");

  // This time a name is typed and accepted, so it is recorded and shown in a disabled edit.
  OnNextModal([this](QWidget* modal) {
    QTest::keyClicks(modal->findChild<QLineEdit*>(QStringLiteral("edtOutFile")), file);
    Click(modal, "btnOK");
  });
  TfrmInvtUpdt named;
  EXPECT_FALSE(named.ClosedAtOnce());
  EXPECT_EQ(FileOnRecord(), file);
  auto* shown = named.findChild<QLineEdit*>(QStringLiteral("edtOutFile"));
  EXPECT_EQ(shown->text(), file);
  EXPECT_FALSE(shown->isEnabled());
  named.close();
}

// With an empty name, OK only prompts; the dialog stays open and its result stays Rejected.
TEST_F(InvtUpdtForms, TheNameDialogNeedsANameAndBrowsesForADtaFile) {
  TfrmChangeFile form;
  form.show();
  Click(&form, "btnOK");
  EXPECT_EQ(prompter.Texts(), QStringList{"Please enter a File Name"});
  EXPECT_TRUE(form.isVisible()) << "stays open";
  EXPECT_EQ(form.result(), QDialog::Rejected);

  auto* dialog = form.findChild<QFileDialog*>(QStringLiteral("dlgOutFile"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->nameFilters().first(), "V5 Inventory Files (*.DTA)");
  EXPECT_EQ(dialog->defaultSuffix(), "DTA");
  // Clicking btnBrowse runs the file dialog modally and blocks, so this timer checks every 5 ms
  // until the dialog is visible, then types the path into its name edit and presses Return to
  // accept it.
  auto* timer = new QTimer(&form);
  QObject::connect(timer, &QTimer::timeout, [this, timer, dialog] {
    // Keeps waiting while the dialog is not shown yet; the timer is stopped only once it acts.
    if (!dialog->isVisible()) return;
    timer->stop();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(file);
    QTest::keyClick(name, Qt::Key_Return);
  });
  timer->start(5);
  Click(&form, "btnBrowse");
  EXPECT_EQ(form.FileName(), file);
  Click(&form, "btnOK");
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Browse opens in the user's home, then where the last file was chosen.
TEST_F(InvtUpdtForms, BrowseOpensInTheHomeFolderThenWhereTheLastFileWasChosen) {
  // The first browse must open in the probe's home folder. The second form's browse gets an empty
  // answer, and only the folder it opens in is checked: the folder of the file chosen before.
  FileDialogProbe probe;
  TfrmChangeFile form;
  const QString chosen = QDir(probe.Elsewhere()).filePath(QStringLiteral("INVT.DTA"));
  probe.AnswerNext(chosen);
  Click(&form, "btnBrowse");
  EXPECT_EQ(form.FileName(), chosen);
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Home().toStdString());
  TfrmChangeFile again;
  probe.AnswerNext({});
  Click(&again, "btnBrowse");
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Elsewhere().toStdString());
}

// The polls are added to an inventory file that is there, so choosing it asks nothing about
// replacing it.
TEST_F(InvtUpdtForms, BrowseDoesNotOfferToReplaceAFileThatIsThere) {
  FileDialogProbe probe;
  const QString there = QDir(probe.Elsewhere()).filePath(QStringLiteral("INVT.DTA"));
  // Creates an empty file so that the chosen name already exists when Browse returns it.
  QFile existing(there);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  TfrmChangeFile form;
  probe.AnswerNext(there);
  Click(&form, "btnBrowse");
  EXPECT_EQ(form.FileName(), there);
  // No question was asked, so there was no offer to replace the file.
  EXPECT_EQ(probe.Questions(), QStringList());
}

TEST_F(InvtUpdtForms, TheExportWindowOpensThePollListForItsFileAndChangesTheFile) {
  SetFileOnRecord(file);
  QStringList listed;
  // Both requests are answered by these lambdas while they are in scope. The list records the file
  // it was given; the change sets "OTHER.DTA".
  ScopedForm<SelectPollRequest> list([&](SelectPollRequest& request) {
    listed << request.fileName;
    return EcrForms::FormOk;
  });
  ScopedForm<ChangeInvtFileRequest> change([](ChangeInvtFileRequest& request) {
    request.fileName = QStringLiteral("OTHER.DTA");
    return EcrForms::FormOk;
  });
  TfrmInvtUpdt form;
  EXPECT_EQ(form.windowTitle(), "Version 6 Interface To Version 5 Inventory");
  // btnOutput asks for the poll list with the recorded file, and Button1 asks for a new name,
  // which updates the edit and the record.
  Click(&form, "btnOutput");
  EXPECT_EQ(listed, QStringList{file});
  Click(&form, "Button1");
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edtOutFile"))->text(), "OTHER.DTA");
  EXPECT_EQ(FileOnRecord(), "OTHER.DTA");
}

TEST_F(InvtUpdtForms, ThePollListWritesTheCurrentPollAndThenAllTheRest) {
  SetFileOnRecord(file);
  // Three polls whose dates rise with their ids; the list starts on the first one stored.
  const qint32 first = StorePlu(1);
  StorePlu(2);
  StorePlu(3);
  int waits = 0;
  // Counts the wait windows. The request gets a close that does nothing, so no real window is
  // involved; building the list asks for the wait window exactly once.
  ScopedForm<OpenTableRequest> wait([&](OpenTableRequest& request) {
    ++waits;
    request.close = [] {};
    return EcrForms::FormOk;
  });
  TfrmSelectPoll form(file);
  EXPECT_EQ(waits, 1);
  form.show();
  auto& grid = *form.findChild<QTableView*>(QStringLiteral("DBGrid1"));
  EXPECT_EQ(VisibleTitles(grid), (QStringList{"Machine Id", "Poll Date", "Store Number", "Machine Number"}));
  EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblFile"))->text(), file);
  ASSERT_EQ(grid.model()->rowCount(), 3);
  EXPECT_EQ(form.CurrentPollId(), first);

  // OK writes only the current poll, which then leaves the list; the file is then 180 bytes.
  Click(&form, "btnOk");
  EXPECT_EQ(grid.model()->rowCount(), 2);
  EXPECT_NE(form.CurrentPollId(), first);
  QFile written(file);
  EXPECT_EQ(written.size(), 3 * 60);
  // Update All writes the remaining two polls and empties the list, so the file grows to 420
  // bytes, with no prompt.
  Click(&form, "Button1");
  EXPECT_EQ(grid.model()->rowCount(), 0);
  EXPECT_EQ(written.size(), 7 * 60);
  EXPECT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  // With no row left, OK writes nothing and asks nothing.
  Click(&form, "btnOk");
  EXPECT_TRUE(prompter.Texts().isEmpty()) << "no current row, nothing to write";
}

// Polls saved by the PLU decoder from the register's answers: only those of poll type "Z"
// from "AREA 1" are listed, and an empty list says why.
TEST_F(InvtUpdtForms, OnlyDecodedPollsOfTypeZFromArea1AreListedAndAnEmptyListSaysWhy) {
  SetFileOnRecord(file);
  ScopedForm<OpenTableRequest> wait([](OpenTableRequest& request) {
    request.close = [] {};
    return EcrForms::FormOk;
  });
  // Decodes a synthetic PLU answer of two records whose header sets the poll type and polled area;
  // Decode returns the new poll id. An area of "1" is the "AREA 1" the list keeps.
  const auto decoded = [this](const char* type, const char* area) {
    SynthRequest request;
    request.report = QStringLiteral("plu");
    request.records = 2;
    request.header = {{QStringLiteral("Poll Type"), QLatin1String(type)},
                      {QStringLiteral("Polled Area"), QLatin1String(area)},
                      {QStringLiteral("Z Counter"), QStringLiteral("7")}};
    return Decode(plu, request);
  };
  const auto note = [](TfrmSelectPoll& form) {
    auto* label = form.findChild<QLabel*>(QStringLiteral("lblNoPolls"));
    // Reports "(none)" when the note label is missing or hidden.
    return label && !label->isHidden() ? label->text().toStdString() : std::string("(none)");
  };
  {
    TfrmSelectPoll form(file);
    EXPECT_EQ(note(form), "No \"PLU\" polls are stored.");
  }
  // Three stored polls, and none matches: the first has the wrong type, the others the wrong area.
  decoded("X", "1");
  decoded("Z", "2");
  decoded("Z", "0");
  {
    TfrmSelectPoll form(file);
    EXPECT_EQ(form.findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount(), 0);
    EXPECT_EQ(note(form), "Stored \"PLU\" polls: 3, none of poll type \"Z\" from \"AREA 1\"; only those are written "
                          "to the inventory file.");
  }
  const qint32 listed = decoded("Z", "1");
  TfrmSelectPoll form(file);
  EXPECT_EQ(form.CurrentPollId(), listed);
  EXPECT_EQ(note(form), "(none)");
  // Update All writes the one matching poll. That leaves no current poll (id 0) and a note that
  // each match is already in the file.
  Click(&form, "Button1");
  EXPECT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(form.CurrentPollId(), 0);
  EXPECT_EQ(note(form), "Stored \"PLU\" polls: 4, 1 of poll type \"Z\" from \"AREA 1\", each in the inventory file "
                        "already.");
}

// A poll's date reads as in the stored-poll browser: the reports' short date and long time
// in the user's locale as the program's start loads it.
TEST_F(InvtUpdtForms, ThePollListShowsAPollsDateAsTheBrowserDoes) {
  SetFileOnRecord(file);
  const qint32 poll = StorePlu(1);
  // Sets the poll to one fixed date and time, converted to the day count the table stores.
  TQuery(QString::fromLatin1(EngineConfig::kDataAlias))
      .Exec(QStringLiteral("UPDATE \"AllPolls\" SET \"Poll Date\" = ? WHERE \"Poll Id\" = ?"),
            {TDateTime::FromQDateTime(QDateTime(QDate(2026, 12, 11), QTime(23, 1, 44))).Days(), poll});
  ScopedForm<OpenTableRequest> wait([](OpenTableRequest& request) {
    request.close = [] {};
    return EcrForms::FormOk;
  });
  // A new list is built for each locale while its program region is in effect, so the Poll Date
  // cell, found by its title, must read exactly as that locale's expected text.
  for (const ShownDateTime& c : ShownDateTimes()) {
    const ScopedProgramRegion region(c.locale);
    TfrmSelectPoll form(file);
    auto& grid = *form.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    ASSERT_EQ(grid.model()->rowCount(), 1);
    const int date = ColumnTitled(*grid.model(), QStringLiteral("Poll Date"));
    ASSERT_GE(date, 0);
    EXPECT_EQ(grid.model()->index(0, date).data().toString().toStdString(), c.dateTime);
  }
}

TEST_F(InvtUpdtForms, TheWaitWindowShowsWhileTheTablesOpen) {
  QStringList seen;
  TfrmOpenTable form;
  // Collects the labels' texts in the order findChildren returns them.
  for (const QLabel* label : form.findChildren<QLabel*>()) seen << label->text();
  EXPECT_EQ(form.windowTitle(), "Opening Tables");
  EXPECT_EQ(seen, (QStringList{"Opening Tables.", "Please Wait..."}));
}
