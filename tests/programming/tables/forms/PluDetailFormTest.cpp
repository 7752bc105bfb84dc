// The PLU detail window beside the grid: the code box that jumps to a PLU or makes one,
// and the discount category held to the machine's categories.
#include "EditsWalk.h"
#include "PluFormsFixture.h"

#include "programming/tables/forms/TFrmEcrPrgCrs3000PLU.h"
#include "programming/tables/forms/TfrmEcrPrgCrs3000PluGrd.h"
#include "programming/tables/plu/PluReplaceState.h"
#include "widgets/TUlvaneEdit.h"
#include "WdgTestDoubles.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {
class PluDetail : public PluFormsFixture {
protected:
  // The grid, and its detail window beside it.
  TFrmEcrPrgCrs3000PLU* Detail() {
    auto* grid = Make<TfrmEcrPrgCrs3000PluGrd>(Plu(), Plu().GetMaintFormClass());
    Activate(grid);
    grid->btnDetail->click();
    auto* detail = dynamic_cast<TFrmEcrPrgCrs3000PLU*>(grid->DetailForm());
    EXPECT_NE(detail, nullptr);
    Activate(detail);
    return detail;
  }
  // Types a code over the code box's text (nothing: empties it) and presses Enter.
  static void EnterCode(TFrmEcrPrgCrs3000PLU* detail, const QString& code) {
    detail->edtPluCode->setFocus();
    detail->edtPluCode->selectAll();
    if (code.isEmpty()) QTest::keyClick(detail->edtPluCode, Qt::Key_Delete);
    QTest::keyClicks(detail->edtPluCode, code);
    QTest::keyClick(detail->edtPluCode, Qt::Key_Return);
  }
  qint64 Rows(const QString& where = {}) { return ModelFixture::Rows(QStringLiteral("ProgDatabase"), Plu().LocalTableName(), where); }
};

TEST_F(PluDetail, TheCodeOfAnExistingPluShowsItInEditModeWithTheDescriptorNext) {
  Store(Plu(), {PluRow(1, 100, QStringLiteral("COFFEE")), PluRow(2, 200, QStringLiteral("TEA"))});
  TFrmEcrPrgCrs3000PLU* detail = Detail();
  ASSERT_EQ(Field("PluCode").toInt(), 100);
  EXPECT_EQ(detail->windowTitle(), QStringLiteral("PLUs"));
  EnterCode(detail, QStringLiteral("200"));
  EXPECT_EQ(Field("PluCode").toInt(), 200);
  EXPECT_EQ(Field("Descriptor").toString(), QStringLiteral("TEA"));
  EXPECT_EQ(Table().State(), TDataSetState::Edit);
  EXPECT_EQ(detail->findChild<QLineEdit*>(QStringLiteral("edtDescriptor"))->text(), QStringLiteral("TEA"));
  EXPECT_EQ(QApplication::focusWidget(), detail->findChild<QLineEdit*>(QStringLiteral("edtDescriptor")));
  EXPECT_EQ(Rows(), 2);
}

TEST_F(PluDetail, ANewCodeMakesAPluAtTheNextPlaceWithItsDefaults) {
  Store(Plu(), {PluRow(1, 100), PluRow(40, 200)});
  TFrmEcrPrgCrs3000PLU* detail = Detail();
  EnterCode(detail, QStringLiteral("123"));
  ASSERT_EQ(Table().State(), TDataSetState::Insert);
  EXPECT_EQ(Field("Memory Number").toInt(), 41);
  EXPECT_EQ(Field("PluCode").toInt(), 123);
  EXPECT_EQ(Field("Descriptor").toString(), QStringLiteral("PLU00123"));
  for (const char* flag : {"Preset", "Disp", "Kitchen", "Receipt", "Journal"}) EXPECT_TRUE(Field(flag).toBool()) << flag;
  EXPECT_EQ(detail->edtPluCode->text(), QStringLiteral("123"));
  detail->btnOK->click();
  EXPECT_EQ(Rows(QStringLiteral("\"PluCode\" = 123 AND \"Memory Number\" = 41")), 1);
}

TEST_F(PluDetail, LeavingTheCodeBoxUnchangedDoesNothing) {
  Store(Plu(), {PluRow(1, 100, QStringLiteral("COFFEE"))});
  TFrmEcrPrgCrs3000PLU* detail = Detail();
  detail->edtPluCode->setFocus();
  QTest::keyClick(detail->edtPluCode, Qt::Key_Tab);
  QTest::keyClick(detail->edtPluCode, Qt::Key_Return);
  EXPECT_EQ(Field("PluCode").toInt(), 100);
  EXPECT_NE(Table().State(), TDataSetState::Insert);
  EXPECT_EQ(Rows(), 1);
}

// No PLU has code 0, nor an emptied code (which the box reads as 0): typed, it is refused
// with the reason the PLU grid and an import give, and makes no row, so that OK cannot
// store one the table's export would not bring back. The window stays on its PLU.
TEST_F(PluDetail, ACodeOfZeroOrEmptiedIsRefusedWhereItIsTyped) {
  Store(Plu(), {PluRow(1, 100, QStringLiteral("COFFEE"))});
  TFrmEcrPrgCrs3000PLU* detail = Detail();
  for (const char* code : {"0", "000", ""}) {
    SCOPED_TRACE(code);
    prompter.shown.clear();
    EnterCode(detail, QLatin1String(code));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Field \"PluCode\" holds 0, which is no PLU code (the PLUs are 1 to 998999)")});
    EXPECT_NE(Table().State(), TDataSetState::Insert);
    EXPECT_EQ(Field("PluCode").toInt(), 100);
  }
  detail->btnOK->click();
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Rows(QStringLiteral("\"PluCode\" = 0")), 0);
  EnterCode(detail, QStringLiteral("100"));
  EXPECT_EQ(Field("Descriptor").toString(), QStringLiteral("COFFEE"));
}

TEST_F(PluDetail, ANewPluWithACodeIsKeptWhenAnotherCodeIsTyped) {
  TFrmEcrPrgCrs3000PLU* detail = Detail();
  EnterCode(detail, QStringLiteral("77"));
  EnterCode(detail, QStringLiteral("78"));
  EXPECT_EQ(Rows(QStringLiteral("\"PluCode\" = 77")), 1);
  EXPECT_EQ(Field("PluCode").toInt(), 78);
}

TEST_F(PluDetail, TheNonProductSalesNumberGoesUpToThree) {
  Store(Plu(), {PluRow(1, 100)});
  TFrmEcrPrgCrs3000PLU* detail = Detail();
  Type(detail, "edtGift", QStringLiteral("5"));
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Max Value is 3")});
  EXPECT_EQ(Field("Gift").toInt(), 3);
}

// A coupon names one of the coupons of the machine's memory allocation, as received from
// its register (bytes 13-14 of the 3.02 record: 50): 98 is refused where it is typed and
// set to the last coupon, 50 is taken.
TEST_F(PluDetail, ACouponPastTheRegistersCouponsIsRefusedWhereItIsTyped) {
  QByteArray record = MemAllocRecord("03.02", 2000);
  record.replace(13, 2, QByteArray::fromHex("0050"));
  QFile file(WorkFile(QStringLiteral("alloc.ecr"), {Framed(record)}));
  Program("tEcrPrgCrs3000MemAllocV302").ReadBlockFile(file);
  Store(Plu(), {PluRow(1, 100)});
  TFrmEcrPrgCrs3000PLU* detail = Detail();
  Type(detail, "edtCoupon1", QStringLiteral("98"));
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Max Value is 50, the coupons of the register's memory allocation")});
  EXPECT_EQ(Field("Coupon1").toInt(), 50);
  Type(detail, "edtCoupon3", QStringLiteral("50"));
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(Field("Coupon3").toInt(), 50);
}

// Enter in the code box runs the box's range check first: "-5" makes no PLU, the box says
// its range; a code above the PLUs' own (a look-up's) is refused with the field's limit.
TEST_F(PluDetail, EnterInTheCodeBoxChecksTheRangeFirst) {
  const RecordingSink sink;
  Store(Plu(), {PluRow(1, 100)});
  TFrmEcrPrgCrs3000PLU* detail = Detail();
  for (const char* code : {"-5", "999500"}) {
    SCOPED_TRACE(code);
    EnterCode(detail, QLatin1String(code));
    EXPECT_NE(Table().State(), TDataSetState::Insert);
    EXPECT_EQ(Field("PluCode").toInt(), 100);
  }
  EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("The number must be between 0 and 999999.")});
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Max Value is 998999")});
  EXPECT_EQ(Rows(), 1);
}

// A code the table holds beyond what the code box takes typed (a table kept from before the
// receive skipped the records whose code is no number: 26777215 stands for the register's
// FF FF FF) shows whole in the detail window's code box and in the grid's panel, wide
// enough to read; the cursor passes through the box by Tab and by Enter without a word, and
// the row keeps its code. A code of six digits or fewer shows as ever.
TEST_F(PluDetail, ACodeWiderThanTheBoxTakesShowsWholeAndTheCursorPassesThroughIt) {
  const RecordingSink sink;
  const qint64 codes[] = {26777215, 16777215, 1000000, 999999, 5};
  QList<QVariantMap> rows;
  for (int i = 0; i < int(std::size(codes)); ++i) rows << PluRow(i + 1, codes[i], QStringLiteral("CODE"));
  Store(Plu(), rows);
  TFrmEcrPrgCrs3000PLU* detail = Detail();
  auto* grid = dynamic_cast<TfrmEcrPrgCrs3000PluGrd*>(forms.front().get());
  ASSERT_NE(grid, nullptr);
  for (int i = 0; i < int(std::size(codes)); ++i) {
    const QString code = QString::number(codes[i]);
    SCOPED_TRACE(code.toStdString());
    source->GoTo(i + 1);
    EXPECT_EQ(detail->edtPluCode->text().toStdString(), code.toStdString());
    EXPECT_EQ(grid->edtPLU->text().toStdString(), code.toStdString());
    EXPECT_EQ(EditsWalk::TooNarrow(*detail), "");
    EXPECT_EQ(EditsWalk::TooNarrow(*grid), "");
    detail->edtPluCode->setFocus();
    QTest::keyClick(detail->edtPluCode, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), detail->edtPluCode);
    detail->edtPluCode->setFocus();
    QTest::keyClick(detail->edtPluCode, Qt::Key_Return);
    EXPECT_EQ(detail->edtPluCode->text().toStdString(), code.toStdString());
    EXPECT_EQ(Field("PluCode").toLongLong(), codes[i]);
    EXPECT_NE(Table().State(), TDataSetState::Insert);
  }
  EXPECT_TRUE(sink.Texts().isEmpty()) << sink.Texts().join(QStringLiteral("; ")).toStdString();
  EXPECT_TRUE(Shown().isEmpty());
  detail->btnOK->click();
  EXPECT_EQ(Rows(), qint64(std::size(codes)));
  for (const qint64 code : codes) EXPECT_EQ(Rows(QStringLiteral("\"PluCode\" = %1").arg(code)), 1) << code;
}

// Typing into the code box is held to its six digits, also after a wider code was shown:
// a changed code beyond the box's range is refused on leaving, as ever.
TEST_F(PluDetail, AfterAWideCodeTheCodeBoxTakesSixDigitsTyped) {
  const RecordingSink sink;
  Store(Plu(), {PluRow(1, 26777215, QStringLiteral("ODD")), PluRow(2, 100, QStringLiteral("TEA"))});
  TFrmEcrPrgCrs3000PLU* detail = Detail();
  source->GoTo(1);
  ASSERT_EQ(detail->edtPluCode->text(), QStringLiteral("26777215"));
  detail->edtPluCode->setFocus();
  detail->edtPluCode->setCursorPosition(8);
  QTest::keyClick(detail->edtPluCode, '1');
  EXPECT_EQ(detail->edtPluCode->text(), QStringLiteral("26777215"));
  QTest::keyClick(detail->edtPluCode, Qt::Key_Backspace);
  QTest::keyClick(detail->edtPluCode, Qt::Key_Return);
  EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("The number must be between 0 and 999999.")});
  EXPECT_EQ(Field("PluCode").toLongLong(), 26777215);
  EnterCode(detail, QStringLiteral("1234567"));
  EXPECT_EQ(Field("PluCode").toLongLong(), 123456);
  EXPECT_EQ(detail->edtPluCode->maxLength(), 7);
}

// The price edit takes seven characters; a price above what the price field holds is
// refused with its limit.
TEST_F(PluDetail, ThePriceEditTakesSevenCharactersAndAPriceAboveTheFieldsIsRefused) {
  Store(Plu(), {PluRow(1, 100)});
  TFrmEcrPrgCrs3000PLU* detail = Detail();
  EXPECT_EQ(detail->findChild<QLineEdit*>(QStringLiteral("edtPriceHalo"))->maxLength(), 7);
  Type(detail, "edtPriceHalo", QStringLiteral("12345.678"));
  EXPECT_EQ(Field("PriceHalo").toDouble(), 12345.6);
  EXPECT_EQ(Shown(), QStringList());
  Type(detail, "edtPriceHalo", QStringLiteral("123456.78"));
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Max Value is 99999.99")});
  EXPECT_EQ(Field("PriceHalo").toDouble(), 99999.99);
}

// A PLU whose linked PLU the register left as FF FF FF (its number 26777215, wider than the
// six digits the box takes typed): the box shows it whole, the cursor passes through it and
// leaves it by Tab and by a click elsewhere, nothing is said, and OK sends the record back
// byte for byte. The record is the register's, written out by hand: PLU 5 "COFFEE" at
// 2.50, piece count 0 (00 0C, signed), linked PLU FF FF FF at bytes 39 to 41.
TEST_F(PluDetail, ALinkedPluTheRegisterLeftAsFFFFFFShowsWholeAndTheCursorLeavesIt) {
  const QByteArray record = QByteArray::fromHex("00000500") + QByteArray("COFFEE      ") +
                            QByteArray::fromHex("0000250C" "000000" "000000" "000000" "0000" "000C" "0000" "00000000"
                                                "FFFFFF" "00" "0000" "00" "00" "0000" "00");
  ASSERT_EQ(record.size(), 50);
  {
    QFile file(WorkFile(QStringLiteral("plu.ecr"), {Framed(record)}));
    Plu().ReadBlockFile(file);
  }
  TFrmEcrPrgCrs3000PLU* detail = Detail();
  auto* link = detail->findChild<QLineEdit*>(QStringLiteral("edtLinkPLU"));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->text(), QStringLiteral("26777215"));
  EXPECT_EQ(EditsWalk::TooNarrow(*detail), "");
  link->setFocus();
  QTest::keyClick(link, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), link);
  link->setFocus();
  QTest::mouseClick(detail->findChild<QLineEdit*>(QStringLiteral("edtDescriptor")), Qt::LeftButton);
  EXPECT_NE(QApplication::focusWidget(), link);
  EXPECT_EQ(link->text(), QStringLiteral("26777215"));
  link->setFocus();
  QTest::mouseClick(detail->btnOK, Qt::LeftButton);
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(Field("LinkPlu").toLongLong(), 26777215);
  forms.clear();
  source.reset();
  Plu().CloseTable();
  PluReplaceState::Clear(Plu()); // a PLU send is refused while a renumbering of another test waits
  const QString sent = dir.filePath(QStringLiteral("sent.ecr"));
  {
    QFile file(sent);
    Plu().WriteBlockFile(file, true);
  }
  const QList<QByteArray> blocks = Blocks(sent);
  ASSERT_FALSE(blocks.isEmpty());
  EXPECT_EQ(blocks[0].mid(2, 50).toHex(' ').toStdString(), record.toHex(' ').toStdString());
}

// The linked PLU box takes six digits typed: a seventh is not taken, and what was typed
// goes to the record.
TEST_F(PluDetail, TheLinkedPluBoxTakesSixDigitsTyped) {
  Store(Plu(), {PluRow(1, 100)});
  TFrmEcrPrgCrs3000PLU* detail = Detail();
  Type(detail, "edtLinkPLU", QStringLiteral("1234567"));
  EXPECT_EQ(detail->findChild<QLineEdit*>(QStringLiteral("edtLinkPLU"))->text(), QStringLiteral("123456"));
  EXPECT_EQ(Field("LinkPlu").toLongLong(), 123456);
  EXPECT_TRUE(Shown().isEmpty());
}

class PluDiscountCategory : public PluDetail {
protected:
  void Categories(int count) {
    QList<QVariantMap> rows;
    for (int n = 1; n <= count; ++n) rows << QVariantMap{{"Number", n}, {"Description", QStringLiteral("CAT %1").arg(n)}};
    Store(Program("tEcrPrgCrs3000DiscCat"), rows);
  }
};

TEST_F(PluDiscountCategory, IsHeldToTheCategoriesOfAMachineThatHasThem) {
  UseRom(QStringLiteral("3.03"));
  Categories(4);
  Store(Plu(), {PluRow(1, 100)});
  TFrmEcrPrgCrs3000PLU* detail = Detail();
  EXPECT_EQ(detail->DiscCatCount, 4);
  Type(detail, "edtDiscountCatagory", QStringLiteral("6"));
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Max Value for Discount Category is 4")});
  EXPECT_EQ(Field("DisCat").toInt(), 4);
  Type(detail, "edtDiscountCatagory", QStringLiteral("3"));
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(Field("DisCat").toInt(), 3);
}

TEST_F(PluDiscountCategory, IsZeroOnAMachineWithoutThem) {
  for (const char* rom : {"4.02", "2.24"}) {
    SCOPED_TRACE(rom);
    forms.clear();
    source.reset();
    UseRom(QLatin1String(rom));
    Store(Plu(), {PluRow(1, 100)});
    TFrmEcrPrgCrs3000PLU* detail = Detail();
    EXPECT_EQ(detail->DiscCatCount, 0);
    Type(detail, "edtDiscountCatagory", QStringLiteral("1"));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("You don't have any Discount Categories set up")});
    EXPECT_EQ(Field("DisCat").toInt(), 0);
    Plu().CloseTable();
    TTable& table = Plu().OpenTable();
    while (!table.IsEmpty()) table.Delete();
  }
}
} // namespace

