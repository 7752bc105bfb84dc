// The coupon detail windows: the dates with their "Disable" boxes and the two-digit year,
// the all-or-any and link-type drop-downs stored by OK, Next and Prev and by nothing else,
// the descriptors of linked PLUs found by their code, and the 27-byte window's price limit.
#include "PickerTyping.h"
#include "PluFormsFixture.h"
#include "ShownDateTimes.h"

#include "programming/tables/forms/coupons/TFrmEcrPrgCrs3000Coupon.h"
#include "programming/tables/forms/coupons/TFrmEcrPrgCrs3000Coupon224.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/framework/forms/TPrgNavButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }

class CouponForm : public PluFormsFixture {
protected:
  tEcrPrg& Coupons() { return Program("tEcrPrgCrs3000Coupon"); }
  // A coupon with every field set: no dates, "All", PLU links without numbers.
  static QVariantMap Row(int number, const QVariantMap& values = {}) {
    QVariantMap row{{S("Number"), number}, {S("Descriptor"), S("COUPON %1").arg(number)}, {S("Price/Halo"), 1.0},
                    {S("CLU"), 0},         {S("Repeat"), 0}, {S("Discount"), 0}, {S("AllAny"), 1}};
    for (const char* field : {"StartMonth", "StartDay", "StartYear", "EndMonth", "EndDay", "EndYear"})
      row.insert(S(field), 0);
    for (int link = 1; link <= 5; ++link) {
      row.insert(S("DC%1").arg(link), 0);
      row.insert(S("ReqQty%1").arg(link), 0);
      row.insert(S("PluDc%1").arg(link), 1);
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) row.insert(it.key(), it.value());
    return row;
  }
  TFrmEcrPrgCrs3000Coupon* Detail() {
    auto* detail = Make<TFrmEcrPrgCrs3000Coupon>(Coupons(), Coupons().GetDetailFormClass());
    EXPECT_NE(detail, nullptr);
    Activate(detail);
    return detail;
  }
  // The stored row of the number, read through a cursor of its own.
  QVariant Stored(tEcrPrg& program, int number, const char* field) {
    TTable check(Table().DatabaseName(), program.LocalTableName());
    check.Open();
    if (!check.Locate({S("Number")}, {number})) return {};
    return check.FieldByName(S(field)).Value();
  }
  QVariant Stored(int number, const char* field) { return Stored(Coupons(), number, field); }
};
} // namespace

TEST_F(CouponForm, ACouponWithoutDatesOpensWithBothBoxesTickedAndOkStoresNoDatesAgain) {
  Store(Coupons(), {Row(1)});
  TFrmEcrPrgCrs3000Coupon* detail = Detail();
  EXPECT_EQ(detail->windowTitle(), S("Coupon"));
  for (CouponDatePicker* date : {detail->StartDate.get(), detail->EndDate.get()}) {
    EXPECT_TRUE(date->disable->isChecked());
    EXPECT_FALSE(date->picker->isEnabled());
  }
  detail->EndDate->disable->click();
  EXPECT_TRUE(detail->EndDate->picker->isEnabled());
  detail->EndDate->disable->click();
  detail->btnOK->click();
  EXPECT_TRUE(Shown().isEmpty());
  for (const char* field : {"StartMonth", "StartDay", "StartYear", "EndMonth", "EndDay", "EndYear"})
    EXPECT_EQ(Stored(1, field).toInt(), 0) << field;
  EXPECT_TRUE(Stored(1, "StartDisable").toBool());
}

TEST_F(CouponForm, APickedDateIsStoredAsMonthDayAndTwoDigitYear) {
  Store(Coupons(), {Row(1)});
  TFrmEcrPrgCrs3000Coupon* detail = Detail();
  detail->StartDate->disable->click();
  detail->StartDate->picker->setDate(QDate(2001, 6, 15));
  detail->EndDate->disable->click();
  detail->EndDate->picker->setDate(QDate(1995, 12, 31));
  detail->btnOK->click();
  EXPECT_EQ(Stored(1, "StartMonth").toInt(), 6);
  EXPECT_EQ(Stored(1, "StartDay").toInt(), 15);
  EXPECT_EQ(Stored(1, "StartYear").toInt(), 1);
  EXPECT_FALSE(Stored(1, "StartDisable").toBool());
  EXPECT_EQ(Stored(1, "EndMonth").toInt(), 12);
  EXPECT_EQ(Stored(1, "EndDay").toInt(), 31);
  EXPECT_EQ(Stored(1, "EndYear").toInt(), 95);
}

TEST_F(CouponForm, AStoredTwoDigitYearShowsIn1990To2089) {
  const struct {
    int year;
    QDate shown;
  } cases[] = {{95, QDate(1995, 3, 4)}, {90, QDate(1990, 3, 4)}, {89, QDate(2089, 3, 4)}, {0, QDate(2000, 3, 4)}};
  int number = 0;
  for (const auto& c : cases)
    Store(Coupons(), {Row(++number, {{S("StartMonth"), 3}, {S("StartDay"), 4}, {S("StartYear"), c.year}})});
  TFrmEcrPrgCrs3000Coupon* detail = Detail();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(detail->StartDate->picker->date(), c.shown);
    EXPECT_TRUE(detail->StartDate->picker->isEnabled());
    EXPECT_FALSE(detail->StartDate->disable->isChecked());
    detail->NextButton->click();
  }
}

// A received or imported date that is none (month 13) shows as such, the rest of the row
// shows as usual, and OK stores the three numbers as they were.
TEST_F(CouponForm, AStoredDateThatIsNoneShowsAsSuchAndIsKeptByOk) {
  Store(Coupons(), {Row(1, {{S("StartMonth"), 13}, {S("StartDay"), 15}, {S("StartYear"), 1}, {S("EndMonth"), 7},
                            {S("EndDay"), 4},     {S("EndYear"), 2},    {S("AllAny"), 2}})});
  TFrmEcrPrgCrs3000Coupon* detail = Detail();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(detail->StartDate->picker->text(), S("13/15/01 is no date"));
  EXPECT_EQ(detail->EndDate->picker->date(), QDate(2002, 7, 4));
  EXPECT_EQ(detail->cmbAllAny->currentText(), S("Any"));
  detail->btnOK->click();
  EXPECT_EQ(Stored(1, "StartMonth").toInt(), 13);
  EXPECT_EQ(Stored(1, "StartDay").toInt(), 15);
  EXPECT_EQ(Stored(1, "StartYear").toInt(), 1);
  EXPECT_EQ(Stored(1, "EndMonth").toInt(), 7);

  // Ticking its box switches the date off.
  detail = Detail();
  detail->StartDate->disable->click();
  detail->btnOK->click();
  EXPECT_EQ(Stored(1, "StartMonth").toInt(), 0);
  EXPECT_EQ(Stored(1, "StartDay").toInt(), 0);
}

// Under the user's locale, as the program's start loads it, the dates show and take the user's
// short date, and stored fields that form no date are laid out as the user's dates are.
TEST_F(CouponForm, TheDatesShowAndTakeTheUsersShortDate) {
  const ScopedProgramRegion region(QLocale(QLocale::German, QLocale::Germany));
  Store(Coupons(), {Row(1, {{S("StartMonth"), 3}, {S("StartDay"), 1}, {S("StartYear"), 27}, {S("EndMonth"), 13},
                            {S("EndDay"), 15}, {S("EndYear"), 1}})});
  TFrmEcrPrgCrs3000Coupon* detail = Detail();
  EXPECT_EQ(detail->StartDate->picker->text(), S("01.03.2027"));
  EXPECT_EQ(detail->EndDate->picker->text(), S("15.13.01 is no date"));
  ASSERT_TRUE(TypeIntoPicker(*detail->StartDate->picker, S("14.12.2026")));
  detail->btnOK->click();
  EXPECT_EQ(Stored(1, "StartMonth").toInt(), 12);
  EXPECT_EQ(Stored(1, "StartDay").toInt(), 14);
  EXPECT_EQ(Stored(1, "StartYear").toInt(), 26);
  EXPECT_EQ(Stored(1, "EndMonth").toInt(), 13) << "the date that is none is kept";
  EXPECT_EQ(Stored(1, "EndDay").toInt(), 15);
}

// A stored value the drop-down shows as another is kept until the user chooses: OK without
// a choice leaves it as the register sent it, a choice stores its own value.
TEST_F(CouponForm, AnyAllAnyButOneShowsAnyAndOnlyAChoiceStoresTwo) {
  Store(Coupons(), {Row(1, {{S("AllAny"), 0}}), Row(2, {{S("AllAny"), 0}})});
  TFrmEcrPrgCrs3000Coupon* detail = Detail();
  EXPECT_EQ(detail->cmbAllAny->currentText(), S("Any"));
  detail->btnCancel->click();
  EXPECT_EQ(Stored(1, "AllAny").toInt(), 0);
  detail = Detail();
  detail->btnOK->click();
  EXPECT_EQ(Stored(1, "AllAny").toInt(), 0);
  detail = Detail();
  Q_EMIT detail->cmbAllAny->activated(1); // "Any" chosen as it stands
  detail->btnOK->click();
  EXPECT_EQ(Stored(1, "AllAny").toInt(), 2);
}

TEST_F(CouponForm, ALinkTypeOfZeroShowsPluAndIsKeptUntilChosen) {
  Store(Coupons(), {Row(1, {{S("PluDc2"), 0}, {S("PluDc4"), 2}})});
  TFrmEcrPrgCrs3000Coupon* detail = Detail();
  EXPECT_EQ(detail->cmbLinkType[1]->currentText(), S("PLU"));
  EXPECT_EQ(detail->cmbLinkType[3]->currentText(), S("DC"));
  detail->btnCancel->click();
  EXPECT_EQ(Stored(1, "PluDc2").toInt(), 0);
  EXPECT_EQ(Stored(1, "PluDc4").toInt(), 2);
  detail = Detail();
  detail->btnOK->click();
  EXPECT_EQ(Stored(1, "PluDc2").toInt(), 0);
  EXPECT_EQ(Stored(1, "PluDc4").toInt(), 2);
  detail = Detail();
  Q_EMIT detail->cmbLinkType[1]->activated(0); // "PLU" chosen as it stands
  detail->btnOK->click();
  EXPECT_EQ(Stored(1, "PluDc2").toInt(), 1);
}

TEST_F(CouponForm, DropDownsChangedBeforeNextOrPrevAreStoredWithTheirRow) {
  Store(Coupons(), {Row(1), Row(2)});
  TFrmEcrPrgCrs3000Coupon* detail = Detail();
  detail->cmbAllAny->setCurrentIndex(1);
  detail->cmbLinkType[2]->setCurrentIndex(1);
  detail->NextButton->click();
  EXPECT_EQ(Field("Number").toInt(), 2);
  EXPECT_EQ(Stored(1, "AllAny").toInt(), 2);
  EXPECT_EQ(Stored(1, "PluDc3").toInt(), 2);
  EXPECT_EQ(detail->cmbAllAny->currentText(), S("All"));
  EXPECT_EQ(detail->cmbLinkType[2]->currentText(), S("PLU"));
  detail->cmbLinkType[0]->setCurrentIndex(1);
  detail->PrevButton->click();
  EXPECT_EQ(Field("Number").toInt(), 1);
  EXPECT_EQ(Stored(2, "PluDc1").toInt(), 2);
  EXPECT_EQ(detail->cmbAllAny->currentText(), S("Any"));
}

// The label names the PLU whose code the link holds; the memory numbers are another
// numbering (PLU code 100 sits at memory number 1, memory number 100 holds code 555).
TEST_F(CouponForm, APluLinkShowsTheDescriptorOfThePluOfThatCode) {
  Store(Plu(), {PluRow(1, 100, S("COFFEE")), PluRow(100, 555, S("TEA"))});
  Store(Coupons(), {Row(1, {{S("DC1"), 100}, {S("DC2"), 555}, {S("PluDc2"), 2}, {S("DC3"), 1}})});
  TFrmEcrPrgCrs3000Coupon* detail = Detail();
  EXPECT_EQ(detail->lblLinkPlu[0]->text(), S("COFFEE"));
  EXPECT_EQ(detail->lblLinkPlu[1]->text(), QString()); // a DC link
  EXPECT_EQ(detail->lblLinkPlu[2]->text(), QString()); // no PLU has code 1
  detail->cmbLinkType[0]->setCurrentIndex(1);
  EXPECT_EQ(detail->lblLinkPlu[0]->text(), QString());
  detail->cmbLinkType[1]->setCurrentIndex(0);
  EXPECT_EQ(detail->lblLinkPlu[1]->text(), S("TEA"));

  // Typing follows key by key; a text that is not a number names nothing and says nothing.
  Type(detail, "edtLinkNumber3", S("10"));
  EXPECT_EQ(detail->lblLinkPlu[2]->text(), QString());
  detail->edtLinkNumber[2]->setFocus();
  QTest::keyClick(detail->edtLinkNumber[2], Qt::Key_End);
  QTest::keyClick(detail->edtLinkNumber[2], Qt::Key_0);
  EXPECT_EQ(detail->lblLinkPlu[2]->text(), S("COFFEE"));
  QTest::keyClick(detail->edtLinkNumber[2], Qt::Key_X);
  EXPECT_EQ(detail->lblLinkPlu[2]->text(), QString());
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(CouponForm, EmptyFieldsShowTheirDefaults) {
  Store(Coupons(), {{{S("Number"), 1}}});
  TFrmEcrPrgCrs3000Coupon* detail = Detail();
  EXPECT_EQ(detail->findChild<QLineEdit*>(S("edtDescriptor"))->text(), S("coupon"));
  EXPECT_EQ(detail->findChild<QLineEdit*>(S("edtCLU"))->text(), S("0"));
  EXPECT_EQ(detail->edtReqQty[4]->text(), S("0"));
  EXPECT_EQ(detail->cmbAllAny->currentText(), S("Any"));
  EXPECT_TRUE(detail->StartDate->disable->isChecked());
  detail->btnOK->click();
  EXPECT_EQ(Stored(1, "Descriptor").toString(), S("coupon"));
  EXPECT_FALSE(Stored(1, "Tax1").isNull());
  EXPECT_EQ(Stored(1, "DC5").toInt(), 0);
}

// The "Disable" box shows what the register gets, whatever the row's note says: a row whose
// note says the end date is off while it holds 12/31/25 shows the date, and the box clear.
// Ticking the box and OK switches the date off on the register: the send carries 00 00 00.
TEST_F(CouponForm, TheDisableBoxShowsWhatTheRegisterGetsAndOkSwitchesTheDateOff) {
  Store(Coupons(), {Row(1, {{S("EndMonth"), 12}, {S("EndDay"), 31}, {S("EndYear"), 25}, {S("EndDisable"), true}})});
  TFrmEcrPrgCrs3000Coupon* detail = Detail();
  EXPECT_FALSE(detail->EndDate->disable->isChecked());
  EXPECT_TRUE(detail->EndDate->picker->isEnabled());
  EXPECT_EQ(detail->EndDate->picker->date(), QDate(2025, 12, 31));
  EXPECT_TRUE(detail->StartDate->disable->isChecked()) << "no start date";
  detail->EndDate->disable->click();
  detail->btnOK->click();
  for (const char* field : {"EndMonth", "EndDay", "EndYear"}) EXPECT_EQ(Stored(1, field).toInt(), 0) << field;
  EXPECT_TRUE(Stored(1, "EndDisable").toBool());
  const QString path = dir.filePath(S("coupons.ecr"));
  {
    QFile file(path);
    Coupons().WriteBlockFile(file, true);
  }
  const QList<QByteArray> blocks = Blocks(path);
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0].mid(2 + 21, 6).toHex(' '), QByteArray("00 00 00 00 00 00"));
}

// A box ticked in a window closed without OK changes nothing: the row keeps its date and
// its note.
TEST_F(CouponForm, ABoxTickedInAWindowClosedWithoutOkChangesNothing) {
  Store(Coupons(), {Row(1, {{S("EndMonth"), 12}, {S("EndDay"), 31}, {S("EndYear"), 25}})});
  for (const char* how : {"Cancel", "close"}) {
    SCOPED_TRACE(how);
    TFrmEcrPrgCrs3000Coupon* detail = Detail();
    detail->EndDate->disable->click();
    if (QLatin1String(how) == QLatin1String("Cancel")) detail->btnCancel->click();
    else detail->close();
    EXPECT_EQ(Stored(1, "EndMonth").toInt(), 12);
    EXPECT_FALSE(Stored(1, "EndDisable").toBool());
  }
}

// The "Disable" notes are the user's: in the grid a note is ticked on a row that holds its
// date, and a date is typed into a row whose note is ticked; both are taken as typed. The
// detail window then shows the date the register gets, with the box clear.
TEST_F(CouponForm, TheGridTakesANoteAndADateTypedAsTheyAre) {
  Store(Coupons(), {Row(1, {{S("EndMonth"), 12}, {S("EndDay"), 31}, {S("EndYear"), 25}})});
  auto* grid = Make<TFrmEcrPrgMntGrd>(Coupons(), S("TFrmEcrPrgMntGrd"));
  ASSERT_NE(grid, nullptr);
  TPrgGridModel& model = *grid->Model();
  const auto set = [&](const char* field, const QVariant& value) {
    Shown();
    const bool taken = model.setData(model.index(0, Table().FieldByName(S(field)).Index()), value, Qt::EditRole);
    const QStringList shown = Shown();
    EXPECT_EQ(taken, shown.isEmpty()) << field;
    return shown.value(0);
  };
  EXPECT_EQ(set("EndDisable", true), QString());
  EXPECT_TRUE(Field("EndDisable").toBool());
  EXPECT_EQ(set("StartDisable", true), QString());
  const std::pair<const char*, int> start[] = {{"StartMonth", 6}, {"StartDay", 15}, {"StartYear", 1}};
  for (const auto& [field, value] : start) EXPECT_EQ(set(field, value), QString()) << field;
  EXPECT_EQ(Field("StartMonth").toInt(), 6);
  EXPECT_TRUE(Field("StartDisable").toBool());
  TFrmEcrPrgCrs3000Coupon* detail = Detail();
  EXPECT_FALSE(detail->StartDate->disable->isChecked());
  EXPECT_EQ(detail->StartDate->picker->date(), QDate(2001, 6, 15));
  EXPECT_FALSE(detail->EndDate->disable->isChecked());
  EXPECT_EQ(detail->EndDate->picker->date(), QDate(2025, 12, 31));
}

namespace {
class Coupon224Form : public CouponForm {
protected:
  Coupon224Form() { UseRom(S("2.24")); }
  tEcrPrg& Coupons224() { return Program("tEcrPrgCrs3000Coupon224"); }
  TFrmEcrPrgCrs3000Coupon224* Detail224() {
    auto* detail = Make<TFrmEcrPrgCrs3000Coupon224>(Coupons224(), Coupons224().GetDetailFormClass());
    EXPECT_NE(detail, nullptr);
    Activate(detail);
    return detail;
  }
};
} // namespace

TEST_F(Coupon224Form, APriceAbove9999Point99IsBroughtBackWithItsMessage) {
  Store(Coupons224(), {{{S("Number"), 1}, {S("Descriptor"), S("HALF")}, {S("Price/Halo"), 1.0}}});
  TFrmEcrPrgCrs3000Coupon224* detail = Detail224();
  const struct {
    const char* typed;
    double stored;
    QStringList shown;
  } cases[] = {{"10000", 9999.99, {S("Max Value is 9999.99")}}, {"9999.99", 9999.99, {}}, {"-5", -5, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(detail, "edtPrice", S(c.typed));
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_DOUBLE_EQ(Field("Price/Halo").toDouble(), c.stored);
  }
  detail->btnOK->click();
  EXPECT_DOUBLE_EQ(Stored(Coupons224(), 1, "Price/Halo").toDouble(), -5);
}

// A price out of range that the row holds already (imported) is brought back on OK too,
// and that OK keeps the window open on the corrected row.
// A price typed but not left is checked by OK; one the row held as it was shown (as the
// register sent it) is kept.
TEST_F(Coupon224Form, OkChecksThePriceAgain) {
  Store(Coupons224(), {{{S("Number"), 1}, {S("Descriptor"), S("HALF")}, {S("Price/Halo"), 25000.0}}});
  TFrmEcrPrgCrs3000Coupon224* detail = Detail224();
  detail->btnOK->click();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_DOUBLE_EQ(Stored(Coupons224(), 1, "Price/Halo").toDouble(), 25000.0);
  detail = Detail224();
  auto* price = detail->findChild<QLineEdit*>(S("edtPrice"));
  price->setText(S("12000"));
  price->setModified(true);
  detail->btnOK->click();
  EXPECT_EQ(Shown(), QStringList{S("Max Value is 9999.99")});
  EXPECT_TRUE(detail->isVisible());
  detail->btnOK->click();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_DOUBLE_EQ(Stored(Coupons224(), 1, "Price/Halo").toDouble(), 9999.99);
}

TEST_F(Coupon224Form, EmptyFieldsShowTheirDefaultsAndCancelStoresNothing) {
  Store(Coupons224(), {{{S("Number"), 1}}});
  TFrmEcrPrgCrs3000Coupon224* detail = Detail224();
  EXPECT_EQ(detail->findChild<QLineEdit*>(S("edtDescriptor"))->text(), S("coupon"));
  EXPECT_EQ(detail->findChild<QLineEdit*>(S("edtPrice"))->text(), S("0"));
  EXPECT_FALSE(detail->findChild<QCheckBox*>(S("chkNet"))->isChecked());
  detail->findChild<QCheckBox*>(S("chkNet"))->click();
  detail->btnCancel->click();
  EXPECT_TRUE(Stored(Coupons224(), 1, "Descriptor").isNull() || Stored(Coupons224(), 1, "Descriptor").toString().isEmpty());
  EXPECT_FALSE(Stored(Coupons224(), 1, "Net").toBool());
}
