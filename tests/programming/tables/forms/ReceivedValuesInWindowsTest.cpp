// A value that came from the register stays the register's in the windows that edit one row:
// the detail windows beside the grids and the windows of a one-record program. A number
// field whose bytes hold a digit nibble above 9 (FF FF FF, 12 9A, one FF) reads as a number
// wider than its edit's typing limit: the edit shows it whole, the cursor passes through
// every edit of the window changing nothing, and OK stores nothing, so the send writes the
// register's bytes again. A valid value typed into the edit is stored and sent. The bytes
// are written out by hand; where they stand in the send is the field's place in its record.
#include "EditsWalk.h"
#include "RegisterMaxima.h"
#include "TablesFixture.h"

#include "model/tEcr.h"
#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/framework/forms/TFrmEcrPrgMnt.h"
#include "programming/tables/forms/TableWindows.h"
#include "programming/tables/plu/PluReplaceState.h"
#include "store/streaming/StreamRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {
struct Case {
  const char* window;  // the window's class
  const char* program; // the table's class, in a 3.02 driver
  QVariantMap row;     // the row as received, the field included
  const char* field;
  const char* edit;     // the edit bound to the field
  QVariant received;    // what the register's bytes read as
  const char* shown;    // the edit's text for it
  int block;            // where the field's bytes stand in the send: the block (from 0)
  int at;               // and the byte of the block (its two head bytes counted)
  const char* bytes;    // the register's bytes
  const char* typed;    // a valid value typed
  const char* typedBytes;
};

QVariantMap PluRow(qint64 code, const char* descriptor) {
  return {{"Memory Number", 1}, {"PluCode", code}, {"Descriptor", QLatin1String(descriptor)}};
}

class ReceivedValuesInWindows : public TablesFixture {
protected:
  ReceivedValuesInWindows() {
    RegisterTableWindows();
    RegisterProgrammingForms();
    driver_ = tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0302")));
    RegisterMaxima::Allocate(*driver_);
    PluReplaceState::Clear(*driver_->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLUReplace")));
  }
  ~ReceivedValuesInWindows() override {
    for (int i = 1; i <= driver_->PrgCount(); ++i) driver_->Prg(i)->CloseTable();
  }

  // The window of the case over the program's first row, shown and active, for the work.
  void WithWindow(tEcrPrg& program, const Case& c, const std::function<void(TFrmEcrPrgMnt&, QLineEdit&)>& work) {
    {
      TPrgDataSource source(program.OpenTable());
      const std::unique_ptr<TFrmEcrPrgMnt> form(TFrmEcrPrgMnt::CreateMnt(QLatin1String(c.window), nullptr, &program, source));
      ASSERT_NE(form, nullptr) << c.window;
      form->show();
      form->activateWindow();
      (void)QTest::qWaitForWindowActive(form.get());
      QApplication::processEvents();
      auto* edit = form->findChild<QLineEdit*>(QLatin1String(c.edit));
      ASSERT_NE(edit, nullptr) << c.edit;
      work(*form, *edit);
      form->hide();
    }
    program.CloseTable();
  }

  // OK clicked as the user clicks it, the cursor in the edit: the edit is left first.
  static void ClickOk(TFrmEcrPrgMnt& form, QLineEdit& edit) {
    edit.setFocus();
    QApplication::processEvents();
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    QApplication::processEvents();
  }

  static QByteArray Place(const QList<QByteArray>& blocks, const Case& c) {
    const int width = int(QByteArray::fromHex(c.bytes).size());
    return c.block < blocks.size() ? blocks[c.block].mid(c.at, width) : QByteArray();
  }

  void Check(const Case& c) {
    SCOPED_TRACE(std::string(c.window) + " " + c.field);
    ASSERT_NE(driver_->FindPrgByClass(QLatin1String(c.program)), nullptr) << c.program;
    tEcrPrg& program = *driver_->FindPrgByClass(QLatin1String(c.program));
    tEcrPrg& head = *RegisterMaxima::TransferOf(*driver_, program);
    tEcrPrg& plus = *driver_->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"));
    Empty(plus);
    Empty(program);
    if (&program != &plus) Store(plus, {PluRow(100, "COFFEE")});
    Store(program, {c.row});
    const QList<QByteArray> sent = SendAndReceive(head);
    ASSERT_EQ(Place(sent, c).toHex(' ').toStdString(), c.bytes);
    prompter.shown.clear();

    WithWindow(program, c, [&](TFrmEcrPrgMnt& form, QLineEdit& edit) {
      EXPECT_EQ(edit.text().toStdString(), c.shown);
      EXPECT_EQ(EditsWalk::NotWhole(form), "");
      EXPECT_EQ(EditsWalk::TooNarrow(form), "");
      EXPECT_EQ(EditsWalk::Faults(EditsWalk::TabThrough(form)), "");
      ClickOk(form, edit);
      EXPECT_FALSE(form.isVisible()) << "OK was refused";
    });
    EXPECT_EQ(prompter.Texts().join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(RowsOf(program).value(0).value(QLatin1String(c.field)).toString(), c.received.toString());
    EXPECT_EQ(RegisterMaxima::BlocksDiffer(Send(head), sent), "");

    prompter.shown.clear();
    WithWindow(program, c, [&](TFrmEcrPrgMnt& form, QLineEdit& edit) {
      edit.setFocus();
      edit.selectAll();
      QTest::keyClicks(&edit, QLatin1String(c.typed));
      QTest::keyClick(&edit, Qt::Key_Tab);
      ClickOk(form, edit);
    });
    EXPECT_EQ(prompter.Texts().join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(Place(Send(head), c).toHex(' ').toStdString(), c.typedBytes);
  }

private:
  std::unique_ptr<tEcr> driver_;
};
} // namespace

// The windows beside the grids: a PLU's linked PLU (FF FF FF) and recipe (12 9A), a coupon's
// CLU (FF FF FF) and the DC of its first link (00 FF 00), a PLU look-up's first PLU and a
// condiment table's first PLU (FF FF FF).
TEST_F(ReceivedValuesInWindows, DetailWindowsKeepWhatTheRegisterSent) {
  QVariantMap plu = PluRow(100, "COFFEE");
  plu.insert("LinkPlu", 26777215);
  plu.insert("RecipeNum", 104762);
  const QVariantMap coupon{{"Number", 1}, {"Descriptor", "FREE"}, {"CLU", 26777215}, {"DC1", 10065280}, {"PluDc1", 2}};
  const QVariantMap lookup{{"PluCode", 1}, {"Descriptor", "LOOK"}, {"Lookup Type", 1}, {"Function/Menu Code1", 26777215}};
  const QVariantMap condiments{{"Table", 1}, {"Count", 1}, {"PLU 01", 26777215}};
  const Case cases[] = {
      {"TFrmEcrPrgCrs3000PLU", "tEcrPrgCrs3000PLU", plu, "LinkPlu", "edtLinkPLU", 26777215, "26777215", 0, 41,
       "ff ff ff", "123", "00 01 23"},
      {"TFrmEcrPrgCrs3000PLU", "tEcrPrgCrs3000PLU", plu, "RecipeNum", "edtRecipeNum", 104762, "104762", 0, 35, "12 9a",
       "7", "00 07"},
      {"TFrmEcrPrgCrs3000Coupon", "tEcrPrgCrs3000Coupon", coupon, "CLU", "edtCLU", 26777215, "26777215", 0, 18,
       "ff ff ff", "4321", "00 43 21"},
      {"TFrmEcrPrgCrs3000Coupon", "tEcrPrgCrs3000Coupon", coupon, "DC1", "edtLinkNumber1", 10065280, "10065280", 0, 34,
       "00 ff 00", "100", "00 01 00"},
      {"TFrmEcrPrgCrs3000LkupFm", "tEcrPrgCrs3000Lkup", lookup, "Function/Menu Code1", "edtFuncMenuCode1", 26777215,
       "26777215", 0, 70, "ff ff ff", "100", "00 01 00"},
      {"TFrmEcrPrgCrs3000CondTablesFm", "tEcrPrgCrs3000CondTables", condiments, "PLU 01", "edtPluNum1", 26777215,
       "26777215", 0, 4, "ff ff ff", "100", "00 01 00"},
  };
  for (const Case& c : cases) Check(c);
}

// The windows of one-record programs: the transaction control's open drawer time limit (one
// FF), reset order number (12 9A) and cash in drawer limit (FF FF FF FC: signed, its sign
// nibble C), and the time and attendance files' overtime start (12 3A 4C, in hundredths).
TEST_F(ReceivedValuesInWindows, OneRecordWindowsKeepWhatTheRegisterSent) {
  const QVariantMap transactions{{"Opn Drwr Tm Lmt", 1255}, {"Rst Ord Num", 104762}, {"Csh in Drwr Lmt", 52949672.92}};
  const QVariantMap attendance{{"Over Time Factor", 1.5}, {"Over Time Start", 111945.72}};
  const Case cases[] = {
      {"TfrmEcrPrgCrs3000TrnsCtrl", "tEcrPrgCrs3000TrnsCtrl", transactions, "Opn Drwr Tm Lmt", "edtOpnDrwrTmLmt", 1255,
       "1255", 0, 24, "ff", "12", "12"},
      {"TfrmEcrPrgCrs3000TrnsCtrl", "tEcrPrgCrs3000TrnsCtrl", transactions, "Rst Ord Num", "edtRstOrdNum", 104762,
       "104762", 0, 30, "12 9a", "42", "00 42"},
      {"TfrmEcrPrgCrs3000TrnsCtrl", "tEcrPrgCrs3000TrnsCtrl", transactions, "Csh in Drwr Lmt", "edtCshinDrwrLmt",
       52949672.92, "52949672.92", 0, 20, "ff ff ff fc", "1234.5", "01 23 45 0c"},
      {"TFrmEcrPrgCrs3000TaFiles", "tEcrPrgCrs3000TaFls", attendance, "Over Time Start", "edtOvertimeStart", 111945.72,
       "111945.72", 0, 855, "12 3a 4c", "12.5", "01 25 0c"},
  };
  for (const Case& c : cases) Check(c);
}
