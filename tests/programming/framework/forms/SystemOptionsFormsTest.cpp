// The five system options tables edited in their windows as the user opens them: each
// program's Maintain over its real table, a control for every field, the lists that stand
// for numbers, and the limits checked on leaving a control and again on OK.
#include "FormsFixture.h"

#include "platform/engine/EngineConfig.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/tEcrPrgCrs3000MiscCtrl.h"
#include "programming/tables/tEcrPrgCrs3000PrntCtrl.h"
#include "programming/tables/tEcrPrgCrs3000SystemOptions.h"
#include "programming/tables/tEcrPrgCrs3000TaxCtrl.h"
#include "programming/tables/tEcrPrgCrs3000TrnsCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
using Factory = std::unique_ptr<tEcrPrgCrs3000Table> (*)();

// Builds a program of class P through tEcrFnct::New with a null argument. Its address fits
// Factory, so a case table can hold the builder and each case gets a fresh program.
template <class P>
std::unique_ptr<tEcrPrgCrs3000Table> Prg() {
  return tEcrFnct::New<P>(nullptr);
}

// Fixture for the system options windows. Its helpers drive controls by object name as a user
// would, for use inside the lambda given to Maintain.
class SystemOptionsForms_ : public FormsFixture {
protected:
  // Finds a child control by object name and type. EXPECT_NE records a missing control under its
  // name but still returns the null pointer to the caller.
  template <class W>
  static W* Control(QWidget* form, const char* name) {
    auto* widget = form->findChild<W*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // Types into an edit as the user does; leave: then Tab out of it.
  static void Type(QWidget* form, const char* edit, const QString& text, bool leave = true) {
    // The focus is given first so that the Tab below leaves this edit, which is the step where the
    // window checks the range.
    auto* line = Control<QLineEdit>(form, edit);
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, text);
    // With leave false the edit keeps the focus, as OK is pressed in the test that checks values
    // corrected by OK alone.
    if (leave) QTest::keyClick(line, Qt::Key_Tab);
  }
  // setCurrentIndex emits no activated signal, because Qt raises it only for a user's choice. It
  // is emitted here to stand for one.
  static void Choose(QWidget* form, const char* combo, int index) {
    auto* box = Control<QComboBox>(form, combo);
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
  }
  // Types over an editable drop-down's text without choosing from its list.
  static void TypeOver(QWidget* form, const char* combo, const QString& text) {
    // Only the line edit's text changes: no index is set and activated is not emitted, so the
    // window is left to resolve the typed text itself.
    auto* box = Control<QComboBox>(form, combo);
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
  }
  // A click on OK that does not move the focus, so an edit that still has the focus is left
  // unchecked by focus loss.
  static void PressOK(QWidget* form) { Control<QPushButton>(form, "btnOK")->click(); }
};

// One window under test: its form class name, the builder of its program, and the table fields
// that window has no control for.
struct FormCase {
  const char* formClass;
  Factory program;
  // Fields named here must be bound zero times. Every other field of the layout must be bound
  // exactly once.
  QStringList withoutControl;
};

TEST_F(SystemOptionsForms_, EveryFieldHasOneControlButThoseTheWindowLeavesOut) {
  const FormCase cases[] = {
      {"TfrmEcrPrgCrs3000SysOptns", Prg<tEcrPrgCrs3000SystemOptions>, {}},
      {"TfrmEcrPrgCrs3000SysOptns402",
       Prg<tEcrPrgCrs3000SystemOptions402>,
       {QStringLiteral("Open Drwr After Z1"), QStringLiteral("Open Drwr After Z2")}},
      // The base windows have no control for the 3.04 family's flags that their tables keep.
      {"TfrmEcrPrgCrs3000TrnsCtrl", Prg<tEcrPrgCrs3000TrnsCtrl>, {QStringLiteral("NRGT Calc Station")}},
      {"TfrmEcrPrgCrs3000TrnsCtrl304", Prg<tEcrPrgCrs3000TrnsCtrl304>, {}},
      {"TfrmEcrPrgCrs3000TrnsCtrl402", Prg<tEcrPrgCrs3000TrnsCtrl402>, {}},
      {"TfrmEcrPrgCrs3000PrntCtrl", Prg<tEcrPrgCrs3000PrntCtrl>, {}},
      {"TfrmEcrPrgCrs3000PrntCtrl402", Prg<tEcrPrgCrs3000PrntCtrl402>, {}},
      {"TfrmEcrPrgCrs3000TaxCtrl", Prg<tEcrPrgCrs3000TaxCtrl>, {}},
      {"TfrmEcrPrgCrs3000TaxCtrl402", Prg<tEcrPrgCrs3000TaxCtrl402>, {QStringLiteral("GST Taxed By Rate 1and2")}},
      {"TfrmEcrPrgCrs3000MiscCtrl", Prg<tEcrPrgCrs3000MiscCtrl>, {QStringLiteral("Coded Output in EJ")}},
      {"TfrmEcrPrgCrs3000MiscCtrl304", Prg<tEcrPrgCrs3000MiscCtrl304>, {}},
  };
  // Each case gets its own program and its own window, and SCOPED_TRACE names the form class in
  // any failure.
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.formClass);
    const auto program = c.program();
    // The program's definition must name the listed form class, so the window Maintain opens is
    // the one the case describes.
    EXPECT_STREQ(program->Definition().forms.maint, c.formClass);
    QStringList fields;
    for (const TFieldDef& def : program->Definition().layout.FieldDefs()) fields << def.name;
    Maintain(*program, [&](QWidget* form) {
      EXPECT_EQ(form->windowTitle(), QLatin1String(program->Definition().name));
      // Binder().Fields() lists one entry per control bound to a field. Counting each field's
      // entries finds both a missing control and a doubled one.
      const QStringList bound = dynamic_cast<TFrmEcrPrgMnt*>(form)->Binder().Fields();
      for (const QString& field : fields)
        EXPECT_EQ(bound.count(field), c.withoutControl.contains(field) ? 0 : 1) << field.toStdString();
      // The size check also catches bound names that are not fields of the layout at all.
      EXPECT_EQ(bound.size(), fields.size() - c.withoutControl.size());
    });
  }
}

// A new head's register number 0 typed again is what the user typed: it is checked too.
TEST_F(SystemOptionsForms_, ARegisterNumberOutsideOneTo24IsResetToOneWhenTheEditIsLeft) {
  const auto program = Prg<tEcrPrgCrs3000SystemOptions>();
  ASSERT_EQ(Stored(*program, "Reg Num").toInt(), 0);
  Maintain(*program, [&](QWidget* form) {
    // "0" is typed twice because the second time the edit already shows 1, so the typed text
    // differs from the shown one again. Each time the value is reset to 1 with one message.
    for (const char* wrong : {"0", "0", "25"}) {
      // The messages are cleared per value, so each check sees only the message raised by its own
      // typing.
      prompter.shown.clear();
      Type(form, "edtRegNum", QLatin1String(wrong));
      EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Valid range is 1-24")}) << wrong;
      EXPECT_EQ(Control<QLineEdit>(form, "edtRegNum")->text(), QStringLiteral("1")) << wrong;
    }
    prompter.shown.clear();
    Type(form, "edtRegNum", QStringLiteral("24"));
    EXPECT_TRUE(prompter.shown.isEmpty());
  });
  EXPECT_EQ(Stored(*program, "Reg Num").toInt(), 24);
  // An emptied number is sent as 0, so it is out of range too.
  Maintain(*program, [&](QWidget* form) {
    auto* edit = Control<QLineEdit>(form, "edtRegNum");
    edit->setFocus();
    edit->selectAll();
    // Delete empties the selected text, and Tab then checks an empty edit, which counts as 0.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
  });
  // The reset 1 is what OK stores.
  EXPECT_EQ(Stored(*program, "Reg Num").toInt(), 1);
}

// A register number the row holds (a new head's 0, a received 99) is kept by OK without a
// word: the window's range holds what is typed.
TEST_F(SystemOptionsForms_, AStoredRegisterNumberOutsideTheRangeIsKeptByOK) {
  const auto program = Prg<tEcrPrgCrs3000SystemOptions>();
  // Both an unset 0 and a received 99 lie outside 1 to 24.
  for (const int stored : {0, 99}) {
    Store(*program, "Reg Num", stored);
    prompter.shown.clear();
    Maintain(*program, [&](QWidget* form) {
      EXPECT_EQ(Control<QLineEdit>(form, "edtRegNum")->text(), QString::number(stored));
      // OK on an untouched edit raises no message and stores the value as it was.
      PressOK(form);
      EXPECT_EQ(prompter.Texts(), QStringList{});
    });
    EXPECT_EQ(Stored(*program, "Reg Num").toInt(), stored);
  }
  // Typed again, the stored 99 is checked as any value typed.
  Maintain(*program, [&](QWidget* form) {
    prompter.shown.clear();
    // Typing the same 99 again counts as user input and is refused, with the edit reset to 1.
    Type(form, "edtRegNum", QStringLiteral("99"));
    EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Valid range is 1-24")});
  });
  EXPECT_EQ(Stored(*program, "Reg Num").toInt(), 1);
}

// The 3.04 windows too: their record's field holds no more, and a value it cannot hold is
// refused where it is typed, not at the send.
TEST_F(SystemOptionsForms_, AmountsAboveTheRegistersSevenDigitsAreCutTo99999_99) {
  struct Case {
    Factory program;
    const char* edit;
    const char* field;
    // Whether the window caps the value. Every case below sets it true, so the uncapped branches
    // of the checks that follow are not reached.
    bool checked;
  };
  // The same two fields are checked across the base, 3.04 and 4.02 windows that carry them.
  const Case cases[] = {{Prg<tEcrPrgCrs3000TrnsCtrl>, "edtCshinDrwrLmt", "Csh in Drwr Lmt", true},
                        {Prg<tEcrPrgCrs3000TrnsCtrl402>, "edtCshinDrwrLmt", "Csh in Drwr Lmt", true},
                        {Prg<tEcrPrgCrs3000MiscCtrl>, "edtTaxSalesHalo", "Tax Sales Halo", true},
                        {Prg<tEcrPrgCrs3000TrnsCtrl304>, "edtCshinDrwrLmt", "Csh in Drwr Lmt", true},
                        {Prg<tEcrPrgCrs3000MiscCtrl304>, "edtTaxSalesHalo", "Tax Sales Halo", true}};
  for (const Case& c : cases) {
    const auto program = c.program();
    SCOPED_TRACE(program->ClassName().toStdString());
    prompter.shown.clear();
    Maintain(*program, [&](QWidget* form) {
      // 99999.99 is the largest accepted amount and raises no message.
      Type(form, c.edit, QStringLiteral("99999.99"));
      EXPECT_TRUE(prompter.shown.isEmpty());
      // One cent more is refused on leaving the edit, and the text is cut back to the maximum.
      Type(form, c.edit, QStringLiteral("100000.00"));
      const QStringList said = c.checked ? QStringList{QStringLiteral("Max Value is 99999.99")} : QStringList();
      EXPECT_EQ(prompter.Texts(), said);
      const QString shown = c.checked ? QStringLiteral("99999.99") : QStringLiteral("100000");
      EXPECT_EQ(Control<QLineEdit>(form, c.edit)->text(), shown);
    });
    // The stored amount matches the capped text, so the cap holds from the edit through to the
    // row.
    EXPECT_DOUBLE_EQ(Stored(*program, c.field).toDouble(), c.checked ? 99999.99 : 100000.0);
  }
}

TEST_F(SystemOptionsForms_, AValueTypedOutOfRangeIsCorrectedByOKEvenWhileItsEditHasTheFocus) {
  struct Case {
    Factory program;
    const char* edit;
    const char* typed;
    const char* field;
    const char* message;
    const char* corrected;
  };
  const Case cases[] = {
      {Prg<tEcrPrgCrs3000TrnsCtrl>, "edtCshinDrwrLmt", "100000", "Csh in Drwr Lmt", "Max Value is 99999.99",
       "99999.99"},
      {Prg<tEcrPrgCrs3000MiscCtrl>, "edtTaxSalesHalo", "250000.5", "Tax Sales Halo", "Max Value is 99999.99",
       "99999.99"},
      {Prg<tEcrPrgCrs3000SystemOptions402>, "edtRegNum", "30", "Reg Num", "Valid range is 1-24", "1"}};
  for (const Case& c : cases) {
    const auto program = c.program();
    SCOPED_TRACE(c.field);
    prompter.shown.clear();
    Maintain(*program, [&](QWidget* form) {
      // The edit is not left, so no range check runs before OK.
      Type(form, c.edit, QLatin1String(c.typed), false);
      PressOK(form); // a click that does not take the focus, as Ctrl+O
      EXPECT_TRUE(form->isVisible()); // the user sees the corrected value before it is stored
      EXPECT_EQ(prompter.Texts(), QStringList{QLatin1String(c.message)});
      EXPECT_EQ(Control<QLineEdit>(form, c.edit)->text(), QLatin1String(c.corrected));
      // A parameterized condition on the case's field, bound to the typed number, used to count
      // rows below.
      const QString typed = QStringLiteral("\"%1\" = ?").arg(QLatin1String(c.field));
      // No row of the program's local table holds the typed value while the window is still open.
      EXPECT_EQ(Rows(QLatin1String(EngineConfig::kProgDatabase), program->LocalTableName(), typed,
                     {QString::fromLatin1(c.typed).toDouble()}),
                0); // nothing posted
    });
    // After the window closes, the row holds the corrected value, compared as text.
    EXPECT_EQ(Stored(*program, c.field).toString(), QLatin1String(c.corrected));
  }
}

// The decimal point list offers 0 and 2. Item 0 stores 0.
TEST_F(SystemOptionsForms_, TheDecimalPointShowsZeroOrTwoAndStoresTheChoice) {
  const auto program = Prg<tEcrPrgCrs3000SystemOptions>();
  Store(*program, "Decimal Point", 2);
  Maintain(*program, [&](QWidget* form) {
    auto* box = Control<QComboBox>(form, "cbxDecimalPoint");
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->currentText(), QStringLiteral("2"));
    // Choosing item 0 stores 0 in place of the stored 2.
    Choose(form, "cbxDecimalPoint", 0);
  });
  EXPECT_EQ(Stored(*program, "Decimal Point").toInt(), 0);
  struct Case {
    int stored;
    const char* typed; // nullptr: nothing typed
    int after;
  };
  // Any other stored value shows as 2 and OK without a choice keeps it, as the register
  // sent it; typed text chooses the item it names, and text that names none changes nothing.
  for (const Case& c : {Case{3, nullptr, 3}, Case{2, "0", 0}, Case{0, "2", 2}, Case{2, "7", 2}, Case{3, "x", 3}}) {
    Store(*program, "Decimal Point", c.stored);
    Maintain(*program, [&](QWidget* form) {
      // Only the text is typed; no item is chosen from the list.
      if (c.typed) TypeOver(form, "cbxDecimalPoint", QLatin1String(c.typed));
    });
    EXPECT_EQ(Stored(*program, "Decimal Point").toInt(), c.after) << c.stored << " " << (c.typed ? c.typed : "");
  }
}

TEST_F(SystemOptionsForms_, ALaneShowsItsMethodAndANewTablesZeroStaysZero) {
  const auto program = Prg<tEcrPrgCrs3000SystemOptions>();
  Maintain(*program, [&](QWidget* form) {
    for (const char* lane : {"cbxLane1", "cbxLane2"}) {
      auto* box = Control<QComboBox>(form, lane);
      EXPECT_FALSE(box->isEditable()) << lane;
      // A new table's 0 matches no item, so no item is selected.
      EXPECT_EQ(box->currentIndex(), -1) << lane;
      // Item 1 is method 2, so a chosen index is stored plus one.
      EXPECT_EQ(box->itemText(1), QStringLiteral("2 = Manual Seven Digit Entry"));
    }
  });
  // With no item chosen, OK keeps the 0.
  EXPECT_EQ(Stored(*program, "Tracking Method Lane 1").toInt(), 0);
  EXPECT_EQ(Stored(*program, "Tracking Method Lane 2").toInt(), 0);
  Store(*program, "Tracking Method Lane 2", 2);
  Maintain(*program, [&](QWidget* form) {
    EXPECT_EQ(Control<QComboBox>(form, "cbxLane2")->currentText(), QStringLiteral("2 = Manual Seven Digit Entry"));
    // Item 0 stores 1 on both lanes.
    Choose(form, "cbxLane1", 0);
    Choose(form, "cbxLane2", 0);
  });
  EXPECT_EQ(Stored(*program, "Tracking Method Lane 1").toInt(), 1);
  EXPECT_EQ(Stored(*program, "Tracking Method Lane 2").toInt(), 1);
}

TEST_F(SystemOptionsForms_, TheDefaultDestinationIsChosenByNameAndNoChoiceKeepsIt) {
  const auto program = Prg<tEcrPrgCrs3000TrnsCtrl402>();
  // The name of each destination as the list shows it, indexed by its stored number.
  const char* const names[] = {"0 = No Destination", "1 = Eat In", "2 = Take Out", "3 = Track 1", "4 = Track 2"};
  for (int destination = 0; destination < 5; ++destination) {
    Store(*program, "Dflt Dest", destination);
    Maintain(*program, [&](QWidget* form) {
      EXPECT_EQ(Control<QComboBox>(form, "cbxDefaultDestination")->currentText(), QLatin1String(names[destination]));
      // The item opposite the stored one is chosen, so every pass changes the value; at
      // destination 2 the choice is the same item.
      Choose(form, "cbxDefaultDestination", 4 - destination);
    });
    EXPECT_EQ(Stored(*program, "Dflt Dest").toInt(), 4 - destination);
  }
  // 7 names no destination: no item is shown, and OK keeps the 7.
  Store(*program, "Dflt Dest", 7);
  Maintain(*program, [&](QWidget* form) {
    EXPECT_EQ(Control<QComboBox>(form, "cbxDefaultDestination")->currentIndex(), -1);
  });
  EXPECT_EQ(Stored(*program, "Dflt Dest").toInt(), 7);
  Store(*program, "Dflt Dest", 2);
  // Text that names no item leaves the stored 2 alone.
  Maintain(*program, [&](QWidget* form) { TypeOver(form, "cbxDefaultDestination", QStringLiteral("Delivery")); });
  EXPECT_EQ(Stored(*program, "Dflt Dest").toInt(), 2);
  // A name typed in another letter case still chooses its item, so 3 is stored.
  Maintain(*program, [&](QWidget* form) { TypeOver(form, "cbxDefaultDestination", QStringLiteral("3 = track 1")); });
  EXPECT_EQ(Stored(*program, "Dflt Dest").toInt(), 3);
}

TEST_F(SystemOptionsForms_, The304TransactionWindowTakesTheDestinationAsANumber) {
  const auto program = Prg<tEcrPrgCrs3000TrnsCtrl304>();
  Maintain(*program, [&](QWidget* form) {
    // The 3.04 window has no destination list; an edit takes its place.
    EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("cbxDefaultDestination")), nullptr);
    Type(form, "edtDfltDest", QStringLiteral("7"));
  });
  // A number with no name, 7, is stored as typed.
  EXPECT_EQ(Stored(*program, "Dflt Dest").toInt(), 7);
}

TEST_F(SystemOptionsForms_, The402TransactionWindowHidesEditAfterAuthorizationAndNamesTheTrainingModeLimit) {
  struct Case {
    Factory program;
    bool hidden;
    const char* timeLabel;
  };
  // The base window shows the box and the older label; the 4.02 window hides the box and relabels
  // the time limit.
  for (const Case& c : {Case{Prg<tEcrPrgCrs3000TrnsCtrl>, false, "Open Drawer Time Limit"},
                        Case{Prg<tEcrPrgCrs3000TrnsCtrl402>, true, "Open Drwr Trng Mode Lmt"}}) {
    const auto program = c.program();
    Maintain(*program, [&](QWidget* form) {
      EXPECT_EQ(Control<QCheckBox>(form, "chkAlowEdtaftrAuth")->isHidden(), c.hidden);
      EXPECT_EQ(Control<QLabel>(form, "lblOpnDrwrTmLmt")->text(), QLatin1String(c.timeLabel));
    });
  }
}

// An edit takes no more characters than the window's limit for it; the 3.04 windows give
// none, and their edits take what the field holds (a two-byte number four digits or the
// register's FF FF, 65535; a one-byte number two digits), as do the edits without a limit
// of their own (a text its characters). A stored value wider than the limit shows whole.
TEST_F(SystemOptionsForms_, TheEditsTakeNoMoreCharactersThanTheirLimits) {
  struct Case {
    Factory program;
    const char* edit;
    int most;
  };
  // Each edit's object name with its expected maxLength. The 3.04 cases take their limits from the
  // field widths.
  const Case cases[] = {{Prg<tEcrPrgCrs3000SystemOptions>, "edtRegNum", 2},
                        {Prg<tEcrPrgCrs3000SystemOptions>, "edtBackupRegNum", 2},
                        {Prg<tEcrPrgCrs3000SystemOptions>, "edtScreenSaverNumofSec", 3},
                        {Prg<tEcrPrgCrs3000SystemOptions>, "edtCurrencyMark", 3},
                        {Prg<tEcrPrgCrs3000TrnsCtrl>, "edtOpnDrwrTmLmt", 2},
                        {Prg<tEcrPrgCrs3000TrnsCtrl>, "edtRstOrdNum", 4},
                        {Prg<tEcrPrgCrs3000PrntCtrl402>, "edtNumofKPLineFeed", 2},
                        {Prg<tEcrPrgCrs3000TaxCtrl>, "edtTaxRoundingFactor", 2},
                        {Prg<tEcrPrgCrs3000MiscCtrl>, "edtAutoInterruptOpen", 3},
                        {Prg<tEcrPrgCrs3000MiscCtrl>, "edtTrainingCashier", 2},
                        {Prg<tEcrPrgCrs3000TrnsCtrl304>, "edtOpnDrwrTmLmt", 2},
                        {Prg<tEcrPrgCrs3000TrnsCtrl304>, "edtRstOrdNum", 5},
                        {Prg<tEcrPrgCrs3000MiscCtrl304>, "edtAutoInterruptOpen", 5},
                        {Prg<tEcrPrgCrs3000MiscCtrl304>, "edtTrainingCashier", 5}};
  for (const Case& c : cases) {
    const auto program = c.program();
    Maintain(*program, [&](QWidget* form) {
      EXPECT_EQ(Control<QLineEdit>(form, c.edit)->maxLength(), c.most) << program->ClassName().toStdString() << " "
                                                                       << c.edit;
    });
  }
  // A base window's edit with a three-character limit, used to check how a wider stored value
  // shows.
  const auto misc = Prg<tEcrPrgCrs3000MiscCtrl>();
  // 9999 is wider than the limit of 3 yet still shows in full.
  Store(*misc, "Auto Interrupt Open", 9999);
  Maintain(*misc, [&](QWidget* form) {
    auto* edit = Control<QLineEdit>(form, "edtAutoInterruptOpen");
    EXPECT_EQ(edit->text(), QStringLiteral("9999"));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("12345"));
    // Typing over the value is held to three characters.
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
  });
  // The shortened 123 is what gets stored.
  EXPECT_EQ(Stored(*misc, "Auto Interrupt Open").toInt(), 123);
}

TEST_F(SystemOptionsForms_, TheGroupedControlsStandInTheirTitledBoxes) {
  const auto head = Prg<tEcrPrgCrs3000SystemOptions>();
  Maintain(*head, [&](QWidget* form) {
    struct Grouped {
      const char* control;
      const char* group;
      const char* caption;
    };
    for (const Grouped& g : {Grouped{"chkOpenDrwrAfterX", "Open Drawer", "After X"},
                             Grouped{"chkOpenDrwrAfterZ", "Open Drawer", "After Z"},
                             Grouped{"cbxLane1", "Tracking Method", "Lane 1"},
                             Grouped{"cbxLane2", "Tracking Method", "Lane 2"}}) {
      auto* control = Control<QWidget>(form, g.control);
      // The control's direct parent must be a titled group box.
      auto* box = qobject_cast<QGroupBox*>(control->parentWidget());
      ASSERT_NE(box, nullptr) << g.control;
      EXPECT_EQ(box->title(), QLatin1String(g.group));
      auto* check = qobject_cast<QCheckBox*>(control);
      // The caption's label is named "lbl" plus the control's name after its three-letter prefix:
      // cbxLane1 gives lblLane1.
      const QByteArray label = "lbl" + QByteArray(g.control).mid(3);
      // A check box carries its own caption; any other control is captioned by that label.
      EXPECT_EQ(check ? check->text() : Control<QLabel>(form, label.constData())->text(), QLatin1String(g.caption));
    }
  });
  const auto print = Prg<tEcrPrgCrs3000PrntCtrl>();
  Maintain(*print, [&](QWidget* form) {
    for (int group = 1; group <= 20; ++group) {
      // Names run from chkPrntMGrp01 to chkPrntMGrp20, zero-padded to two digits, and each caption
      // is the padded number.
      const QByteArray name = "chkPrntMGrp" + QByteArray::number(group).rightJustified(2, '0');
      auto* check = Control<QCheckBox>(form, name.constData());
      EXPECT_EQ(check->text(), QString::number(group).rightJustified(2, QLatin1Char('0')));
      EXPECT_EQ(qobject_cast<QGroupBox*>(check->parentWidget())->title(), QStringLiteral("Print Major Groups"));
    }
    // Only group 9 is clicked, so the stored flags of groups 9 and 8 differ.
    Control<QCheckBox>(form, "chkPrntMGrp09")->click();
  });
  EXPECT_TRUE(Stored(*print, "Prnt MGrp 09").toBool());
  EXPECT_FALSE(Stored(*print, "Prnt MGrp 08").toBool());
}

TEST_F(SystemOptionsForms_, CaptionsAreTheRegistersOwnAbbreviations) {
  struct Case {
    Factory program;
    const char* control;
    const char* caption;
  };
  // Captions are compared exactly, spaces and signs included.
  const Case cases[] = {{Prg<tEcrPrgCrs3000SystemOptions>, "chkZ1ifOpnOrds", "Z if Opn Ords"},
                        {Prg<tEcrPrgCrs3000PrntCtrl>, "chkMrchSubtl", "Mrch Subtl "},
                        {Prg<tEcrPrgCrs3000PrntCtrl>, "chkRptCustNoasGuestNo", "Rpt Cust # as Guest #"},
                        {Prg<tEcrPrgCrs3000PrntCtrl402>, "chkPrntPluNotoJrnl", "PLU FNC# to Jrnl"},
                        {Prg<tEcrPrgCrs3000TrnsCtrl402>, "chkDeciPrnt", "Deci-Prnt if > 100%"},
                        {Prg<tEcrPrgCrs3000TrnsCtrl304>, "chkNRGTCalcStation", "NRGT Calc By Station"},
                        {Prg<tEcrPrgCrs3000MiscCtrl>, "chkKDSLineByLine", "Refresh KDS in Line by Line"},
                        {Prg<tEcrPrgCrs3000TaxCtrl>, "chkIfGSTisVATPrint", "If GST is VAT, Print"}};
  for (const Case& c : cases) {
    const auto program = c.program();
    Maintain(*program, [&](QWidget* form) {
      EXPECT_EQ(Control<QCheckBox>(form, c.control)->text(), QLatin1String(c.caption));
    });
  }
  const auto misc = Prg<tEcrPrgCrs3000MiscCtrl>();
  Maintain(*misc, [&](QWidget* form) {
    // The label's caption is checked apart from the check boxes, because it belongs to a QLabel,
    // not a QCheckBox.
    EXPECT_EQ(Control<QLabel>(form, "lblTaxSalesHalo")->text(), QStringLiteral("Total Sales Halo"));
  });
}

TEST_F(SystemOptionsForms_, CancelLeavesTheRowAsItWas) {
  const auto program = Prg<tEcrPrgCrs3000SystemOptions>();
  Store(*program, "Reg Num", 5);
  Store(*program, "Decimal Point", 2);
  Maintain(
      *program,
      [&](QWidget* form) {
        // Both typed values pass through the checks on leaving, and then Cancel drops them.
        Type(form, "edtRegNum", QStringLiteral("7"));
        Type(form, "edtRegNum", QStringLiteral("40")); // corrected to 1 on the way
        Choose(form, "cbxDecimalPoint", 0);
        Choose(form, "cbxLane1", 1);
        Control<QCheckBox>(form, "chkErrorToneOn")->click();
        Control<QCheckBox>(form, "chkOpenDrwrAfterZ")->click();
      },
      "btnCancel");
  // Every control that was touched keeps its stored value, including the unset lane and the two
  // flags.
  EXPECT_EQ(Stored(*program, "Reg Num").toInt(), 5);
  EXPECT_EQ(Stored(*program, "Decimal Point").toInt(), 2);
  EXPECT_EQ(Stored(*program, "Tracking Method Lane 1").toInt(), 0);
  EXPECT_FALSE(Stored(*program, "Error Tone On").toBool());
  EXPECT_FALSE(Stored(*program, "Open Drwr After Z").toBool());
}
} // namespace
