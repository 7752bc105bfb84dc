// "Preferences": what it shows, and what OK and Cancel leave in the settings file.
#include "SetupFormsFixture.h"
#include "SetupIni.h"

#include "app/setup/forms/TfrmFiles.h"
#include "platform/sys/FormRegistry.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"
#include "widgets/TUlvaneEdit.h"
#include "widgets/WdgMessageSink.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {
// The helpers reach the window's widgets by object name through the fixture's Find.
class PreferencesWindowTest : public SetupFormsFixture {
protected:
  // Returns the index of the checked button among the group's radio buttons in findChildren order,
  // or -1 when none is checked, as happens with a stored value that no button stands for.
  static int Checked(QWidget& form, const char* group) {
    const auto buttons = Find(form, group)->findChildren<QRadioButton*>();
    for (int i = 0; i < buttons.size(); ++i)
      if (buttons[i]->isChecked()) return i;
    return -1;
  }
  // Clicks the group's button named "item<n>", e.g. item 2 for the third choice.
  static void Choose(QWidget& form, const char* group, int item) {
    Find(form, group)->findChild<QRadioButton*>(QStringLiteral("item%1").arg(item))->click();
  }
  // Replaces the box's text the way a user would: select all, erase, then type key by key, so the
  // edit's own key handling sees each character; an empty text leaves the box empty.
  static void Type(QWidget& form, const char* edit, const char* text) {
    auto* box = Find<TUlvaneEdit>(form, edit);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromLatin1(text));
  }
  // Builds the expected lines as "Section/Key=value" strings, the form SetupIni::Lines compares
  // against.
  static QSet<QString> Set(std::initializer_list<const char*> lines) {
    QSet<QString> set;
    for (const char* line : lines) set.insert(QString::fromLatin1(line));
    return set;
  }
};

// The fixture has removed the settings file, so every control shows its built-in default and the
// General page opens first.
TEST_F(PreferencesWindowTest, WithoutASettingsFileItShowsTheDefaultsOnTheGeneralPage) {
  TfrmFiles form;
  form.show();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Preferences"));
  EXPECT_EQ(Find<QTabWidget>(form, "Notebook")->currentIndex(), 0);
  EXPECT_EQ(Find<QTabWidget>(form, "Notebook")->tabText(1), QStringLiteral("CRS Options"));
  EXPECT_EQ(Checked(form, "rgpExportType"), 0);
  EXPECT_EQ(Find<TUlvaneEdit>(form, "edtInitRetry")->text(), QStringLiteral("1"));
  EXPECT_EQ(Find<TUlvaneEdit>(form, "edtDefRetry")->text(), QStringLiteral("1"));
  EXPECT_EQ(Find<TUlvaneEdit>(form, "edtTime")->text(), QStringLiteral("30"));
  EXPECT_FALSE(Find<QCheckBox>(form, "cbxCal")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(form, "cbxCRS")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(form, "chkCrsHead")->isChecked());
  EXPECT_EQ(Checked(form, "grpCrsExpOpt"), 0);
  Shoot(form, "preferences-general.png");
  Find<QTabWidget>(form, "Notebook")->setCurrentIndex(1);
  Shoot(form, "preferences-crs-options.png");
}

// On OK the six lines in always are written each time. The listing index and the headers appear
// only when they differ from their defaults, whichever page is showing. Turning the headers on and
// off again writes nothing, an empty wait time is stored as 0, and Cancel leaves no file at all.
TEST_F(PreferencesWindowTest, OkAndCancelAsSettingsFileDifferences) {
  const QSet<QString> always = Set({"History/InitRetry=1", "History/DefRetry=1", "History/WaitTime=30",
                                    "ExportFormat/Format=0", "CalendarFiles/Active=FALSE",
                                    "Reporting/CRS3000Fncl=FALSE"});
  struct Case {
    const char* what;
    std::function<void(QWidget&)> change;
    int page; // the page showing when the button is pressed
    const char* button;
    QSet<QString> expected; // the file's lines afterwards
  };
  using W = QWidget&;
  const QList<Case> cases = {
      {"nothing, OK", [](W) {}, 0, "btnOK", always},
      {"listing option, General showing", [](W f) { Choose(f, "grpCrsExpOpt", 2); }, 0, "btnOK",
       always + Set({"CRSExport/ListingIndex=2"})},
      {"listing option, CRS Options showing", [](W f) { Choose(f, "grpCrsExpOpt", 1); }, 1, "btnOK",
       always + Set({"CRSExport/ListingIndex=1"})},
      {"column headers, General showing", [](W f) { Find<QCheckBox>(f, "chkCrsHead")->click(); }, 0, "btnOK",
       always + Set({"CRSExport/Headers=TRUE"})},
      {"headers on and off again", [](W f) {
         Find<QCheckBox>(f, "chkCrsHead")->click();
         Find<QCheckBox>(f, "chkCrsHead")->click();
       }, 1, "btnOK", always},
      {"export type", [](W f) { Choose(f, "rgpExportType", 4); }, 0, "btnOK",
       always - Set({"ExportFormat/Format=0"}) + Set({"ExportFormat/Format=4"})},
      {"calendar and financial, CRS Options showing", [](W f) {
         Find<QCheckBox>(f, "cbxCal")->click();
         Find<QCheckBox>(f, "cbxCRS")->click();
       }, 1, "btnOK",
       always - Set({"CalendarFiles/Active=FALSE", "Reporting/CRS3000Fncl=FALSE"}) +
           Set({"CalendarFiles/Active=TRUE", "Reporting/CRS3000Fncl=TRUE"})},
      {"retries typed, an empty time", [](W f) {
         Type(f, "edtInitRetry", "7");
         Type(f, "edtDefRetry", "12");
         Type(f, "edtTime", "");
       }, 0, "btnOK",
       Set({"History/InitRetry=7", "History/DefRetry=12", "History/WaitTime=0", "ExportFormat/Format=0",
            "CalendarFiles/Active=FALSE", "Reporting/CRS3000Fncl=FALSE"})},
      {"everything, Cancel", [](W f) {
         Choose(f, "grpCrsExpOpt", 2);
         Find<QCheckBox>(f, "chkCrsHead")->click();
         Find<QCheckBox>(f, "cbxCal")->click();
         Type(f, "edtInitRetry", "9");
       }, 1, "btnCancel", {}},
  };
  for (const Case& c : cases) {
    // Removing the file and freeing the history before each window makes every case start as the
    // first one did.
    QFile::remove(SettingsFilePath());
    FreeTheHistory();
    TfrmFiles form;
    form.show();
    c.change(form);
    Find<QTabWidget>(form, "Notebook")->setCurrentIndex(c.page);
    Click(form, c.button);
    // OK must accept the window and Cancel must reject it.
    EXPECT_EQ(form.result(), QString::fromLatin1(c.button) == QStringLiteral("btnOK") ? QDialog::Accepted
                                                                                      : QDialog::Rejected)
        << c.what;
    EXPECT_EQ(SetupIni::Lines(), c.expected) << c.what;
  }
}

// The block destroys the cancelled window before the second one opens. Cancel leaves the queue's
// wait time at its default of 30, and OK hands over 120.
TEST_F(PreferencesWindowTest, OkHandsTheRetriesToTheQueueAndCancelDoesNot) {
  {
    TfrmFiles form;
    form.show();
    Type(form, "edtTime", "120");
    Click(form, "btnCancel");
  }
  EXPECT_EQ(history().GetWaitTime(), 30);
  TfrmFiles form;
  form.show();
  Type(form, "edtTime", "120");
  Click(form, "btnOK");
  EXPECT_EQ(history().GetWaitTime(), 120);
}

TEST_F(PreferencesWindowTest, ANegativeRetryIsRefusedWithItsPageShownAndNothingIsStored) {
  // Records the edits' messages instead of showing them.
  struct Messages final : TWdgMessageSink {
    QStringList texts;
    Messages() { Install(this); }
    ~Messages() override { Install(nullptr); }
    void Show(QWidget*, Kind, const QString&, const QString& text) override { texts << text; }
  } messages;
  TfrmFiles form;
  form.show();
  // The window is made active so that the focus check through QApplication::focusWidget can
  // succeed.
  QApplication::setActiveWindow(&form);
  Type(form, "edtDefRetry", "-5");
  // The value is typed on General but OK is pressed with CRS Options showing. The refusal must
  // bring General back, put the focus on the box, and store nothing in the file or the queue.
  Find<QTabWidget>(form, "Notebook")->setCurrentIndex(1);
  Click(form, "btnOK");
  EXPECT_EQ(messages.texts, QStringList{QStringLiteral("The number must be between 0 and 99.")});
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(Find<QTabWidget>(form, "Notebook")->currentIndex(), 0);
  EXPECT_EQ(QApplication::focusWidget(), Find<TUlvaneEdit>(form, "edtDefRetry"));
  EXPECT_FALSE(QFile::exists(SettingsFilePath()));
  EXPECT_EQ(history().GetDefRetry(), 1);
}

// The values are stored before the window opens. Listing index 7 matches no button, so none is
// checked, and OK writes 7 back rather than replacing it.
TEST_F(PreferencesWindowTest, StoredValuesShowAndAnUnknownListingIndexIsKept) {
  OpenSettingsFile(QStringLiteral("ExportFormat"))->WriteInteger(QStringLiteral("Format"), 2);
  OpenSettingsFile(QStringLiteral("CRSExport"))->WriteInteger(QStringLiteral("ListingIndex"), 7);
  OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteBoolean(QStringLiteral("Active"), true);
  TfrmFiles form;
  form.show();
  EXPECT_EQ(Checked(form, "rgpExportType"), 2);
  EXPECT_TRUE(Find<QCheckBox>(form, "cbxCal")->isChecked());
  EXPECT_EQ(Checked(form, "grpCrsExpOpt"), -1);
  Click(form, "btnOK");
  EXPECT_TRUE(SetupIni::Lines().contains(QStringLiteral("CRSExport/ListingIndex=7")));
}
} // namespace
