// The Help buttons of "Machine List" and "Machine Maintenance" ask the guide for their topic.
#include "MachineFormsFixture.h"

#include "app/machines/forms/TfmMachSelct.h"
#include "app/machines/forms/TfmMachineMaint.h"
#include "model/tMachineSelection.h"
#include "platform/sys/HelpRequest.h"

#include <gtest/gtest.h>

namespace {
class MachineHelpTest : public MachineFormsFixture {
protected:
  QStringList asked; // the topic, or "#" and the context number
  ScopedForm<HelpRequest> help{[this](HelpRequest& r) {
    asked << (r.context != 0 ? QStringLiteral("#%1").arg(r.context) : r.topic);
    return 1;
  }};
};
} // namespace

TEST_F(MachineHelpTest, MachineListAsksForItsTopic) {
  tMachineSelection selection{false};
  MachineListRequest request{selection, false};
  TfmMachSelct form(request);
  Click(&form, "btnHelp");
  EXPECT_EQ(asked, QStringList{"Setup__Machines"});
  EXPECT_EQ(form.result(), 0); // the list stays open
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(MachineHelpTest, MachineMaintenanceAsksForItsContextNumber) {
  std::unique_ptr<tMachine> machine = Machine(QStringLiteral("Front"), 1, 1);
  machine->SetEcr(tEcr::New(tMachTestLeaf::StaticClass()));
  MachineMaintRequest request{*machine, false, {QStringLiteral("Front")}};
  TfmMachineMaint form(request);
  Click(&form, "btnHelp");
  EXPECT_EQ(asked, QStringList{"#48"});
  EXPECT_EQ(form.result(), 0);
  EXPECT_TRUE(prompter.shown.isEmpty());
}
