// The model chooser is wide enough for its title to show whole in the title bar, whatever the
// level's word; the list still fills the window's width inside its margins.
#include "SelectionDoubles.h"

#include "model/forms/TfmEcrGet.h"
#include "model/tEcrModelChoice.h"

#include <QFontMetrics>
#include <QLayout>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

TEST(ChooserTitle, TheTitleShowsWholeWithRoomForTheBarsButtons) {
  for (const char* level : {"Manufacturer", "Model", "ROM Version"}) {
    SCOPED_TRACE(level);
    tEcr* result = nullptr;
    tEcrModelChoice choice(QString::fromLatin1(level), result);
    std::unique_ptr<tEcr> candidate = NewSelDriver();
    choice.Add(std::move(candidate), QStringLiteral("CRS"));
    TfmEcrGet form(choice, choice.Caption());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QFont bold = form.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The title, and an icon and three buttons of the bar's height beside it.
    EXPECT_GE(form.width(), metrics.horizontalAdvance(form.windowTitle()) + 4 * metrics.height());
    EXPECT_GE(form.width(), 191);
    // The OK / Cancel row below it gives the window a dialog's margins.
    EXPECT_EQ(form.findChild<QListWidget*>(QStringLiteral("lbMfgGet"))->width(),
              form.contentsRect().marginsRemoved(form.layout()->contentsMargins()).width());
  }
}
