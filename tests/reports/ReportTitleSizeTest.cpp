// The report title of the cashier, day/shift, financial (page and roll) and section forms
// prints in 18-point type, clear of every other text of the header.
#include "reports/TQrEcrRpt.h"
#include "reports/engine/RptReportRegistry.h"

#include <gtest/gtest.h>

TEST(ReportTitleSize, TheTitlesPrintIn18PointTypeClearOfTheHeader) {
  for (const char* formClass : {"TQrEcrRptCrs3000Cshr", "TQrEcrRptCrs3000DayShift", "TQrEcrRptCrs3000Financial",
                                "TQrEcrRptCrs3000Financial2", "TQrEcrRptCrs3000Sales", "TQrEcrRptCrs3000Receipts",
                                "TQrEcrRptCrs3000Memo", "TQrEcrRptCrs3000SysBal", "TQrEcrRptCrs3000TblSrvc"}) {
    SCOPED_TRACE(formClass);
    const std::unique_ptr<RptReport> made = RptReportRegistry::Create(QLatin1String(formClass));
    auto* form = dynamic_cast<TQrEcrRpt*>(made.get());
    ASSERT_NE(form, nullptr);
    const RptElement& title = *form->TitleBand1().FindElement(QStringLiteral("QRSysData1"));
    EXPECT_EQ(title.Font().pointSize, 18);
    // A line of 18-point type is 24 pixels and more.
    EXPECT_GE(title.RectPx().height(), 24);
    for (const auto& element : form->TitleBand1().Elements()) {
      if (element.get() != &title && element->Enabled()) {
        EXPECT_FALSE(element->RectPx().intersects(title.RectPx())) << element->Name().toStdString();
      }
    }
  }
}
