// "Machine Maintenance": a new machine's model choice, the Save checks with their messages
// and focus, the live Program ID and its undo on Cancel.
#include "MachineFormsFixture.h"
#include "ShownDateTimes.h"
#include "WholeNumberTyping.h"

#include "app/machines/forms/TfmMachineMaint.h"
#include "comm/link/SclTapiForms.h"
#include "model/tEcrPrg.h"
#include "platform/sys/EUserAbort.h"

#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Adds two helpers: a machine shaped like a stored one, and its program ids.
class TfmMachineMaintTest : public MachineFormsFixture {
protected:
  // A stored-looking machine with the test driver and every field the window shows.
  std::unique_ptr<tMachine> Existing() {
    // The 12 is the store number, which the Save checks below expect to stay unchanged.
    std::unique_ptr<tMachine> m = Machine(QStringLiteral("Front"), 12, 3);
    m->SetEcr(tEcr::New(tMachTestLeaf::StaticClass()));
    // Only program 1 gets an id. The editor test relies on program 2 starting empty, since Cancel
    // returns it to an empty string.
    m->Ecr()->Prg(1)->SetProgramID(QStringLiteral("Own"));
    m->Phone = QStringLiteral("(330) 555-1234");
    m->Zip = 44301;
    m->Currency = 2;
    return m;
  }
  // Lists each program's id in order, from 1 up to PrgCount.
  QStringList ProgramIds(const tMachine& m) {
    QStringList ids;
    for (int i = 1; i <= m.Ecr()->PrgCount(); ++i) ids << m.Ecr()->Prg(i)->ProgramID();
    return ids;
  }
};

// Saves a picture of the form into the temporary shots folder and returns the file's path. Whether
// the save succeeds is not checked.
QString Shot(QWidget& form, const char* name) {
  const QString dir = QDir::temp().filePath(QStringLiteral("tillbridge-shots"));
  QDir().mkpath(dir);
  const QString path = QDir(dir).filePath(QString::fromLatin1(name));
  form.grab().save(path);
  return path;
}
} // namespace

// The port chooser is answered with COM4 in mode tmOff. The phone number is typed as ten digits
// after Home, and it is stored in the formatted form "(330) 555-1234".
TEST_F(TfmMachineMaintTest, ANewMachineChoosesItsModelThenSavesWhatWasEntered) {
  ScopedForm<DeviceSelectionRequest> ports([](DeviceSelectionRequest& r) {
    r.mode = tmOff;
    r.portNumber = 4;
    r.deviceName = QStringLiteral("Direct to COM4");
    return 1;
  });
  tMachine machine;
  QStringList shownDriver;
  WhenShown([&](QWidget* w) {
    shownDriver << Edit(w, "edMfg")->text() << Edit(w, "edModel")->text() << Edit(w, "edRom")->text();
    Edit(w, "edMachineId")->setText(QStringLiteral("Back"));
    Edit(w, "edProgramId")->setText(QStringLiteral("Shop1"));
    QTest::mouseClick(Edit(w, "edCommPort"), Qt::LeftButton); // the port chooser
    Find<QComboBox>(w, "cbBaudRate")->setCurrentText(QStringLiteral("19200"));
    Find<QComboBox>(w, "cbSwitchType")->setCurrentText(QStringLiteral("8 Port"));
    Edit(w, "edStoreNumber")->setText(QStringLiteral("12"));
    Edit(w, "edZip")->setText(QStringLiteral("44301"));
    QTest::keyClick(Edit(w, "edPhone"), Qt::Key_Home);
    QTest::keyClicks(Edit(w, "edPhone"), QStringLiteral("3305551234"));
    Click(w, "btnSave");
  });
  // true marks a new machine, so DoMaint asks for the model before the window opens. "Front" is
  // the id already in use, and the result is true once Save succeeds.
  ASSERT_TRUE(machine.DoMaint(true, {QStringLiteral("Front")}));
  EXPECT_EQ(modelChoices, 1);
  EXPECT_EQ(shownDriver, (QStringList{"Manufacturer Undefined", "Leaf", "ROM UNDEFINED"}));
  ASSERT_TRUE(machine.Ecr());
  EXPECT_EQ(machine.Ecr()->ClassName(), "tMachTestLeaf");
  EXPECT_EQ(machine.MachineId, QStringLiteral("Back"));
  EXPECT_EQ(machine.ProgramID, QStringLiteral("Shop1"));
  EXPECT_EQ(machine.CommPort, QStringLiteral("Direct to COM4"));
  EXPECT_EQ(machine.BaudRate, 19200);
  EXPECT_EQ(machine.SwitchType, QStringLiteral("8 Port"));
  EXPECT_EQ(machine.StoreNumber, 12);
  EXPECT_EQ(machine.Zip, 44301);
  EXPECT_EQ(machine.Phone, QStringLiteral("(330) 555-1234"));
  EXPECT_EQ(machine.Fax, QString()); // nothing typed: nothing stored, not the picture's literals
}

// Cancelling the model throws EUserAbort and leaves the machine without a driver. processEvents
// lets any queued showing run, so opened stays false only if no window was opened.
TEST_F(TfmMachineMaintTest, CancellingTheModelChoiceOpensNoWindow) {
  cancelModelChoice = true;
  tMachine machine;
  bool opened = false;
  WhenShown([&](QWidget*) { opened = true; });
  EXPECT_THROW(machine.DoMaint(true, {}), EUserAbort);
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  EXPECT_EQ(machine.Ecr(), nullptr);
}

// Each case builds a fresh machine, so no change carries over from one case to the next. Ids are
// compared ignoring case, even for the machine's own id. The id is checked before the Program ID.
// Currency above 255 is refused. The machine stays unchanged, which shows that the checks run
// before any field is copied into it.
TEST_F(TfmMachineMaintTest, EachSaveCheckStopsWithItsMessageAndFocus) {
  using Kind = Prompter::Kind;
  struct Case {
    const char* name;
    bool isNew;
    std::function<void(QWidget*)> change;
    Kind kind;
    const char* message;
    const char* focus;
  };
  auto setText = [](const char* field, const char* text) {
    return [=](QWidget* w) { Edit(w, field)->setText(QString::fromLatin1(text)); };
  };
  const Case cases[] = {
      {"new id used in other letters", true, setText("edMachineId", "back"), Kind::Error,
       "This Machine ID is already being used", "edMachineId"},
      {"own id in other letters", false, setText("edMachineId", "front"), Kind::Error,
       "This Machine ID is already being used", "edMachineId"},
      {"empty id", false, setText("edMachineId", ""), Kind::Warning, "Please enter a Machine ID", "edMachineId"},
      {"empty id before empty program id", false,
       [](QWidget* w) {
         Edit(w, "edMachineId")->clear();
         Edit(w, "edProgramId")->clear();
       },
       Kind::Warning, "Please enter a Machine ID", "edMachineId"},
      {"empty program id", false, setText("edProgramId", ""), Kind::Warning, "Please enter a Program ID",
       "edProgramId"},
      {"empty port", false, setText("edCommPort", ""), Kind::Warning, "Please enter a Comm Port", "edCommPort"},
      {"no baud rate", false, [](QWidget* w) { Find<QComboBox>(w, "cbBaudRate")->setCurrentIndex(-1); },
       Kind::Warning, "Please enter a Baud Rate", "cbBaudRate"},
      {"store number not whole", false, setText("edStoreNumber", "12a"), Kind::Error,
       "'12a' is not a valid integer value", "edStoreNumber"},
      {"currency over a byte", false, setText("edCurrency", "256"), Kind::Error, "'256' is not a valid integer value",
       "edCurrency"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<tMachine> machine = Existing();
    MachineMaintRequest request{*machine, c.isNew, {QStringLiteral("Front"), QStringLiteral("Back")}};
    TfmMachineMaint form(request);
    ShowActive(form);
    c.change(&form);
    // Messages are cleared after the change, so only the message from Save is counted.
    prompter.shown.clear();
    Click(&form, "btnSave");
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, QString::fromLatin1(c.message));
    EXPECT_EQ(prompter.shown[0].kind, c.kind);
    EXPECT_EQ(prompter.shown[0].buttons, int(Prompter::Ok));
    ASSERT_TRUE(form.focusWidget());
    EXPECT_EQ(form.focusWidget()->objectName(), QString::fromLatin1(c.focus));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(machine->MachineId, QStringLiteral("Front")); // nothing copied
    EXPECT_EQ(machine->StoreNumber, 12);
  }
}

// "Front" is in the list of used ids but is the machine's own id, unchanged, so Save passes. The
// City edit is stored, and Zip and Currency keep their values.
TEST_F(TfmMachineMaintTest, EditingWithoutChangingTheIdSavesThoughTheIdIsUsed) {
  std::unique_ptr<tMachine> machine = Existing();
  MachineMaintRequest request{*machine, false, {QStringLiteral("Front"), QStringLiteral("Back")}};
  TfmMachineMaint form(request);
  ShowActive(form);
  EXPECT_EQ(Edit(&form, "edPhone")->text(), QStringLiteral("(330) 555-1234"));
  EXPECT_EQ(Find<QComboBox>(&form, "cbSwitchType")->currentText(), QStringLiteral("4 Port"));
  Edit(&form, "edCity")->setText(QStringLiteral("Akron"));
  Click(&form, "btnSave");
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(machine->City, QStringLiteral("Akron"));
  EXPECT_EQ(machine->Zip, 44301);
  EXPECT_EQ(machine->Currency, 2);
  Shot(form, "MachineMaintenance.png");
}

// Loading the field renames nothing, while each typed key renames every program at once. Cancel
// puts the earlier program ids back and leaves ProgramID as "SetFront".
TEST_F(TfmMachineMaintTest, TypingAProgramIdRenamesEveryProgramAndCancelPutsThemBack) {
  std::unique_ptr<tMachine> machine = Existing();
  const QStringList before = ProgramIds(*machine);
  MachineMaintRequest request{*machine, false, {QStringLiteral("Front")}};
  TfmMachineMaint form(request);
  ShowActive(form);
  EXPECT_EQ(ProgramIds(*machine), before); // loading the field renames nothing
  QLineEdit* programId = Edit(&form, "edProgramId");
  programId->selectAll();
  QTest::keyClicks(programId, QStringLiteral("North"));
  EXPECT_EQ(ProgramIds(*machine), (QStringList{"North", "North"}));
  Click(&form, "btnCancel");
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(ProgramIds(*machine), before);
  EXPECT_EQ(machine->ProgramID, QStringLiteral("SetFront"));
}

// A baud rate of 300 matches no entry, so the combo box shows none (index -1). "cas-81" is shown
// as "CAS-81", matched ignoring case. Save asks for a rate and leaves 300 stored.
TEST_F(TfmMachineMaintTest, ABaudRateNotInTheListShowsNoneAndSaveAsksForOne) {
  std::unique_ptr<tMachine> machine = Existing();
  machine->BaudRate = 300;
  machine->SwitchType = QStringLiteral("cas-81");
  MachineMaintRequest request{*machine, false, {QStringLiteral("Front")}};
  TfmMachineMaint form(request);
  ShowActive(form);
  EXPECT_EQ(Find<QComboBox>(&form, "cbBaudRate")->currentIndex(), -1);
  EXPECT_EQ(Find<QComboBox>(&form, "cbSwitchType")->currentText(), QStringLiteral("CAS-81"));
  Click(&form, "btnSave");
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Please enter a Baud Rate")});
  EXPECT_EQ(machine->BaudRate, 300);
}

// The editor is given the Program ID typed in the field as its default, and it renames program 2.
// Cancel on the window then undoes that change as well.
TEST_F(TfmMachineMaintTest, EditEcrOpensTheProgramIdEditorWithTheTypedDefault) {
  QString defaultId;
  ScopedForm<PrgIdRequest> editor([&](PrgIdRequest& r) {
    defaultId = r.defaultId;
    r.ecr.Prg(2)->SetProgramID(QStringLiteral("Bravo1"));
    return EcrForms::FormOk;
  });
  std::unique_ptr<tMachine> machine = Existing();
  MachineMaintRequest request{*machine, false, {QStringLiteral("Front")}};
  TfmMachineMaint form(request);
  Edit(&form, "edProgramId")->setText(QStringLiteral("Typed"));
  Click(&form, "btnEditEcr");
  EXPECT_EQ(defaultId, QStringLiteral("Typed"));
  EXPECT_EQ(machine->Ecr()->Prg(2)->ProgramID(), QStringLiteral("Bravo1"));
  Click(&form, "btnCancel"); // Cancel undoes the editor's changes as well
  EXPECT_EQ(machine->Ecr()->Prg(2)->ProgramID(), QString());
}

// The Zip takes digits only: a separator typed never joins the digits after it ("1.2" is 1,
// never 12), ".5" typed over the code selected keeps the code, and Save stores what it shows.
TEST_F(TfmMachineMaintTest, ASeparatorTypedIntoTheZipNeverJoinsItsDigits) {
  // Each case gives the keys typed over the selected code, the text the field then shows, and the
  // value Save stores. For example, "1.2" shows 1 and stores 1.
  const struct {
    const char* typed;
    const char* shown;
    qint32 stored;
  } cases[] = {{"1.2", "1", 1}, {"4430,1", "4430", 4430}, {".5", "44301", 44301}, {",5", "44301", 44301}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::unique_ptr<tMachine> machine = Existing();
    MachineMaintRequest request{*machine, false, {QStringLiteral("Front")}};
    TfmMachineMaint form(request);
    ShowActive(form);
    QLineEdit* zip = Edit(&form, "edZip");
    // Tab focus selects the whole code, so the first accepted key replaces it.
    zip->setFocus(Qt::TabFocusReason); // as Tab comes to it: the code selected
    QTest::keyClicks(zip, QLatin1String(c.typed));
    EXPECT_EQ(zip->text(), QLatin1String(c.shown));
    Click(&form, "btnSave");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(machine->Zip, c.stored);
  }
}

// Every box of the window that holds a whole number (found by the number it shows: the
// Zip, the machine's, store's and switch's numbers, the currency's decimal places) typed,
// pasted into and selected by generated keystrokes, under a comma and under a point: a
// separator never joins the digits typed after it, whatever the keys around it, and Save
// stores the number the box shows, or refuses it with the reason. A failing run names its
// seed and its keystrokes.
TEST_F(TfmMachineMaintTest, EveryWholeNumberBoxSavesTheNumberItShows) {
  // Each box has its field name, a getter for the stored value, its digit count and its range.
  // Currency is limited to 0 through 255.
  const struct {
    const char* edit;
    qint32 (*stored)(const tMachine&);
    int digits, lowest, highest;
  } boxes[] = {
      {"edZip", [](const tMachine& m) { return m.Zip; }, 5, 0, 0},
      {"edMachineNumber", [](const tMachine& m) { return m.MachineNumber; }, 4, 0, 0},
      {"edStoreNumber", [](const tMachine& m) { return m.StoreNumber; }, 4, 0, 0},
      {"edSwitchNumber", [](const tMachine& m) { return m.SwitchNumber; }, 4, 0, 0},
      {"edCurrency", [](const tMachine& m) { return qint32(m.Currency); }, 3, 0, 255},
  };
  {
    // The boxes that show a whole number are these, and no others.
    std::unique_ptr<tMachine> machine = Existing();
    // On a freshly opened window, the editable line edits whose text is all digits must be exactly
    // the boxes in the table. A new numeric field that is missing from the table fails here.
    MachineMaintRequest request{*machine, false, {QStringLiteral("Front")}};
    TfmMachineMaint form(request);
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    QStringList found, known;
    for (const QLineEdit* edit : form.findChildren<QLineEdit*>())
      if (!edit->isReadOnly() && whole.match(edit->text()).hasMatch()) found << edit->objectName();
    for (const auto& b : boxes) known << QLatin1String(b.edit);
    found.sort();
    known.sort();
    ASSERT_EQ(found, known);
  }
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.edit);
    // These are held outside the lambdas so that enter can rebuild them for each walk. The form is
    // reset first because it refers to request and machine.
    std::unique_ptr<tMachine> machine;
    std::unique_ptr<MachineMaintRequest> request;
    std::unique_ptr<TfmMachineMaint> form;
    QLineEdit* edit = nullptr;
    WholeNumberTyping::Box box;
    box.digits = b.digits;
    box.lowest = b.lowest;
    box.highest = b.highest;
    box.enter = [&](const QString& value) {
      form.reset();
      machine = Existing();
      request = std::make_unique<MachineMaintRequest>(MachineMaintRequest{*machine, false, {QStringLiteral("Front")}});
      form = std::make_unique<TfmMachineMaint>(*request);
      ShowActive(*form);
      edit = Edit(form.get(), b.edit);
      edit->setText(value);
      WholeNumberTyping::TabInto(*edit);
      prompter.shown.clear();
    };
    // LineEditParts fills in the box's typing actions. The getter returns the current edit because
    // enter replaces it on every rebuild.
    WholeNumberTyping::LineEditParts(box, [&] { return edit; });
    // Presses Save. A refusal is accepted only if a message was shown. An accepted save must store
    // exactly the whole number the field showed. Returns an empty string on success and a
    // description of the failure otherwise.
    box.leave = [&]() -> QString {
      const QString shown = edit->text();
      Click(form.get(), "btnSave");
      if (form->result() != QDialog::Accepted)
        return !prompter.shown.isEmpty() ? QString() : QStringLiteral("Save refused \"%1\" without a word").arg(shown);
      bool whole = false;
      if (b.stored(*machine) != shown.toInt(&whole) || !whole)
        return QStringLiteral("it showed \"%1\" when it was left and stored %2").arg(shown).arg(b.stored(*machine));
      return {};
    };
    // Each locale gets its own ScopedProgramRegion. The fixed seed makes the generated keystrokes
    // repeat from run to run, and an empty result means every walk passed.
    const auto region = [](const QLocale& locale) { return std::make_shared<ScopedProgramRegion>(locale); };
    constexpr unsigned kNumbersSeed = 60105;
    EXPECT_EQ(WholeNumberTyping::WalkInLocales(box, kNumbersSeed, region), "");
  }
}
