// A function key's setting as the register sent it stays the register's in its key's
// editor: a value beyond what the edit lets a user type (nines past a percent's or a rate's
// limit, a PLU code the register left as FF FF FF, a setting whose bytes are no digits)
// shows whole, the cursor passes through every edit changing nothing and saying nothing,
// and OK leaves the key's bytes as they came. A valid value typed is written to its bytes.
// The bytes are the register's, written out by hand.
#include "EditsWalk.h"
#include "FnKeyFormsFixture.h"

#include "programming/tables/forms/TFrmFuncKeyEditor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
struct KeyCase {
  int pattern;
  int key;
  int flag1;
  const char* params; // the parameter bytes as the register sent them
  const char* edit;
  const char* shown; // the edit's text for them
  const char* typed; // a valid value typed
  const char* typedParams;
};

class KeyEditorsReceivedValues : public FnKeyFormsFixture {
protected:
  TFrmFuncKeyEditor* Shown(const KeyCase& c) {
    TFrmFuncKeyEditor* form = Open(c.pattern, c.key);
    if (!form) return nullptr;
    form->activateWindow();
    (void)QTest::qWaitForWindowActive(form);
    QApplication::processEvents();
    return form;
  }

  // OK clicked as the user clicks it, the cursor in the edit: the edit is left first.
  static void ClickOk(QWidget& form, QLineEdit& edit) {
    edit.setFocus();
    QApplication::processEvents();
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    QApplication::processEvents();
  }

  std::string Messages() {
    const std::string texts = prompter.Texts().join(QLatin1Char('\n')).toStdString();
    prompter.shown.clear();
    return texts;
  }

  void Check(const KeyCase& c) {
    SCOPED_TRACE(std::string("pattern ") + std::to_string(c.pattern) + " " + c.edit + " " + c.params);
    SetKey(c.key, c.flag1, c.params);
    TFrmFuncKeyEditor* form = Shown(c);
    ASSERT_NE(form, nullptr);
    auto* edit = form->findChild<QLineEdit*>(QLatin1String(c.edit));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), c.shown);
    EXPECT_EQ(EditsWalk::TooNarrow(*form), "");
    EXPECT_EQ(EditsWalk::Faults(EditsWalk::TabThrough(*form)), "");
    ClickOk(*form, *edit);
    EXPECT_FALSE(form->isVisible()) << "OK was refused";
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Params(c.key).toHex(' ').toStdString(), FromHex(c.params).toHex(' ').toStdString());

    form = Shown(c);
    edit = form->findChild<QLineEdit*>(QLatin1String(c.edit));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QLatin1String(c.typed));
    QTest::keyClick(edit, Qt::Key_Tab);
    ClickOk(*form, *edit);
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Params(c.key).toHex(' ').toStdString(), FromHex(c.typedParams).toHex(' ').toStdString());
  }
};
} // namespace

// A sub-total key's fixed percent (five bytes, signed, in hundredths; typed up to 999.99),
// a foreign currency key's rate (in ten-thousandths; typed up to 9999.9999), a charge key's
// card type (one byte, two digits typed) and a table look-up key's PLU numbers (three bytes
// each, with the PLU key bit 7 of its flag byte; the PLU table holds PLU 25 alone).
TEST_F(KeyEditorsReceivedValues, ASettingLeftAsItCameKeepsItsBytes) {
  AddPlu(25, QStringLiteral("TEA"));
  const KeyCase cases[] = {
      {6, 104, 0, "99 99 99 99 9C", "edtFixedPerc", "9999999.99", "12.5", "00 00 01 25 0C"},
      {6, 104, 0, "FF FF FF FF FF", "edtFixedPerc", "FF FF FF FF FF", "12.5", "00 00 01 25 0C"},
      {7, 138, 0, "99 99 99 99 9C", "edtRate", "99999.9999", "1.25", "00 00 12 50 0C"},
      {8, 129, 0, "00 00 00 00 0C 00 00 00 00 0C FF 07", "edtCardType", "FF", "12",
       "00 00 00 00 0C 00 00 00 00 0C 12 07"},
      {11, 159, 0x80, "FF FF FF 99 99 99 00 00 25", "PLU1", "26777215", "25", "00 00 25 99 99 99 00 00 25"},
      {11, 159, 0x80, "FF FF FF 99 99 99 00 00 25", "PLU2", "999999", "25", "FF FF FF 00 00 25 00 00 25"},
  };
  for (const KeyCase& c : cases) Check(c);
}
