// The memory allocation's windows, opened as the user opens them: the program's Maintain
// asks the form registry for its maintenance form.
#include "FormsFixture.h"

#include "model/tMachine.h"
#include "store/streaming/StreamRegistry.h"
#include "programming/framework/tEcrPrgCrs3000MemAllocV221.h"
#include "programming/framework/tEcrPrgCrs3000MemAllocV402.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// Fixture for the memory allocation windows. It adds only a helper that builds a fresh program for
// each test, so no test sees another's stored row.
class MemAllocForms : public FormsFixture {
protected:
  // Builds a program of class P through tEcrFnct::New with a null argument. The unique_ptr ends
  // its life with the test body.
  template <class P>
  std::unique_ptr<P> Program() {
    return tEcrFnct::New<P>(nullptr);
  }
};

// Each edit takes no more characters than its limit, and shows a stored count wider than
// that whole: typing may shorten it but never make it longer again than the limit.
TEST_F(MemAllocForms, TheEditsTakeNoMoreCharactersThanTheirLimitsAndShowAWiderCountWhole) {
  auto program = Program<tEcrPrgCrs3000MemAllocV221>();
  // The value is stored before Maintain so the window reads it when it opens. The checks after
  // Maintain compare what the window wrote back against it.
  Store(*program, "Price Schedule", 1234);
  struct Limit {
    const char* edit;
    int most;
  };
  // Each entry pairs an edit's object name with the maxLength the window must give it. ASSERT_NE
  // inside the lambda returns only from the lambda, so a missing edit still lets the stored-value
  // checks after Maintain run.
  const Limit limits[] = {{"edtRomVersion", 5},     {"edtPLU", 4},         {"edtPriceSchedule", 4},
                          {"edtCondimentTable", 3}, {"edtCondimentChain", 3}, {"edtCoupon", 2},
                          {"edtEmployee", 3},       {"edtCashier", 3},     {"edtShiftInDay", 2},
                          {"edtProdMixGroup", 2},   {"edtItemTrans", 2},   {"edtOrderTrack", 4},
                          {"edtElectronicJournal", 4}, {"edtInventoryRecipe", 3}, {"edtInventoryItems", 3},
                          {"edtCreditTracking", 3}, {"edtDiscountCatagory", 3}};
  // Maintain opens the program's maintenance window and runs the lambda over it. Without a button
  // name it closes the window so that the edits are kept, unlike the tests below that pass
  // "btnCancel".
  Maintain(*program, [&](QWidget* form) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Memory Allocation"));
    for (const Limit& limit : limits) {
      auto* edit = form->findChild<QLineEdit*>(QLatin1String(limit.edit));
      ASSERT_NE(edit, nullptr) << limit.edit;
      EXPECT_EQ(edit->maxLength(), limit.most) << limit.edit;
    }
    auto* plu = form->findChild<QLineEdit*>(QStringLiteral("edtPLU"));
    plu->setFocus();
    plu->selectAll();
    // Six digits are typed over a four-character limit. QLineEdit drops keys past maxLength, so
    // the text stops at "1234", and that is the PLU stored after Maintain.
    QTest::keyClicks(plu, QStringLiteral("123456"));
    EXPECT_EQ(plu->text(), QStringLiteral("1234"));
    // Tab moves the focus out of the edit, so the window sees the field left as a user would leave
    // it before the next edit is worked.
    QTest::keyClick(plu, Qt::Key_Tab);
    // The price tables' 1234 shows whole in its three-character edit; with a digit taken
    // away it takes no other.
    auto* schedules = form->findChild<QLineEdit*>(QStringLiteral("edtPriceSchedule"));
    EXPECT_EQ(schedules->text(), QStringLiteral("1234"));
    schedules->setFocus();
    // end(false) moves the cursor after the last digit without selecting, so the Backspace below
    // removes only the final 4.
    schedules->end(false);
    QTest::keyClick(schedules, Qt::Key_Backspace);
    QTest::keyClicks(schedules, QStringLiteral("9"));
    EXPECT_EQ(schedules->text(), QStringLiteral("123"));
    QTest::keyClick(schedules, Qt::Key_Tab);
    // A new program's ROM version shows as five zeros, which fills its five-character limit
    // exactly.
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("edtRomVersion"))->text(), QStringLiteral("00000"));
    // The 2.21 window shows this box; the 4.02 test below expects the same name hidden.
    EXPECT_FALSE(form->findChild<QCheckBox*>(QStringLiteral("chkProtectedPrePoll"))->isHidden());
  });
  // Maintain has closed the window by now, so these read what it wrote back: the typed PLU and the
  // shortened price schedule.
  EXPECT_EQ(Stored(*program, "PLU").toInt(), 1234);
  EXPECT_EQ(Stored(*program, "Price Schedule").toInt(), 123);
  // prompter records every message the window shows. An empty list proves that neither edit raised
  // a warning.
  EXPECT_TRUE(prompter.shown.isEmpty()) << "no other check is made";
}

TEST_F(MemAllocForms, TimePeriodIsChosenFromTwelveToFortyEight) {
  auto program = Program<tEcrPrgCrs3000MemAllocV221>();
  Maintain(*program, [](QWidget* form) {
    auto* periods = form->findChild<QComboBox*>(QStringLiteral("cbxTimePeriod"));
    // Four items are offered, and the last one, at index 3, reads "48".
    ASSERT_EQ(periods->count(), 4);
    EXPECT_EQ(periods->itemText(3), QStringLiteral("48"));
    EXPECT_EQ(periods->currentIndex(), -1); // a new table's 0 is none of them
  });
  EXPECT_EQ(Stored(*program, "Time Period").toInt(), 0); // and OK keeps it
  // A stored 24 must select the item whose text is that number when the window opens again.
  Store(*program, "Time Period", 24);
  Maintain(*program, [](QWidget* form) {
    auto* periods = form->findChild<QComboBox*>(QStringLiteral("cbxTimePeriod"));
    EXPECT_EQ(periods->currentText(), QStringLiteral("24"));
    // setCurrentIndex does not emit activated, because Qt raises that signal only for a user's
    // choice. It is emitted by hand here to stand for one.
    periods->setCurrentIndex(3);
    Q_EMIT periods->activated(3);
  });
  // Item 3 stores 48, the item's number rather than its index.
  EXPECT_EQ(Stored(*program, "Time Period").toInt(), 48);
}

TEST_F(MemAllocForms, The402FormShowsItsOwnFieldsAndTheLanguagesByName) {
  auto program = Program<tEcrPrgCrs3000MemAllocV402>();
  Store(*program, "RCPT Language", 7);
  Maintain(*program, [](QWidget* form) {
    // Hidden controls still exist in the 4.02 window. The two names checked next return nullptr
    // from findChild because that window never creates them.
    for (const char* hidden : {"chkProtectedPrePoll", "edtSpecItmStock"})
      EXPECT_TRUE(form->findChild<QWidget*>(QLatin1String(hidden))->isHidden()) << hidden;
    for (const char* gone : {"edtCreditTracking", "edtDiscountCatagory"})
      EXPECT_EQ(form->findChild<QWidget*>(QLatin1String(gone)), nullptr) << gone;
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("edtKPGDesc"))->maxLength(), 2);
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("edtTwoByteCodes"))->maxLength(), 4);
    auto* kp = form->findChild<QComboBox*>(QStringLiteral("cbxKPLanguage"));
    auto* receipt = form->findChild<QComboBox*>(QStringLiteral("cbxRCPTLanguage"));
    // The language lists hold three names, and a new row's 0 shows as English.
    EXPECT_EQ(kp->count(), 3);
    EXPECT_EQ(kp->currentText(), QStringLiteral("English"));
    EXPECT_EQ(receipt->currentText(), QStringLiteral("English")); // 7 is no language
    // Item indexes are what is stored here: KP gets 2 and the receipt gets 1. The time period, by
    // contrast, stores its item text.
    kp->setCurrentIndex(2);
    Q_EMIT kp->activated(2);
    receipt->setCurrentIndex(1);
    Q_EMIT receipt->activated(1);
  });
  EXPECT_EQ(Stored(*program, "KP Language").toInt(), 2);
  EXPECT_EQ(Stored(*program, "RCPT Language").toInt(), 1);
}

// A language may be typed: the name in any letter case, or anything else for English.
TEST_F(MemAllocForms, A402LanguageTypedByNameIsStoredAsItsNumber) {
  auto program = Program<tEcrPrgCrs3000MemAllocV402>();
  Maintain(*program, [](QWidget* form) {
    auto* kp = form->findChild<QComboBox*>(QStringLiteral("cbxKPLanguage"));
    auto* receipt = form->findChild<QComboBox*>(QStringLiteral("cbxRCPTLanguage"));
    ASSERT_TRUE(kp->isEditable());
    kp->lineEdit()->selectAll();
    // The digit and the space are refused as they are typed, so the edit holds only the lowercase
    // name.
    QTest::keyClicks(kp->lineEdit(), QStringLiteral("korean 2"));
    EXPECT_EQ(kp->currentText(), QStringLiteral("korean")) << "only letters are taken";
    // editingFinished stands for leaving the field. The window then matches the name in any letter
    // case and shows it spelled as in its list.
    Q_EMIT kp->lineEdit()->editingFinished();
    EXPECT_EQ(kp->currentText(), QStringLiteral("Korean"));
    receipt->lineEdit()->selectAll();
    QTest::keyClicks(receipt->lineEdit(), QStringLiteral("French"));
    Q_EMIT receipt->lineEdit()->editingFinished();
    // French is in no list, so the text falls back to English, and index 0 is stored.
    EXPECT_EQ(receipt->currentText(), QStringLiteral("English"));
  });
  EXPECT_EQ(Stored(*program, "KP Language").toInt(), 2);
  EXPECT_EQ(Stored(*program, "RCPT Language").toInt(), 0);
}

TEST_F(MemAllocForms, CancelLeavesTheRowAsItWas) {
  auto program = Program<tEcrPrgCrs3000MemAllocV221>();
  Maintain(
      *program,
      [](QWidget* form) {
        auto* box = form->findChild<QCheckBox*>(QStringLiteral("chkLogo"));
        box->click();
        auto* cashiers = form->findChild<QLineEdit*>(QStringLiteral("edtCashier"));
        cashiers->setText(QStringLiteral("12"));
        // QLineEdit::setText clears the modified flag, so it is set again here to make the text
        // count as typed before editingFinished is raised.
        cashiers->setModified(true); // as typed
        Q_EMIT cashiers->editingFinished();
      },
      "btnCancel");
  // Neither the toggled logo box nor the typed cashier count reaches the row.
  EXPECT_FALSE(Stored(*program, "Logo").toBool());
  EXPECT_EQ(Stored(*program, "Cashier").toInt(), 0);
}
} // namespace

// An edit in a program's window of data received from the register stamps "Last Saved"
// with the time of the edit; a window closed with nothing changed keeps the stamp, and a
// program never received stays without one ("Never").
TEST_F(MemAllocForms, AnEditOfReceivedDataStampsItsTimeAsLastSaved) {
  // The same typing is reused for the received program and for the never-received one, so only the
  // stamp's starting state differs between them.
  const auto typeCount = [](QWidget* form) {
    auto* plu = form->findChild<QLineEdit*>(QStringLiteral("edtPLU"));
    plu->setFocus();
    plu->selectAll();
    QTest::keyClicks(plu, QStringLiteral("12"));
    QTest::keyClick(plu, Qt::Key_Tab);
  };
  auto program = Program<tEcrPrgCrs3000MemAllocV221>();
  const TDateTime received = TDateTime::FromQDateTime(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
  // A received stamp is set first, so that "nothing changed" can be checked against a known value.
  program->SetLastSvd(received);
  // The window is opened and closed without touching any control.
  Maintain(*program, [](QWidget*) {});
  EXPECT_EQ(program->LastSvd().Days(), received.Days()) << "nothing was changed";

  // The fixture's clock is advanced, so the edit's stamp comes from it rather than from the real
  // time.
  clock.Advance(60 * 60 * 1000);
  Maintain(*program, typeCount);
  EXPECT_EQ(Stored(*program, "PLU").toInt(), 12);
  // Days() is a floating count, so the stamp is compared within a tolerance of 1e-9 days.
  EXPECT_NEAR(program->LastSvd().Days(), TDateTime::FromQDateTime(QDateTime(QDate(2026, 3, 4), QTime(11, 30))).Days(), 1e-9);

  auto never = Program<tEcrPrgCrs3000MemAllocV221>();
  Maintain(*never, typeCount);
  // A zero stamp stays zero even after an edit, so the window keeps showing "Never".
  EXPECT_TRUE(never->LastSvd().IsZero());
}

// Machines that share a Program ID share its memory allocation: the window of one says
// whose values it shows, so another register's are not taken for its own.
TEST_F(MemAllocForms, TheWindowSaysWhoseAllocationItShows) {
  // Builds a machine with the given id and ROM class. Every program on it gets the same Program
  // ID, so both machines share one allocation.
  const auto machine = [](const char* id, const char* romClass) {
    auto m = std::make_unique<tMachine>();
    m->MachineId = QLatin1String(id);
    m->SetEcr(tEcr::New(ClassByName(QLatin1String(romClass))));
    // Programs are numbered from 1 up to PrgCount inclusive.
    for (int i = 1; i <= m->Ecr()->PrgCount(); ++i) m->Ecr()->Prg(i)->SetProgramID(QStringLiteral("SHOPW"));
    return m;
  };
  // The same class name is looked up on both machines, so both reach the allocation shared through
  // their Program ID.
  const auto alloc = [](const tMachine& m) -> tEcrPrg& {
    return *m.Ecr()->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000MemAllocV302"));
  };
  const auto front = machine("Front", "tEcrCrs3000V0302");
  const auto back = machine("Back", "tEcrCrs3000V0304");
  // A work file holding one framed record is written; its 1000 is what both windows later show in
  // edtPLU.
  QFile received(WorkFile(QStringLiteral("back.ecr"), {Framed(MemAllocRecord("03.04", 1000))}));
  // Only Back reads the file, which makes Back the allocation's origin.
  alloc(*back).ReadBlockFile(received);
  // Opens the window, checks the origin line and the shared PLU, and returns the line's text. It
  // closes through Cancel, so showing the window changes neither the values nor their owner.
  const auto shown = [](tEcrPrg& program) {
    QString text;
    Maintain(program, [&](QWidget* form) {
      auto* line = form->findChild<QLabel*>(QStringLiteral("lblOrigin"));
      ASSERT_NE(line, nullptr);
      EXPECT_FALSE(line->isHidden());
      EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("edtPLU"))->text(), QStringLiteral("1000"));
      text = line->text();
    }, "btnCancel");
    return text;
  };
  // Front's window shows Back's received values and says so, naming both machines and the shared
  // Program ID.
  EXPECT_EQ(shown(alloc(*front)),
            QStringLiteral("These are the values of Back's memory allocation, not Front's: the machines of Program ID "
                           "\"SHOPW\" keep one, and it was received from or changed for Back. A change here keeps it "
                           "Back's, and Front is not sent it: Save a Program from Front to receive its own."));
  EXPECT_EQ(shown(alloc(*back)),
            QStringLiteral("Back's own memory allocation, received from its register or changed for it here."));
}
