// The special item stock window names the PLU of the entry's code, from the machine's own
// PLU table: when the window opens, and while a code is typed, as soon as the code typed is
// one of a PLU.
#include "PluFormsFixture.h"

#include "programming/framework/forms/TFrmEcrPrgCrs3000SplItmStkFm.h"

#include <QLabel>
#include <QWidget>
#include <QTest>

namespace {
using StockItemForm = PluFormsFixture;
} // namespace

TEST_F(StockItemForm, ThePluIsNamedOnOpeningAndAsSoonAsATypedCodeIsOne) {
  Store(Plu(), {PluRow(1, 1234, QStringLiteral("COLA")), PluRow(2, 12345, QStringLiteral("LEMONADE"))});
  tEcrPrg& stock = Program("tEcrPrgCrs3000SpItmStk");
  Store(stock, {{{QStringLiteral("Number"), 1}, {QStringLiteral("PLU Code"), 1234}, {QStringLiteral("Stock"), 5}},
                {{QStringLiteral("Number"), 2}, {QStringLiteral("PLU Code"), 77}, {QStringLiteral("Stock"), 9}}});
  auto* form = Make<TFrmEcrPrgCrs3000SplItmStkFm>(stock, QStringLiteral("TFrmEcrPrgCrs3000SplItmStkFm"));
  ASSERT_NE(form, nullptr);
  Activate(form);
  EXPECT_EQ(form->lblDesc1->text(), QStringLiteral("COLA"));

  auto* code = form->findChild<QLineEdit*>(QStringLiteral("edtPluCode"));
  ASSERT_NE(code, nullptr);
  code->setFocus();
  code->selectAll();
  const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_1, ""},    {Qt::Key_2, ""},        {Qt::Key_3, ""},
                                                  {Qt::Key_4, "COLA"}, {Qt::Key_5, "LEMONADE"}, {Qt::Key_Backspace, "COLA"}};
  for (const auto& [key, name] : keys) {
    QTest::keyClick(code, key);
    EXPECT_EQ(form->lblDesc1->text(), QLatin1String(name)) << code->text().toStdString();
  }

  // The user goes to the second entry in another window; its code is of no PLU: nothing is
  // named when this window is active again.
  QWidget grid;
  Activate(&grid);
  source->Cancel();
  source->Next();
  Activate(form);
  EXPECT_EQ(code->text(), QStringLiteral("77"));
  EXPECT_EQ(form->lblDesc1->text(), QString());
}
