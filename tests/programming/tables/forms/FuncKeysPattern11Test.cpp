// The table look-up key editor: seven PLU numbers or seven function codes in three bytes
// each, the PLU numbers checked against the driver's PLU table when left and on OK.
#include "FnKeyFormsFixture.h"
#include "ShownDateTimes.h"

#include "programming/tables/forms/TFunctionFinder.h"
#include "programming/tables/forms/TfrmEcrPrgCrs3000FuncKeysPattern11.h"
#include "programming/tables/functionkeys/FunctionKeyCatalogue.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
constexpr int kLookUp3 = 159;

class FuncKeysPattern11 : public FnKeyFormsFixture {
protected:
  TfrmEcrPrgCrs3000FuncKeysPattern11* Editor() {
    return dynamic_cast<TfrmEcrPrgCrs3000FuncKeysPattern11*>(Open(11, kLookUp3));
  }
};

void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

void Leave(TfrmEcrPrgCrs3000FuncKeysPattern11& form) { form.cbxPLU->setFocus(); }

void Ok(QWidget* form) { form->findChild<QPushButton*>(QStringLiteral("btnOK"))->click(); }

TEST_F(FuncKeysPattern11, APluKeyShowsItsNumbersAndTheirDescriptors) {
  AddPlu(1001, QStringLiteral("COFFEE"));
  AddPlu(25, QStringLiteral("TEA"));
  SetKey(kLookUp3, 0x80, "00 10 01 00 00 25");
  auto* form = Editor();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->cbxPLU->isChecked());
  EXPECT_TRUE(form->pnlPLU->isVisibleTo(form));
  EXPECT_FALSE(form->pnlFunction->isVisibleTo(form));
  EXPECT_EQ(form->PLU[0]->text(), QStringLiteral("1001"));
  EXPECT_EQ(form->PLU[1]->text(), QStringLiteral("25"));
  EXPECT_EQ(form->lblDesc[0]->text(), QStringLiteral("COFFEE"));
  EXPECT_EQ(form->lblDesc[1]->text(), QStringLiteral("TEA"));
  EXPECT_EQ(form->lblDesc[2]->text(), QString());
  EXPECT_EQ(form->PLU[0]->maxLength(), 6);
  EXPECT_EQ(form->Func[0]->maxLength(), 3);
  EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("edtDescriptor")), nullptr);
}

TEST_F(FuncKeysPattern11, FunctionModeWritesTheMarkAndCodeOfEveryEntryAndKeepsTheLastBytes) {
  SetKey(kLookUp3, 0x81, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 AA BB CC");
  auto* form = Editor();
  form->cbxPLU->click(); // to function mode
  EXPECT_TRUE(form->pnlFunction->isVisibleTo(form));
  Type(form->Func[0], QStringLiteral("95"));
  Type(form->Func[1], QStringLiteral("143"));
  Ok(form);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Params(kLookUp3), FromHex("FF 00 95 FF 01 43 FF 00 00 FF 00 00 FF 00 00 FF 00 00 FF 00 00 AA BB CC"));
  EXPECT_EQ(Field(kLookUp3, "Flag1").toInt(), 0x01);
  EXPECT_EQ(Field(kLookUp3, "KeyType").toInt(), 11);

  form = Editor(); // back as stored
  EXPECT_FALSE(form->cbxPLU->isChecked());
  EXPECT_EQ(form->Func[0]->text(), QStringLiteral("95"));
  EXPECT_EQ(form->Func[1]->text(), QStringLiteral("143"));
  form->cbxPLU->click(); // to PLU mode: the numbers go over the marks
  Type(form->PLU[0], QStringLiteral("0"));
  Ok(form);
  EXPECT_EQ(Params(kLookUp3), FromHex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 AA BB CC"));
  EXPECT_EQ(Field(kLookUp3, "Flag1").toInt(), 0x81);
}

// A PLU number and a function code are whole numbers: the user's decimal separator stops
// their typing, and OK writes the number held, not the digits after the separator joined
// to it.
TEST_F(FuncKeysPattern11, AnEntryTypedWithAFractionHoldsTheWholeNumber) {
  AddPlu(12, QStringLiteral("BAGEL"));
  const struct {
    QLocale locale;
    bool pluMode;
    const char* typed;
    const char* held;
    const char* params;
  } cases[] = {
      {QLocale(QLocale::German, QLocale::Germany), true, "12,5", "12", "00 00 12 00 00 00 00 00 00"},
      {QLocale(QLocale::English, QLocale::UnitedStates), true, "12.5", "12", "00 00 12 00 00 00 00 00 00"},
      {QLocale(QLocale::German, QLocale::Germany), false, "95,1", "95", "FF 00 95 00 00 00 00 00 00"},
      {QLocale(QLocale::English, QLocale::UnitedStates), false, "9.51", "9", "FF 00 09 00 00 00 00 00 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " under " + c.locale.name().toStdString());
    const ScopedProgramRegion region(c.locale);
    SetKey(kLookUp3, c.pluMode ? 0x80 : 0, "00 00 00 00 00 00 00 00 00");
    prompter.shown.clear();
    auto* form = Editor();
    QLineEdit* entry = c.pluMode ? form->PLU[0] : form->Func[0];
    Type(entry, QLatin1String(c.typed));
    EXPECT_EQ(entry->text(), QLatin1String(c.held));
    Ok(form);
    EXPECT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Params(kLookUp3).toHex(' '), FromHex(c.params).toHex(' '));
  }
}

// A number is checked once it is whole: typing 12 passes through 1, which no PLU has.
TEST_F(FuncKeysPattern11, ANumberIsCheckedWhenLeftNotWhileTyped) {
  AddPlu(12, QStringLiteral("BAGEL"));
  SetKey(kLookUp3, 0x80, "");
  auto* form = Editor();
  Type(form->PLU[2], QStringLiteral("1"));
  EXPECT_EQ(form->lblDesc[2]->text(), QStringLiteral("Not in PLU File"));
  QTest::keyClicks(form->PLU[2], QStringLiteral("2"));
  EXPECT_EQ(form->lblDesc[2]->text(), QStringLiteral("BAGEL")); // at the key release
  Leave(*form);
  EXPECT_TRUE(prompter.shown.isEmpty());

  Type(form->PLU[3], QStringLiteral("77"));
  Leave(*form);
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Not in PLU File")});
  EXPECT_EQ(form->PLU[3]->text(), QStringLiteral("0"));
  EXPECT_EQ(form->lblDesc[3]->text(), QString());
  Ok(form);
  EXPECT_EQ(Params(kLookUp3), FromHex("00 00 00 00 00 00 00 00 12"));
}

TEST_F(FuncKeysPattern11, AStoredNumberTheLocalPluTableLacksIsKeptAndMarked) {
  AddPlu(25, QStringLiteral("TEA"));
  SetKey(kLookUp3, 0x80, "00 10 01 00 00 25");
  auto* form = Editor();
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_EQ(form->PLU[0]->text(), QStringLiteral("1001"));
  EXPECT_EQ(form->lblDesc[0]->text(), QStringLiteral("Not in PLU File"));
  EXPECT_EQ(form->lblDesc[1]->text(), QStringLiteral("TEA"));
  Ok(form);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Params(kLookUp3), FromHex("00 10 01 00 00 25"));
}

TEST_F(FuncKeysPattern11, OkRefusesAChangedNumberNoPluHas) {
  SetKey(kLookUp3, 0x80, "");
  auto* form = Editor();
  form->PLU[4]->setText(QStringLiteral("555")); // not left yet
  Ok(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Not in PLU File")});
  EXPECT_EQ(form->PLU[4]->text(), QStringLiteral("0"));
  form->PLU[5]->setText(QString()); // no number at all
  Ok(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Params(kLookUp3), QByteArray(24, '\0'));
}

// A stored code shows whole however wide (the register's FF FF reads 65535), and an entry
// the user leaves alone goes back with the bytes it came with.
TEST_F(FuncKeysPattern11, EntriesLeftAloneKeepTheirBytes) {
  SetKey(kLookUp3, 0x00, "FF FF FF FF 00 12");
  auto* form = Editor();
  EXPECT_FALSE(form->cbxPLU->isChecked());
  EXPECT_EQ(form->Func[0]->text(), QStringLiteral("65535"));
  EXPECT_EQ(form->Func[1]->text(), QStringLiteral("12"));
  Ok(form);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Params(kLookUp3), FromHex("FF FF FF FF 00 12"));

  // Only the entry typed into changes; typing is still held to three digits.
  form = Editor();
  Type(form->Func[1], QStringLiteral("1434"));
  EXPECT_EQ(form->Func[1]->text(), QStringLiteral("143"));
  Ok(form);
  EXPECT_EQ(Params(kLookUp3), FromHex("FF FF FF FF 01 43"));

  // A PLU entry whose nibbles are no digits is kept as it is too.
  SetKey(kLookUp3, 0x80, "AB CD EF 00 00 25");
  form = Editor();
  Ok(form);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Params(kLookUp3), FromHex("AB CD EF 00 00 25"));
}

TEST_F(FuncKeysPattern11, TheFinderListsEveryKeyByTitleEachTimeFunctionModeIsChosen) {
  SetKey(kLookUp3, 0x80, "");
  auto* form = Editor();
  for (int round = 0; round < 2; ++round) {
    form->cbxPLU->click();
    ASSERT_EQ(form->grdFunctions->rowCount(), 252);
    const QList<FunctionKey>& keys = FunctionKeyCatalogue::SortedByTitle();
    for (int row : {0, 100, 251}) {
      EXPECT_EQ(form->grdFunctions->item(row, 0)->text(), keys[row].Title);
      EXPECT_EQ(form->grdFunctions->item(row, 1)->text(), QString::number(keys[row].KeyNumber));
    }
    form->cbxPLU->click();
  }
}
} // namespace
