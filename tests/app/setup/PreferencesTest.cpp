// Preferences loaded from and stored to the settings file and the job queue, and the
// History.txt of "Communications Setup".
#include "JobsFixture.h"
#include "PlantedName.h"
#include "SetupIni.h"
#include "TestSupport.h"

#include "app/setup/HistoryTxt.h"
#include "app/setup/Preferences.h"
#include "model/EInOutError.h"
#include "store/odb/StorageGlobals.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QFile>
#include <functional>

namespace {
// Each test starts with no settings file, so loads see only defaults and the job queue's values
// unless the test writes keys first. Set turns Latin-1 lines into a set, so SetupIni::Lines() is
// compared without regard to order.
class PreferencesTest : public JobsFixture {
protected:
  PreferencesTest() { QFile::remove(SettingsFilePath()); }
  static QSet<QString> Set(std::initializer_list<const char*> lines) {
    QSet<QString> set;
    for (const char* line : lines) set.insert(QString::fromLatin1(line));
    return set;
  }
};

// Only the three retry fields differ from a default-built Preferences: 1, 1 and 30 are what the
// queue holds at the start, as the failed-write test below also finds.
TEST_F(PreferencesTest, WithoutASettingsFileTheDefaultsAndTheQueuesRetriesShow) {
  const Preferences p = LoadPreferences();
  Preferences expected;
  expected.initRetry = 1;
  expected.defRetry = 1;
  expected.waitTime = 30;
  EXPECT_EQ(p, expected);
}

TEST_F(PreferencesTest, StoredValuesLoadBack) {
  {
    auto ini = OpenSettingsFile(QStringLiteral("CRSExport"));
    ini->WriteBoolean(QStringLiteral("Headers"), true);
    ini->WriteInteger(QStringLiteral("ListingIndex"), 2);
  }
  OpenSettingsFile(QStringLiteral("ExportFormat"))->WriteInteger(QStringLiteral("Format"), 4);
  OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteBoolean(QStringLiteral("Active"), true);
  // The flag is stored as the string "true", yet it loads as a true bool.
  OpenSettingsFile(QStringLiteral("Reporting"))->WriteString(QStringLiteral("CRS3000Fncl"), QStringLiteral("true"));
  OpenSettingsFile(QStringLiteral("History"))->WriteInteger(QStringLiteral("WaitTime"), 45);
  const Preferences p = LoadPreferences();
  EXPECT_EQ(p.exportFormat, 4);
  EXPECT_TRUE(p.calendarActive);
  EXPECT_TRUE(p.crs3000Fncl);
  EXPECT_TRUE(p.crsHeaders);
  EXPECT_EQ(p.listingIndex, 2);
  EXPECT_EQ(p.waitTime, 45);
}

// The settings file says 45 and the queue says 77. The loaded 77 shows that the queue wins over
// the file.
TEST_F(PreferencesTest, TheRetriesShownAreTheQueuesNotTheSettingsFiles) {
  OpenSettingsFile(QStringLiteral("History"))->WriteInteger(QStringLiteral("WaitTime"), 45);
  history().SetWaitTime(77); // changed in "Communications Setup" for this run
  EXPECT_EQ(LoadPreferences().waitTime, 77);
}

// Storing compares what was shown with what was chosen. The History, ExportFormat, CalendarFiles
// and Reporting keys are written every time, with booleans as TRUE or FALSE. A CRSExport key is
// added only for a field that differs: for example, listingIndex 2 adds CRSExport/ListingIndex=2.
TEST_F(PreferencesTest, StoringWritesTheKeysAndAnExportKeyOnlyWhenItChanged) {
  const QSet<QString> always = Set({"History/InitRetry=1", "History/DefRetry=1", "History/WaitTime=30",
                                    "ExportFormat/Format=0", "CalendarFiles/Active=FALSE",
                                    "Reporting/CRS3000Fncl=FALSE"});
  struct Case {
    const char* what;
    std::function<void(Preferences&)> change;
    QSet<QString> export_;
  };
  const QList<Case> cases = {
      {"nothing", [](Preferences&) {}, {}},
      {"the listing option", [](Preferences& p) { p.listingIndex = 2; }, Set({"CRSExport/ListingIndex=2"})},
      {"the column headers", [](Preferences& p) { p.crsHeaders = true; }, Set({"CRSExport/Headers=TRUE"})},
      {"both", [](Preferences& p) { p.crsHeaders = true; p.listingIndex = 1; },
       Set({"CRSExport/Headers=TRUE", "CRSExport/ListingIndex=1"})},
  };
  for (const Case& c : cases) {
    // The file is removed for each case, so no earlier case's CRSExport key is left in its lines.
    QFile::remove(SettingsFilePath());
    const Preferences shown = LoadPreferences();
    Preferences chosen = shown;
    c.change(chosen);
    StorePreferences(shown, chosen);
    EXPECT_EQ(SetupIni::Lines(), always + c.export_) << c.what;
  }
}

TEST_F(PreferencesTest, AHeadersKeySetBackToWhatWasShownStaysAbsent) {
  const Preferences shown = LoadPreferences();
  Preferences chosen = shown;
  // Flipped twice, the field equals the shown value again, so it counts as unchanged.
  chosen.crsHeaders = !chosen.crsHeaders;
  chosen.crsHeaders = !chosen.crsHeaders;
  StorePreferences(shown, chosen);
  // Reading with a fallback of true proves the key is absent. The shown value is false, so a
  // written key would read FALSE.
  EXPECT_TRUE(OpenSettingsFile(QStringLiteral("CRSExport"))->ReadBoolean(QStringLiteral("Headers"), true));
}

// The queue takes all three values, including a retry of 0. WaitTime also reaches the settings
// file as 999.
TEST_F(PreferencesTest, StoringHandsTheRetriesToTheQueue) {
  const Preferences shown = LoadPreferences();
  Preferences chosen = shown;
  chosen.initRetry = 7;
  chosen.defRetry = 0;
  chosen.waitTime = 999;
  StorePreferences(shown, chosen);
  EXPECT_EQ(history().GetInitRetry(), 7);
  EXPECT_EQ(history().GetDefRetry(), 0);
  EXPECT_EQ(history().GetWaitTime(), 999);
  EXPECT_TRUE(SetupIni::Lines().contains(QStringLiteral("History/WaitTime=999")));
}

TEST_F(PreferencesTest, HistoryTxtHoldsTheTextsAsShownAndThreeFixedLines) {
  const QString path = GetAliasPath(GetDataAlias()) + QStringLiteral("/History.txt");
  // The 500 bytes are there first, so a write that kept the old file's length would leave trailing
  // x's.
  TestSupport::WriteFile(path, QByteArray(500, 'x'));
  ApplyCommSetup(QStringLiteral("03"), QStringLiteral("1"), QStringLiteral("045"), 3, 1, 45);
  EXPECT_EQ(TestSupport::ReadFile(path), QByteArray("03\r\n1\r\n045\r\n100\r\n0\r\n2\r\n"));
  EXPECT_EQ(history().GetInitRetry(), 3);
  EXPECT_EQ(history().GetWaitTime(), 45);
  // The settings file is left alone.
  EXPECT_FALSE(SetupIni::Lines().contains(QStringLiteral("History/WaitTime=45")));
}

// After each throw the queue still holds 1 and 30. Its values change only once History.txt has
// been written.
TEST_F(PreferencesTest, AHistoryTxtThatCannotBeWrittenLeavesTheQueueAlone) {
  const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
  EXPECT_THROW(WriteHistoryTxt(missing, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")), EInOutError);
  // The data folder's History.txt is a folder: nothing can replace it.
  QDir().mkpath(GetAliasPath(GetDataAlias()) + QStringLiteral("/History.txt"));
  EXPECT_THROW(ApplyCommSetup(QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("9"), 9, 9, 9), EInOutError);
  EXPECT_EQ(history().GetInitRetry(), 1);
  EXPECT_EQ(history().GetWaitTime(), 30);
}
// What stands at History.txt is replaced by the new file, never written through: a link's
// target, another account's file (even one its program holds open) stay as they were; a
// folder cannot be replaced, and the queue keeps its values.
class AHistoryTxtPlanted : public PreferencesTest, public ::testing::WithParamInterface<PlantedName::Kind> {};

TEST_P(AHistoryTxtPlanted, IsReplacedNeverWrittenThrough) {
  const PlantedName planted(GetAliasPath(GetDataAlias()), QStringLiteral("History.txt"), GetParam());
  // A planted folder makes the apply throw, and the folder is left as it was. Every other kind
  // must end up as the program's own file holding exactly these bytes.
  if (GetParam() == PlantedName::Kind::Folder) {
    EXPECT_THROW(ApplyCommSetup(QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("9"), 9, 9, 9), EInOutError);
    EXPECT_EQ(history().GetInitRetry(), 1);
    EXPECT_TRUE(planted.Untouched());
    return;
  }
  ApplyCommSetup(QStringLiteral("03"), QStringLiteral("1"), QStringLiteral("045"), 3, 1, 45);
  const QByteArray bytes("03\r\n1\r\n045\r\n100\r\n0\r\n2\r\n");
  EXPECT_TRUE(planted.ReplacedByOwnFile(&bytes));
  EXPECT_EQ(history().GetInitRetry(), 3);
}

// There is one instance for each kind from PlantedName::AllKinds, each named by CaseName.
INSTANTIATE_TEST_SUITE_P(Planted, AHistoryTxtPlanted, ::testing::ValuesIn(PlantedName::AllKinds()), &PlantedName::CaseName);
} // namespace
