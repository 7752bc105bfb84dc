// The parameter editors of the function keys: each control shows its bits and fields of
// the key's flag byte and parameter bytes and stores them back, leaving every other bit
// and byte as it was. The bytes below are the register's own, written out by hand.
#include "FnKeyFormsFixture.h"
#include "ShownDateTimes.h"

#include "platform/engine/TTable.h"
#include "programming/tables/forms/FnKeyPatterns.h"
#include "programming/tables/forms/TFrmFuncKeyEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
using FuncKeysPattern = FnKeyFormsFixture;

constexpr int kCheck3 = 125;   // pattern 3
constexpr int kCharge2 = 129;  // pattern 8
constexpr int kSubPlus1 = 104; // pattern 6
constexpr int kRoundTotal = 283;

QLineEdit* Edit(QWidget* form, const char* name) { return form->findChild<QLineEdit*>(QLatin1String(name)); }
QCheckBox* Box(QWidget* form, const char* name) { return form->findChild<QCheckBox*>(QLatin1String(name)); }
QRadioButton* Item(QWidget* form, const char* name) { return form->findChild<QRadioButton*>(QLatin1String(name)); }

void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

void Ok(QWidget* form) { form->findChild<QPushButton*>(QStringLiteral("btnOK"))->click(); }

TEST_F(FuncKeysPattern, ACheckKeyShowsItsHaloAndWritesItBackByteForByte) {
  SetKey(kCheck3, 0, "00 00 01 23 4C 77 88");
  TFrmFuncKeyEditor* form = Open(3, kCheck3);
  EXPECT_EQ(Edit(form, "edtHalo")->text(), QStringLiteral("12.34"));
  Ok(form);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Params(kCheck3), FromHex("00 00 01 23 4C 77 88"));
  EXPECT_EQ(Field(kCheck3, "KeyType").toInt(), 3);

  form = Open(3, kCheck3);
  Type(Edit(form, "edtHalo"), QStringLiteral("-5"));
  Ok(form);
  EXPECT_EQ(Params(kCheck3), FromHex("00 00 00 50 0D 77 88"));
}

TEST_F(FuncKeysPattern, TotalHaloAndTaxOneSetTheirBitsAndKeepTheOthers) {
  SetKey(kCheck3, 0xC0, "");
  TFrmFuncKeyEditor* form = Open(3, kCheck3);
  EXPECT_TRUE(Item(form, "rgpHALO0")->isChecked()); // bit 4 clear: "Overtender Limit"
  Item(form, "rgpHALO1")->click();
  Box(form, "cbxTax1")->click();
  Ok(form);
  EXPECT_EQ(Field(kCheck3, "Flag1").toInt(), 0xD8);
}

TEST_F(FuncKeysPattern, AChargeKeyKeepsItsHaloAndTipAndShowsThemAgain) {
  SetKey(kCharge2, 0, "");
  TFrmFuncKeyEditor* form = Open(8, kCharge2);
  Type(Edit(form, "edtHalo"), QStringLiteral("50"));
  Type(Edit(form, "edtChrgTip"), QStringLiteral("12.5"));
  Box(form, "cbxDate")->click();
  Box(form, "cbxAuthority")->click();
  Ok(form);
  EXPECT_EQ(Params(kCharge2), FromHex("00 00 05 00 0C 08 01 25 00 0C 00 00"));
  EXPECT_EQ(Field(kCharge2, "Flag1").toInt(), 0x20);

  form = Open(8, kCharge2);
  EXPECT_EQ(Edit(form, "edtHalo")->text(), QStringLiteral("50"));
  EXPECT_EQ(Edit(form, "edtChrgTip")->text(), QStringLiteral("12.5"));
  EXPECT_TRUE(Box(form, "cbxDate")->isChecked());
  EXPECT_FALSE(Box(form, "cbxTipEntry")->isChecked());
}

TEST_F(FuncKeysPattern, RoundTotalWritesItsFourBytes) {
  TFrmFuncKeyEditor* form = Open(12, kRoundTotal);
  Item(form, "rgpRound2")->click();
  Type(Edit(form, "edtRound"), QStringLiteral("5"));
  Type(Edit(form, "edtFrom"), QStringLiteral("10"));
  Type(Edit(form, "edtTo"), QStringLiteral("40"));
  EXPECT_EQ(Edit(form, "edtTo")->maxLength(), 2);
  Ok(form);
  EXPECT_EQ(Params(kRoundTotal), FromHex("02 05 10 40"));
}

TEST_F(FuncKeysPattern, ARoundDigitNoItemNamesIsKeptWhenNoneIsChosen) {
  SetKey(kRoundTotal, 0, "07 05 10 40");
  TFrmFuncKeyEditor* form = Open(12, kRoundTotal);
  for (const char* item : {"rgpRound0", "rgpRound1", "rgpRound2"}) EXPECT_FALSE(Item(form, item)->isChecked());
  Ok(form);
  EXPECT_EQ(Params(kRoundTotal), FromHex("07 05 10 40"));
}

// OK with nothing changed leaves every byte as the register wrote it, bytes that are no
// BCD digits too; such a setting shows its bytes, not a number. Changing one setting
// writes that setting alone.
TEST_F(FuncKeysPattern, SettingsTheUserDidNotChangeKeepTheirBytes) {
  SetKey(kRoundTotal, 0, "02 0A 1A 40");
  TFrmFuncKeyEditor* form = Open(12, kRoundTotal);
  EXPECT_EQ(Edit(form, "edtRound")->text(), QStringLiteral("0A"));
  EXPECT_EQ(Edit(form, "edtFrom")->text(), QStringLiteral("1A"));
  Ok(form);
  EXPECT_EQ(Params(kRoundTotal), FromHex("02 0A 1A 40"));

  form = Open(12, kRoundTotal);
  Type(Edit(form, "edtTo"), QStringLiteral("45"));
  Ok(form);
  EXPECT_EQ(Params(kRoundTotal), FromHex("02 0A 1A 45"));

  SetKey(kCharge2, 0, "00 00 01 23 4C 00 00 00 00 0C FF 07");
  form = Open(8, kCharge2);
  EXPECT_EQ(Edit(form, "edtCardType")->text(), QStringLiteral("FF"));
  EXPECT_EQ(Edit(form, "edtMediaType")->text(), QStringLiteral("7"));
  Box(form, "cbxDate")->click();
  Ok(form);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Params(kCharge2), FromHex("00 00 01 23 4C 08 00 00 00 0C FF 07"));
}

// A value the field cannot hold is refused, never cut to the digits that fit; the row
// is not posted and the editor stays open for Cancel.
TEST_F(FuncKeysPattern, AValueWiderThanItsFieldOrNoNumberIsRefusedAndNothingIsStored) {
  struct Case {
    const char* edit;
    const char* text;
  } const cases[] = {{"edtCardType", "-5"}, {"edtHalo", "10000000"}, {"edtHalo", "-10000000"}, {"edtChrgTip", "abc"},
                     {"edtMediaType", "-1"}};
  SetKey(kCharge2, 0, "00 00 00 00 0C 00 00 00 00 0C 12 34");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    prompter.shown.clear();
    TFrmFuncKeyEditor* form = Open(8, kCharge2);
    Type(Edit(form, c.edit), QString::fromLatin1(c.text));
    Ok(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(prompter.shown.size(), 1);
    form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    EXPECT_EQ(Params(kCharge2), FromHex("00 00 00 00 0C 00 00 00 00 0C 12 34"));
  }
}

// A charge key's card and media types are two digits: the typing stops there, so the
// 1255 and 1010 that the byte would take as the register's own FF and 0A cannot be typed,
// and the digits typed go to their byte.
TEST_F(FuncKeysPattern, ACardOrMediaTypeIsTypedInItsTwoDigits) {
  SetKey(kCharge2, 0, "00 00 00 00 0C 00 00 00 00 0C 00 00");
  TFrmFuncKeyEditor* form = Open(8, kCharge2);
  Type(Edit(form, "edtCardType"), QStringLiteral("1255"));
  Type(Edit(form, "edtMediaType"), QStringLiteral("1010"));
  EXPECT_EQ(Edit(form, "edtCardType")->text(), QStringLiteral("12"));
  EXPECT_EQ(Edit(form, "edtMediaType")->text(), QStringLiteral("10"));
  Ok(form);
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Params(kCharge2), FromHex("00 00 00 00 0C 00 00 00 00 0C 12 10"));
}

// An amount shows, and is typed, with the user's decimal separator, as in the grids.
TEST_F(FuncKeysPattern, AnAmountShowsAndIsTypedWithTheUsersDecimalSeparator) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  SetKey(kCharge2, 0, "00 00 01 23 4C");
  TFrmFuncKeyEditor* form = Open(8, kCharge2);
  EXPECT_EQ(Edit(form, "edtHalo")->text(), QStringLiteral("12,34"));
  Type(Edit(form, "edtChrgTip"), QStringLiteral("12,5"));
  Ok(form);
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Params(kCharge2), FromHex("00 00 01 23 4C 00 01 25 00 0C 00 00"));
}

// A charge key's HALO is an amount of money: it shows its cents as the grids' money does,
// "1,50" rather than "1,5", and the percent as short as it reads.
TEST_F(FuncKeysPattern, TheHaloAndTheTipShowAndAreTypedWithTheUsersDecimalSeparator) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  SetKey(kCharge2, 0, "00 00 00 15 0C 00 00 15 00 0C");
  TFrmFuncKeyEditor* form = Open(8, kCharge2);
  EXPECT_EQ(Edit(form, "edtHalo")->text(), QStringLiteral("1,5"));
  EXPECT_EQ(Edit(form, "edtChrgTip")->text(), QStringLiteral("1,5"));
  Type(Edit(form, "edtHalo"), QStringLiteral("2,25"));
  Ok(form);
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Params(kCharge2), FromHex("00 00 00 22 5C 00 00 15 00 0C"));
  form = Open(8, kCharge2);
  EXPECT_EQ(Edit(form, "edtHalo")->text(), QStringLiteral("2,25"));
}

// HALO (five bytes: nine digits and the sign, in cents) and the charge tip percent (four
// bytes: seven digits and the sign, in ten-thousandths) take what their bytes carry and no
// more, under the user's decimal separator: the typing stops at the widest value, and a
// value beyond the bytes is refused when the edit is left, set to the limit it passed; OK
// then writes the limit's bytes. A HALO of 1000000025.72 would otherwise go out as the
// register's own bytes 00 00 00 0A 0C.
TEST_F(FuncKeysPattern, HaloAndChargeTipTakeWhatTheirBytesCarry) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  const struct {
    const char* edit;
    const char* typed;
    const char* shown;   // what the typing let in
    const char* refusal; // empty: taken
    const char* corrected;
    const char* params; // written on OK
  } cases[] = {
      {"edtHalo", "1000000025,72", "1000000025,", "Max Value is 9999999.99", "9999999,99", "99 99 99 99 9C 00 00 00 00 0C"},
      {"edtHalo", "99999999,9", "99999999,9", "Max Value is 9999999.99", "9999999,99", "99 99 99 99 9C 00 00 00 00 0C"},
      {"edtHalo", "-10000000", "-10000000", "Min Value is -9999999.99", "-9999999,99", "99 99 99 99 9D 00 00 00 00 0C"},
      {"edtHalo", "9999999,99", "9999999,99", "", "9999999,99", "99 99 99 99 9C 00 00 00 00 0C"},
      {"edtHalo", "-9999999,99", "-9999999,99", "", "-9999999,99", "99 99 99 99 9D 00 00 00 00 0C"},
      {"edtChrgTip", "1000", "1000", "Max Value is 999.9999", "999,9999", "00 00 00 00 0C 00 99 99 99 9C"},
      {"edtChrgTip", "-1000,12345", "-1000,123", "Min Value is -999.9999", "-999,9999", "00 00 00 00 0C 00 99 99 99 9D"},
      {"edtChrgTip", "999,9999", "999,9999", "", "999,9999", "00 00 00 00 0C 00 99 99 99 9C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
    SetKey(kCharge2, 0, "00 00 00 00 0C 00 00 00 00 0C");
    prompter.shown.clear();
    TFrmFuncKeyEditor* form = Open(8, kCharge2);
    QLineEdit* edit = Edit(form, c.edit);
    Type(edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(edit->text(), QLatin1String(c.shown));
    Box(form, "cbxDate")->setFocus(); // leaves the edit
    EXPECT_EQ(prompter.Texts(), *c.refusal ? QStringList{QLatin1String(c.refusal)} : QStringList());
    EXPECT_EQ(edit->text(), QLatin1String(c.corrected));
    Ok(form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Params(kCharge2), FromHex(c.params));
  }
}

// HALO, the charge tip percent, a fixed percent, a foreign currency's rate, the card and
// media types and a rounding point and its range take no more decimals than their bytes
// carry (cents, ten-thousandths, none), under the user's decimal separator: the typing
// stops there, as it stops at the widest value, and OK writes the very value typed. A
// charge tip of 12,34567 would otherwise go out as 12.3457 without a word; in a whole
// number the separator stops the typing, and a card type typed 2,6 is never 26, nor one
// typed ,5 over its value 5.
TEST_F(FuncKeysPattern, TypingStopsAtTheDecimalsTheSettingsBytesCarry) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale american(QLocale::English, QLocale::UnitedStates);
  const struct {
    QLocale locale;
    int pattern;
    int key;
    const char* edit;
    const char* typed;
    const char* held;
    const char* params; // before, then written on OK
    const char* written;
  } cases[] = {
      {german, 8, kCharge2, "edtHalo", "1,239", "1,23", "00 00 00 00 0C 00 00 00 00 0C 00 00",
       "00 00 00 12 3C 00 00 00 00 0C 00 00"},
      {german, 8, kCharge2, "edtHalo", "-1,239", "-1,23", "00 00 00 00 0C 00 00 00 00 0C 00 00",
       "00 00 00 12 3D 00 00 00 00 0C 00 00"},
      {german, 8, kCharge2, "edtChrgTip", "12,34567", "12,3456", "00 00 00 00 0C 00 00 00 00 0C 00 00",
       "00 00 00 00 0C 00 01 23 45 6C 00 00"},
      {german, 6, kSubPlus1, "edtFixedPerc", "12,345", "12,34", "00 00 00 00 0C", "00 00 01 23 4C"},
      {german, 7, 138, "edtRate", "1,234567", "1,2345", "00 00 00 00 0C", "00 00 12 34 5C"},
      {german, 8, kCharge2, "edtCardType", "2,6", "2", "00 00 00 00 0C 00 00 00 00 0C 00 00",
       "00 00 00 00 0C 00 00 00 00 0C 02 00"},
      {american, 8, kCharge2, "edtCardType", "2.6", "2", "00 00 00 00 0C 00 00 00 00 0C 00 00",
       "00 00 00 00 0C 00 00 00 00 0C 02 00"},
      {german, 8, kCharge2, "edtMediaType", "1,25", "1", "00 00 00 00 0C 00 00 00 00 0C 00 00",
       "00 00 00 00 0C 00 00 00 00 0C 00 01"},
      {american, 8, kCharge2, "edtMediaType", "4.", "4", "00 00 00 00 0C 00 00 00 00 0C 00 00",
       "00 00 00 00 0C 00 00 00 00 0C 00 04"},
      // Typed over the value selected, the separator stops the digit after it too: the value
      // stays, never 5.
      {german, 8, kCharge2, "edtMediaType", ",5", "7", "00 00 00 00 0C 00 00 00 00 0C 00 07",
       "00 00 00 00 0C 00 00 00 00 0C 00 07"},
      {american, 8, kCharge2, "edtMediaType", ".5", "7", "00 00 00 00 0C 00 00 00 00 0C 00 07",
       "00 00 00 00 0C 00 00 00 00 0C 00 07"},
      {american, 8, kCharge2, "edtCardType", ",5", "3", "00 00 00 00 0C 00 00 00 00 0C 03 00",
       "00 00 00 00 0C 00 00 00 00 0C 03 00"},
      {german, 12, kRoundTotal, "edtRound", "5,5", "5", "02 00 10 40", "02 05 10 40"},
      {american, 12, kRoundTotal, "edtFrom", "1.5", "1", "02 05 00 40", "02 05 01 40"},
      {german, 12, kRoundTotal, "edtTo", "9,9", "9", "02 05 10 00", "02 05 10 09"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.typed + " under " + c.locale.name().toStdString());
    const ScopedProgramRegion region(c.locale);
    SetKey(c.key, 0, c.params);
    prompter.shown.clear();
    TFrmFuncKeyEditor* form = Open(c.pattern, c.key);
    QLineEdit* edit = Edit(form, c.edit);
    Type(edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(edit->text(), QLatin1String(c.held));
    Ok(form);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Params(c.key).toHex(' '), FromHex(c.written).toHex(' '));
  }
}

// OK on a value beyond the bytes, with the edit not left, says so too and stays open with
// nothing written.
TEST_F(FuncKeysPattern, OkOnAHaloBeyondItsBytesStaysOpen) {
  SetKey(kCheck3, 0, "00 00 01 23 4C");
  TFrmFuncKeyEditor* form = Open(3, kCheck3);
  EXPECT_EQ(Edit(form, "edtHalo")->maxLength(), 11); // "-9999999.99"
  Edit(form, "edtHalo")->setFocus();
  Edit(form, "edtHalo")->selectAll();
  QTest::keyClicks(Edit(form, "edtHalo"), QStringLiteral("1000000025.72"));
  Ok(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Max Value is 9999999.99")});
  EXPECT_EQ(Params(kCheck3), FromHex("00 00 01 23 4C"));
}

TEST_F(FuncKeysPattern, AFixedPercentAboveItsLimitIsSetBackToZeroWhenLeftAndOnOk) {
  TFrmFuncKeyEditor* form = Open(6, kSubPlus1);
  QLineEdit* percent = Edit(form, "edtFixedPerc");
  Type(percent, QStringLiteral("1000"));
  Box(form, "cbxOverable")->setFocus(); // leaves the edit
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Max Value is 999.99")});
  EXPECT_EQ(percent->text(), QStringLiteral("0"));

  Type(percent, QStringLiteral("999.99"));
  Box(form, "cbxOverable")->setFocus();
  EXPECT_EQ(prompter.shown.size(), 1);
  Type(percent, QStringLiteral("999.995")); // the typing stops at the cents
  EXPECT_EQ(percent->text(), QStringLiteral("999.99"));
  Type(percent, QStringLiteral("1000"));
  Ok(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(prompter.shown.size(), 2);
  EXPECT_EQ(percent->text(), QStringLiteral("0"));
  Type(percent, QStringLiteral("999.99"));
  Ok(form);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Params(kSubPlus1), FromHex("00 00 99 99 9C"));
}

TEST_F(FuncKeysPattern, ARateAboveItsLimitSaysSo) {
  TFrmFuncKeyEditor* form = Open(7, 138);
  Type(Edit(form, "edtRate"), QStringLiteral("10000"));
  Box(form, "cbxChange")->setFocus();
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Max Value is 9999.9999")});
  Type(Edit(form, "edtRate"), QStringLiteral("1.25"));
  Ok(form);
  EXPECT_EQ(Params(138), FromHex("00 00 12 50 0C"));
}

TEST_F(FuncKeysPattern, AKeyWithoutItsRowGetsOneAndCancelLeavesItUntyped) {
  TTable& table = source->Table();
  ASSERT_TRUE(table.Locate({QStringLiteral("KeyNumber")}, {kCharge2}));
  table.Delete();
  TFrmFuncKeyEditor* form = Open(8, kCharge2);
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("dbtKeyNumber"))->text(), QStringLiteral("129"));
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("dbtKeyType"))->text(), QStringLiteral("8"));
  Type(Edit(form, "edtHalo"), QStringLiteral("5"));
  form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
  EXPECT_EQ(Field(kCharge2, "KeyType").toInt(), 0);
  EXPECT_FALSE(Field(kCharge2, "Mgr").toBool());
  EXPECT_EQ(Field(kCharge2, "Flag1").toInt(), 0);
  EXPECT_EQ(Params(kCharge2), QByteArray(24, '\0'));
}

// The window is activated again whenever a message box over it closes: what the user
// typed but has not stored yet stays.
TEST_F(FuncKeysPattern, AnotherActivationKeepsWhatWasTyped) {
  SetKey(kCheck3, 0, "00 00 01 23 4C");
  TFrmFuncKeyEditor* form = Open(3, kCheck3);
  Type(Edit(form, "edtHalo"), QStringLiteral("7"));
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(form, &activate);
  EXPECT_EQ(Edit(form, "edtHalo")->text(), QStringLiteral("7"));
}

// Escape leaves the key as it was: its stamped type is not posted by the next move.
TEST_F(FuncKeysPattern, EscapeDropsTheKeysChanges) {
  SetKey(kCheck3, 0, "00 00 01 23 4C", 2);
  TFrmFuncKeyEditor* form = Open(3, kCheck3);
  Box(form, "cbxTax2")->click();
  QTest::keyClick(form, Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
  Open(2, 31)->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
  EXPECT_EQ(Field(kCheck3, "KeyType").toInt(), 2);
  EXPECT_EQ(Field(kCheck3, "Flag1").toInt(), 0);
}

TEST_F(FuncKeysPattern, TheDescriptorAndManagerAreBoundAndPatternOneHasNoManagerBox) {
  TFrmFuncKeyEditor* form = Open(2, 31);
  Type(Edit(form, "edtDescriptor"), QStringLiteral("VOID NOW"));
  Box(form, "DBCheckBox1")->click();
  Ok(form);
  EXPECT_EQ(Field(31, "Descriptor").toString().trimmed(), QStringLiteral("VOID NOW"));
  EXPECT_TRUE(Field(31, "Mgr").toBool());
  EXPECT_EQ(Field(31, "KeyType").toInt(), 2);
  EXPECT_EQ(Field(31, "Params").toByteArray(), QByteArray(24, '\0')); // no settings: left as it was
  EXPECT_EQ(Open(1, 0)->findChild<QCheckBox*>(QStringLiteral("DBCheckBox1")), nullptr);
}

// Every setting a pattern has is shown by exactly one control of its editor.
TEST_F(FuncKeysPattern, EveryPatternSettingHasOneControl) {
  for (const int number : FnKeyPatterns::Declared()) {
    const FnKeyPattern& pattern = *FnKeyPatterns::Find(number);
    QList<int> shown;
    for (const FnKeyControl& control : pattern.controls) shown << control.columnIndex;
    std::sort(shown.begin(), shown.end());
    QList<int> all;
    for (int i = 0; i < int(pattern.image->Columns().size()); ++i) all << i;
    EXPECT_EQ(shown, all) << number;
  }
  EXPECT_EQ(FnKeyPatterns::Declared(), (QList<int>{1, 2, 3, 5, 6, 7, 8, 9, 12, 13, 14}));
}

TEST_F(FuncKeysPattern, TheClockAndTrackFlagsOfAServerCloseKey) {
  SetKey(45, 0x80, "");
  TFrmFuncKeyEditor* form = Open(14, 45);
  Box(form, "cbxOpen2")->click();
  Box(form, "cbxClock")->click();
  Ok(form);
  EXPECT_EQ(Field(45, "Flag1").toInt(), 0x80 | 0x02 | 0x20);
}
} // namespace
