// The card reader window: its choice boxes on the logical fields, and the macro and media
// edits that stand for the entry chosen in their lists.
#include "EmployeesFormsFixture.h"
#include "ShownDateTimes.h"

#include "programming/tables/forms/employees/TFrmEcrPrgCrs3000CardReader.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {
class CardReaderForm : public EmployeesFormsFixture {
protected:
  CardReaderForm() { UseRom(QStringLiteral("3.02")); }
  TFrmEcrPrgCrs3000CardReader* Window(const char* program = "tEcrPrgCrs3000CrdRdrV224") {
    auto* form = Make<TFrmEcrPrgCrs3000CardReader>(Program(program), QStringLiteral("TFrmEcrPrgCrs3000CardReader"));
    EXPECT_NE(form, nullptr);
    Activate(form);
    return form;
  }
  // A click on the entry at the row, as the list reports it.
  static void Click(QListWidget* list, int row) {
    list->setCurrentRow(row);
    Q_EMIT list->itemClicked(list->item(row));
  }
  static void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  void SetRow(const QVariantMap& values) {
    TTable& table = Table();
    table.First();
    source->Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it) table.FieldByName(it.key()).SetValue(it.value());
    source->Post();
    source->Reloaded();
  }
};
} // namespace

TEST_F(CardReaderForm, ClickingMediaType12BindsTheFourEditsToEntry12) {
  TFrmEcrPrgCrs3000CardReader* form = Window();
  SetRow({{"MediaType12", 3}, {"MediaFrom12", "0100"}, {"MediaTo12", "0199"}, {"MediaLen12", 16}});
  EXPECT_EQ(form->lbxMediaList->count(), 25);
  EXPECT_EQ(form->lbxMediaList->item(11)->text(), "Media Type 12");
  EXPECT_EQ(form->lbxMediaList->item(0)->text(), "Media Type  1");
  EXPECT_FALSE(form->edtMediaType->isEnabled()) << "bound to no field before a click";
  Click(form->lbxMediaList, 11);
  EXPECT_TRUE(form->edtMediaType->isEnabled());
  EXPECT_EQ(form->edtMediaType->text(), "3");
  EXPECT_EQ(form->edtMediaFrom->text(), "0100");
  EXPECT_EQ(form->edtMediaTo->text(), "0199");
  EXPECT_EQ(form->edtMediaLen->text(), "16");
  EXPECT_EQ(form->edtMediaType->maxLength(), 1);
  EXPECT_EQ(form->edtMediaFrom->maxLength(), 4);
  EXPECT_EQ(form->edtMediaLen->maxLength(), 2);
  TypeInto(form->edtMediaType, QStringLiteral("5"));
  TypeInto(form->edtMediaTo, QStringLiteral("0250"));
  form->btnOK->click();
  EXPECT_EQ(Field("MediaType12").toInt(), 5);
  EXPECT_EQ(Field("MediaTo12").toString(), "0250");
  EXPECT_EQ(Field("MediaType01").toInt(), 0);
}

TEST_F(CardReaderForm, WhatWasTypedGoesToTheMacroItWasTypedFor) {
  TFrmEcrPrgCrs3000CardReader* form = Window();
  SetRow({{"Uc1Macro01", 7}});
  EXPECT_EQ(form->lbxTableNum->count(), 50);
  EXPECT_EQ(form->lbxTableNum->item(49)->text(), "Table Number 50");
  Click(form->lbxTableNum, 49);
  TypeInto(form->edtMacroNum, QStringLiteral("12"));
  Click(form->lbxTableNum, 0);
  EXPECT_EQ(form->edtMacroNum->text(), "7");
  EXPECT_EQ(Field("Uc1Macro50").toInt(), 12);
  EXPECT_EQ(Field("Uc1Macro01").toInt(), 7);
}

// The macro number, the media type and its length are whole numbers: the user's decimal
// separator stops their typing, and what the edit holds is stored, never the digits after
// the separator joined to it. The media columns are texts and take it.
TEST_F(CardReaderForm, AWholeNumberEditStopsAtTheSeparator) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale american(QLocale::English, QLocale::UnitedStates);
  const struct {
    QLocale locale;
    bool media; // else the macro
    const char* edit;
    const char* field;
    const char* typed;
    QVariant stored;
  } cases[] = {
      {german, false, "edtMacroNum", "Uc1Macro03", "1,7", 1},
      {american, false, "edtMacroNum", "Uc1Macro03", "1.7", 1},
      {german, true, "edtMediaLen", "MediaLen03", "1,6", 1},
      {american, true, "edtMediaLen", "MediaLen03", "12.5", 12},
      {german, true, "edtMediaType", "MediaType03", "4,5", 4},
      {german, true, "edtMediaFrom", "MediaFrom03", "1,5", QStringLiteral("1,5")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.typed + " under " + c.locale.name().toStdString());
    const ScopedProgramRegion region(c.locale);
    TFrmEcrPrgCrs3000CardReader* form = Window();
    Click(c.media ? form->lbxMediaList : form->lbxTableNum, 2);
    auto* edit = form->findChild<QLineEdit*>(QLatin1String(c.edit));
    ASSERT_NE(edit, nullptr);
    TypeInto(edit, QLatin1String(c.typed));
    EXPECT_EQ(edit->text(), c.stored.toString());
    form->btnOK->click();
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Field(c.field).toString(), c.stored.toString());
    forms.clear();
    source.reset();
    Program("tEcrPrgCrs3000CrdRdrV224").CloseTable();
  }
}

TEST_F(CardReaderForm, TheChoiceBoxesShowTheFieldsTexts) {
  TFrmEcrPrgCrs3000CardReader* form = Window();
  SetRow({{"Enabled", true}, {"SignOn", true}, {"EcTrack", false}, {"Uc1IdChecked", true}});
  const struct {
    const char* box;
    QStringList items;
    const char* shown;
  } cases[] = {{"cbxCardReader", {"Enabled", "Disabled"}, "Enabled"},
               {"cbxCreditCard", {"Enabled", "Disabled"}, "Disabled"},
               {"edtSignOn", {"Swipe Card", "Enter Code"}, "Enter Code"},
               {"cbxEmpRead", {"Track1", "Track2"}, "Track2"},
               {"cbxUniRead", {"Track1", "Track2", ""}, "Track2"},
               {"cbxUniChkID", {"Yes", "No"}, "Yes"},
               {"cbxPassNumber", {"Yes", "No"}, "No"}};
  for (const auto& c : cases) {
    auto* box = form->findChild<QComboBox*>(QLatin1String(c.box));
    ASSERT_NE(box, nullptr) << c.box;
    EXPECT_EQ(Items(box), c.items) << c.box;
    EXPECT_EQ(box->currentText(), c.shown) << c.box;
  }
}

// The register reads a clear track bit as track 2, and the box then says so.
TEST_F(CardReaderForm, TheEmptyReadChoiceClearsTheTrack) {
  TFrmEcrPrgCrs3000CardReader* form = Window();
  SetRow({{"Uc2Track", true}});
  auto* box = form->findChild<QComboBox*>(QStringLiteral("cbxUC2Track"));
  Choose(box, QString());
  EXPECT_EQ(box->currentText(), "Track2");
  form->btnOK->click();
  EXPECT_FALSE(Field("Uc2Track").toBool());
}

TEST_F(CardReaderForm, TheShortRecordsWindowStillEditsTheMedia) {
  TFrmEcrPrgCrs3000CardReader* form = Window("tEcrPrgCrs3000CrdRdr");
  Click(form->lbxMediaList, 24);
  TypeInto(form->edtMediaFrom, QStringLiteral("9000"));
  form->btnOK->click();
  EXPECT_EQ(Field("MediaFrom25").toString(), "9000");
  EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("edtEmpCardID"))->maxLength(), 10);
  EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("edtFuncNum"))->maxLength(), 1); // the window's own
  EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("edtUc2IdCol"))->maxLength(), 2);
}

// A received media entry wider than its edit's typing limit shows whole and, untouched, goes
// back to the register as it came: media 12 (record bytes 210-219) of type 12, "0100" to
// "0199", length 10. Typing is still held to the window's one character, and only the entry
// typed into changes (media 1, record byte 100).
TEST_F(CardReaderForm, AReceivedMediaTypeWiderThanItsEditShowsWholeAndGoesBackAsItCame) {
  tEcrPrg& program = Program("tEcrPrgCrs3000CrdRdrV224");
  QByteArray record(350, '\0');
  for (int id : {7, 23, 89}) record.replace(id, 10, QByteArray(10, '0')); // the card IDs, as "0" texts
  for (int media = 0; media < 25; ++media) record.replace(101 + 10 * media, 8, QByteArray(8, '0'));
  const QByteArray media12 = Hex("12 30 31 30 30 30 31 39 39 10");
  record.replace(210, 10, media12);
  Receive(program, {record});
  TFrmEcrPrgCrs3000CardReader* form = Window();
  Click(form->lbxMediaList, 0);
  TypeInto(form->edtMediaType, QStringLiteral("34"));
  EXPECT_EQ(form->edtMediaType->text(), "3");
  Click(form->lbxMediaList, 11);
  EXPECT_EQ(form->edtMediaType->text(), "12");
  EXPECT_EQ(form->edtMediaLen->text(), "10");
  form->btnOK->click();
  forms.clear();
  source.reset();
  const QList<QByteArray> sent = Send(program);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].mid(2 + 210, 10).toHex(' '), media12.toHex(' '));
  QByteArray expected = record;
  expected[100] = 0x03;
  EXPECT_EQ(sent[0].mid(2), expected);
}
