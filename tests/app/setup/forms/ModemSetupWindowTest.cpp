// "Modem Setup" and the modem's settings dialog: reached from "Preferences" and
// "Communications Setup"; a modem added, edited through the telephony device and removed
// after a question naming its machines; what cannot be stored is refused with its reason.
#include "LinkTestSupport.h"
#include "SetupFormsFixture.h"

#include "app/setup/ModemSetup.h"
#include "app/setup/forms/TfmCommSetup.h"
#include "app/setup/forms/TfmModemSetup.h"
#include "app/setup/forms/TfrmFiles.h"
#include "comm/link/ConfiguredModems.h"
#include "comm/link/SclTapiForms.h"
#include "comm/link/forms/LinkForms.h"
#include "comm/link/forms/TModemConfigDialog.h"
#include "platform/sys/FormRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Builds a ModemConfig from its parts in the struct's order, which puts dialing before prefix even
// though the prefix is the fourth parameter here; the defaults give a tone-dialling modem with an
// empty init string and prefix.
ModemConfig Modem(const QString& name, const QString& path, const char* init = "", const char* prefix = "",
                  ModemDialing dialing = ModemDialing::Tone) {
  return {name, path, QString::fromLatin1(init), dialing, QString::fromLatin1(prefix)};
}

// Every test starts with two modems stored, "Shop modem" and then "Back office", each on the slave
// side of its own pseudo-terminal pair; the spare pair stays free for a modem added during the
// test.
class ModemSetupWindow : public SetupFormsFixture {
protected:
  ModemSetupWindow() {
    // Registers the link forms so that the modem settings dialog can be opened through the form
    // registry.
    RegisterLinkForms();
    // The order matters: the tests expect Shop modem first and Back office second, in the window's
    // rows and in ConfiguredModemNames alike.
    ConfigureOnlyModem(Modem(QStringLiteral("Shop modem"), shop.SlavePath(), "ATZ", "9,"));
    SaveConfiguredModem(Modem(QStringLiteral("Back office"), back.SlavePath()));
  }

  // Runs step on the modal window of class W once it is up.
  template <class W>
  static void WhenModal(std::function<void(W&)> step) {
    // Posting the step lets the caller go on to the click that opens the modal window and blocks
    // in it. Until a modal window of class W is active, the step posts itself again on each turn
    // of the event loop, so it keeps polling if none ever appears.
    QTimer::singleShot(0, [step] {
      auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
      if (!window) return WhenModal<W>(step);
      step(*window);
    });
  }
  // Sets the text directly, with no keystrokes, so only the dialog's checks at OK judge the value.
  static void Type(QWidget& form, const char* edit, const QString& text) { Find<QLineEdit>(form, edit)->setText(text); }
  // Each row reads as name|device|dialing from the first three columns, e.g. "Shop modem|"
  // followed by the shop slave path and "|Tone".
  static QStringList Rows(QWidget& form) {
    QStringList rows;
    auto* list = Find<QTreeWidget>(form, "lvModems");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = list->topLevelItem(i);
      rows << item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|') + item->text(2);
    }
    return rows;
  }
  static void Select(QWidget& form, const QString& name) {
    auto* list = Find<QTreeWidget>(form, "lvModems");
    // An unknown name finds no item, so value(0) yields a null item and the current item is
    // cleared instead.
    list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
  }

  // The slave paths of these pairs are device files that the dialog accepts as serial devices,
  // unlike the plain file used in the refusal table.
  PtyPair shop, back, spare;
};

// Both windows are shown in turn. The queued step reads the modal Modem Setup and closes it, which
// lets the click return. Each time, the window must list both modems in stored order, with the
// first one, Shop modem, selected.
TEST_F(ModemSetupWindow, TheModemSetupButtonOfBothSetupWindowsOpensIt) {
  TfrmFiles preferences;
  TfmCommSetup comms;
  for (QWidget* window : {static_cast<QWidget*>(&preferences), static_cast<QWidget*>(&comms)}) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    window->show();
    QStringList seen;
    WhenModal<TfmModemSetup>([&](TfmModemSetup& setup) {
      seen << setup.windowTitle() << Rows(setup) << setup.Selected();
      Click(setup, "btnClose");
    });
    Click(*window, "btnModemSetup");
    EXPECT_EQ(seen, (QStringList{"Modem Setup", "Shop modem|" + shop.SlavePath() + "|Tone",
                                 "Back office|" + back.SlavePath() + "|Tone", "Shop modem"}));
  }
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// A new modem's dialog opens titled "New Modem" with an empty editable name, tone dialling and the
// default init string. The name typed with spaces around it is stored trimmed as "Spare", and the
// init string keeps that default.
TEST_F(ModemSetupWindow, AddConfiguresANewModemAndSelectsIt) {
  TfmModemSetup setup;
  setup.show();
  QStringList seen;
  WhenModal<TModemConfigDialog>([&](TModemConfigDialog& dialog) {
    seen << dialog.windowTitle() << Find<QLineEdit>(dialog, "edModemName")->text()
         << Find<QLineEdit>(dialog, "edInitString")->text();
    EXPECT_FALSE(Find<QLineEdit>(dialog, "edModemName")->isReadOnly());
    EXPECT_TRUE(Find<QRadioButton>(dialog, "rbTone")->isChecked());
    Type(dialog, "edModemName", QStringLiteral(" Spare "));
    Type(dialog, "edDevice", spare.SlavePath());
    Type(dialog, "edDialPrefix", QStringLiteral("8,"));
    Find<QRadioButton>(dialog, "rbPulse")->click();
    Click(dialog, "btnOK");
  });
  Click(setup, "btnAdd");
  EXPECT_EQ(seen, (QStringList{"New Modem", "", "ATE0V1Q0X4&C1&D2"}));
  EXPECT_EQ(FindConfiguredModem(QStringLiteral("Spare")),
            Modem(QStringLiteral("Spare"), spare.SlavePath(), "ATE0V1Q0X4&C1&D2", "8,", ModemDialing::Pulse));
  EXPECT_EQ(Rows(setup).size(), 3);
  EXPECT_EQ(setup.Selected(), QStringLiteral("Spare"));
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// Each row gives a new-modem dialog a name, device and prefix that OK must refuse. OK must show
// exactly one message, leave the dialog open, put the focus on the field at fault and write
// nothing into the request. Names clash regardless of case: "BACK OFFICE" is refused, and the
// message uses the stored spelling. The temporary file gives a path that exists but is no serial
// device.
TEST_F(ModemSetupWindow, WhatCannotBeStoredIsRefusedWithItsReasonAndTheFocusOnItsField) {
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  const struct {
    QString name, device;
    const char* prefix;
    QString message;
    const char* field;
  } table[] = {
      {"a=b", spare.SlavePath(), "",
       "The modem name \"a=b\" cannot hold \"=\", \"]\" or a line break, nor start with \"[\" or \";\".", "edModemName"},
      {"Direct to COM3", spare.SlavePath(), "", "The modem name \"Direct to COM3\" would be taken for a direct port.",
       "edModemName"},
      {"BACK OFFICE", spare.SlavePath(), "", "A modem named \"Back office\" exists already.", "edModemName"},
      {"Spare", "", "", "The modem \"Spare\" needs a device.", "edDevice"},
      {"Spare", "ttyUSB0", "", "The device \"ttyUSB0\" is no full path, such as /dev/ttyUSB0.", "edDevice"},
      {"Spare", file.fileName(), "", "\"" + file.fileName() + "\" is no serial device.", "edDevice"},
      {"Spare", spare.SlavePath(), "9;", "The dial prefix \"9;\" holds characters a modem does not dial.", "edDialPrefix"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.message.toStdString());
    // Clearing the prompter before each row means Texts holds only this row's message.
    prompter.shown.clear();
    ModemConfigRequest request;
    request.newModem = true;
    TModemConfigDialog dialog(request);
    dialog.show();
    Type(dialog, "edModemName", c.name);
    Type(dialog, "edDevice", c.device);
    Type(dialog, "edDialPrefix", QString::fromLatin1(c.prefix));
    Click(dialog, "btnOK");
    EXPECT_EQ(prompter.Texts(), QStringList{c.message});
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    ASSERT_NE(dialog.focusWidget(), nullptr);
    EXPECT_EQ(dialog.focusWidget()->objectName(), QString::fromLatin1(c.field));
    EXPECT_EQ(request.modem.Name, QString()) << "nothing handed back";
  }
  // After all rows are refused, the stored modems are still exactly the two from the fixture.
  EXPECT_EQ(ConfiguredModemNames(), (QStringList{"Shop modem", "Back office"}));
}

// A path that does not exist brings a confirmation. No keeps the dialog open, and Yes on a second
// OK accepts it and hands the path back in the request.
TEST_F(ModemSetupWindow, ADeviceNotThereNowIsKeptOnlyWhenTheUserSaysSo) {
  const QString gone = QStringLiteral("/dev/tillbridge-unplugged-modem");
  ModemConfigRequest request;
  request.newModem = true;
  TModemConfigDialog dialog(request);
  dialog.show();
  Type(dialog, "edModemName", QStringLiteral("Spare"));
  Type(dialog, "edDevice", gone);
  // Answers are queued before the click, and the prompter takes them in order for its questions.
  prompter.answers = {Prompter::No};
  Click(dialog, "btnOK");
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Confirmation);
  EXPECT_EQ(prompter.shown[0].text, "The device \"" + gone + "\" is not there now. Keep it for this modem?");
  EXPECT_TRUE(dialog.isVisible());
  prompter.answers = {Prompter::Yes};
  Click(dialog, "btnOK");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(request.modem.DevicePath, gone);
}

// Cancel runs first and OK second on the same modem. The OK pass still sees the stored name and
// device, and only Back office ends with the new init string, prefix and pulse dialling; Shop
// modem keeps its own values. The selection stays on the edited modem, whose row now shows Pulse.
TEST_F(ModemSetupWindow, PropertiesEditsTheSelectedModemAndCancelChangesNothing) {
  TfmModemSetup setup;
  setup.show();
  Select(setup, QStringLiteral("Back office"));
  for (const char* button : {"btnCancel", "btnOK"}) {
    SCOPED_TRACE(button);
    QStringList seen;
    WhenModal<TModemConfigDialog>([&](TModemConfigDialog& dialog) {
      seen << dialog.windowTitle() << Find<QLineEdit>(dialog, "edModemName")->text()
           << Find<QLineEdit>(dialog, "edDevice")->text();
      EXPECT_TRUE(Find<QLineEdit>(dialog, "edModemName")->isReadOnly()) << "machines know it by its name";
      Type(dialog, "edInitString", QStringLiteral("AT&F&C1&D2"));
      Type(dialog, "edDialPrefix", QStringLiteral("*70,"));
      Find<QRadioButton>(dialog, "rbPulse")->click();
      Click(dialog, button);
    });
    Click(setup, "btnProperties");
    EXPECT_EQ(seen, (QStringList{"Modem Properties", "Back office", back.SlavePath()}));
  }
  EXPECT_EQ(FindConfiguredModem(QStringLiteral("Back office")),
            Modem(QStringLiteral("Back office"), back.SlavePath(), "AT&F&C1&D2", "*70,", ModemDialing::Pulse));
  EXPECT_EQ(FindConfiguredModem(QStringLiteral("Shop modem")),
            Modem(QStringLiteral("Shop modem"), shop.SlavePath(), "ATZ", "9,"));
  EXPECT_EQ(setup.Selected(), QStringLiteral("Back office"));
  EXPECT_EQ(Rows(setup)[1], "Back office|" + back.SlavePath() + "|Pulse");
}

// Front and Side both use the shop modem, Side with its name in lower case, while Back uses a
// direct port. The question lists Front and Side only, so machines are matched to a modem by name
// regardless of case.
TEST_F(ModemSetupWindow, RemoveAsksNamingTheMachinesThatUseTheModem) {
  AddMachine(QStringLiteral("Front"), QStringLiteral("Shop modem"));
  AddMachine(QStringLiteral("Back"), QStringLiteral("Direct to COM2"));
  AddMachine(QStringLiteral("Side"), QStringLiteral("shop modem"));
  TfmModemSetup setup;
  setup.show();
  prompter.answers = {Prompter::No};
  // With nothing selected by the test, Remove acts on Shop modem, the modem selected when the
  // window opens.
  Click(setup, "btnRemove");
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].text,
            QStringLiteral("Remove the modem \"Shop modem\"?\n\nThese machines use it, and cannot communicate until "
                           "they are given another port: Front, Side"));
  EXPECT_EQ(ConfiguredModemNames(), (QStringList{"Shop modem", "Back office"}));

  prompter.answers = {Prompter::Yes};
  Click(setup, "btnRemove");
  // After a removal the remaining modem becomes selected, so the next Remove acts on Back office.
  EXPECT_EQ(ConfiguredModemNames(), QStringList{QStringLiteral("Back office")});
  EXPECT_EQ(setup.Selected(), QStringLiteral("Back office"));
  prompter.shown.clear();
  prompter.answers = {Prompter::Yes};
  Click(setup, "btnRemove");
  // shown[0] is this question because the list was cleared just before the click.
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Remove the modem \"Back office\"?")) << "no machine uses it";
  EXPECT_TRUE(ConfiguredModemNames().isEmpty());
  // With no modem left, neither Properties nor Remove can be used.
  EXPECT_FALSE(Find<QPushButton>(setup, "btnProperties")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(setup, "btnRemove")->isEnabled());
}
} // namespace
