// The Help buttons of "Script List" and "Script Maintenance" ask the guide for the scripts'
// topic.
#include "ScrptFixture.h"

#include "comm/scripts/ScrptForms.h"
#include "comm/scripts/ScrptList.h"
#include "comm/scripts/forms/TfmScrptSelct.h"
#include "comm/scripts/forms/TfrmScrptMaint.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/HelpRequest.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class ScriptHelpTest : public ScrptFixture {
protected:
  // The "btnHelp" button is found by object name and clicked; a missing button fails the test.
  static void ClickHelp(QWidget& form) {
    auto* button = form.findChild<QPushButton*>(QStringLiteral("btnHelp"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  QList<HelpRequest> asked;
  // The help form records each request and answers 1.
  ScopedForm<HelpRequest> help{[this](HelpRequest& r) {
    asked << r;
    return 1;
  }};
};

TEST_F(ScriptHelpTest, BothScriptWindowsAskForTheScriptsTopic) {
  InsertScrpt(*MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("P")));
  // The list window is built for the front machine and the test driver, not in maintenance-only
  // mode, with nothing chosen.
  ScrptListRequest request{front.get(), driver.get(), false, nullptr};
  TfmScrptSelct list(request);
  ClickHelp(list);
  std::unique_ptr<tScrpt> script = MakeScrpt(QStringLiteral("Nightly"), QStringLiteral("P"));
  TfrmScrptMaint maint(*script, front.get());
  ClickHelp(maint);
  ASSERT_EQ(asked.size(), 2);
  for (const HelpRequest& r : asked) {
    EXPECT_EQ(r.topic, "Communicate__Script");
    EXPECT_EQ(r.context, 0);
  }
  // Neither dialog closed on Help, and no prompt was shown.
  EXPECT_EQ(list.result(), 0);
  EXPECT_EQ(maint.result(), 0);
  EXPECT_TRUE(prompter.shown.isEmpty());
}
} // namespace
