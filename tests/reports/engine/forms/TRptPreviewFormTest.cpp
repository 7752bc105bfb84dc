/*
 * Drives the print preview form on a generated report. It covers page navigation by buttons and
 * keys, the page view's image, the zoom steps and list, saving to PDF, printing, and the form
 * request that opens the preview modally. The fixture's report has 40 rows over three Letter
 * pages. Its before-print event counts each generation and cancels the run when cancel_ is set, so
 * tests can tell a new run from reuse of the pages already shown. The request tests register the
 * forms, act on the modal window from a zero timer and unregister afterwards.
 */
#include "FileDialogProbe.h"

#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"
#include "reports/engine/RptMemoryRows.h"
#include "reports/engine/RptPagePainter.h"
#include "reports/engine/RptPreviewRequest.h"
#include "reports/engine/RptPrinter.h"
#include "reports/engine/RptReport.h"
#include "reports/engine/forms/ReportEngineForms.h"
#include "reports/engine/forms/RptPageView.h"
#include "reports/engine/forms/TRptPreviewForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

// Lets Google Test print a QString as quoted text in failure messages.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {
// A report of rows "line n", 60 px each, 16 to a Letter page: 40 rows fill three pages.
class PreviewFixture : public ::testing::Test {
protected:
  // rows_ is declared before report_, so it is built before report_ takes its address as the
  // master, and it is destroyed after report_.
  PreviewFixture() : rows_({"Line"}) {
    for (int i = 1; i <= 40; ++i) rows_.Append({RptValue::Integer(i)});
    report_.SetTitle(QStringLiteral("Preview Test"));
    report_.SetMaster(&rows_);
    report_.OnBeforePrint([this](RptReport&, bool& print) {
      ++generations_;
      // The count rises before the cancel is decided, so a cancelled run is still counted.
      print = !cancel_;
    });
    RptBand& detail = report_.AddBand(RptBandKind::Detail, QStringLiteral("Detail"), 60);
    detail.AddLabel(QStringLiteral("Caption"), QRectF(0, 0, 60, 16), QStringLiteral("line"));
    detail.AddDataText(QStringLiteral("Line"), QRectF(64, 0, 60, 16), QString(), QStringLiteral("Line"));
    RptBand& header = report_.AddBand(RptBandKind::PageHeader, QStringLiteral("Header"), 20);
    header.AddSystemData(QStringLiteral("Page"), QRectF(0, 0, 200, 16), RptSystemData::PageNumber,
                         QStringLiteral("Page "));
  }

  std::unique_ptr<TRptPreviewForm> Open() {
    auto form = std::make_unique<TRptPreviewForm>(report_, *report_.Generate());
    form->show();
    // Both waits come before any key test, because those tests send keys to the application's
    // focus widget.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
  }

  template <class W>
  static W* Child(QWidget& form, const char* name) {
    // A missing child records a failure and returns null.
    W* child = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  static QString PageText(QWidget& form) { return Child<QLabel>(form, "PageLabel")->text(); }
  static void Click(QWidget& form, const char* button) {
    QTest::mouseClick(Child<QToolButton>(form, button), Qt::LeftButton);
  }

  RptMemoryRows rows_;
  RptReport report_;
  int generations_ = 0;
  bool cancel_ = false;
};

using PreviewNavigation = PreviewFixture;
using PreviewZoom = PreviewFixture;
using PreviewOutput = PreviewFixture;
} // namespace

TEST_F(PreviewNavigation, ButtonsAndKeysMoveThroughThePagesAndStopAtTheEnds) {
  auto form = Open();
  ASSERT_EQ(form->PageCount(), 3);
  struct Step {
    const char* button;  // or a key when null
    Qt::Key key;
    int page;
  };
  // The first step only checks the opening page. Next on the last page and Prior on the first find
  // their buttons disabled, so nothing is clicked and the page must stay the same.
  const Step steps[] = {
      {nullptr, Qt::Key_unknown, 0}, {"NextButton", {}, 1},     {"NextButton", {}, 2},
      {"NextButton", {}, 2},         {"PriorButton", {}, 1},    {"FirstButton", {}, 0},
      {"PriorButton", {}, 0},        {"LastButton", {}, 2},     {nullptr, Qt::Key_PageUp, 1},
      {nullptr, Qt::Key_Home, 0},    {nullptr, Qt::Key_PageDown, 1}, {nullptr, Qt::Key_End, 2},
  };
  for (const Step& step : steps) {
    if (step.button) {
      QToolButton* button = Child<QToolButton>(*form, step.button);
      if (button->isEnabled()) Click(*form, step.button);
    } else if (step.key != Qt::Key_unknown) {
      QTest::keyClick(QApplication::focusWidget(), step.key);
    }
    // QTest::toString allocates the key name with new[], so a unique_ptr<char[]> holds it and
    // deletes it.
    const std::unique_ptr<char[]> keyName(step.button ? nullptr : QTest::toString(step.key));
    const QString where = QStringLiteral("after %1").arg(step.button ? step.button : keyName.get());
    EXPECT_EQ(form->PageIndex(), step.page) << where.toStdString();
    EXPECT_EQ(PageText(*form), QStringLiteral("Page %1 of 3").arg(step.page + 1)) << where.toStdString();
    // First and Prior are enabled only past page 1, and Next and Last only before page 3.
    EXPECT_EQ(Child<QToolButton>(*form, "FirstButton")->isEnabled(), step.page > 0);
    EXPECT_EQ(Child<QToolButton>(*form, "PriorButton")->isEnabled(), step.page > 0);
    EXPECT_EQ(Child<QToolButton>(*form, "NextButton")->isEnabled(), step.page < 2);
    EXPECT_EQ(Child<QToolButton>(*form, "LastButton")->isEnabled(), step.page < 2);
  }
}

TEST_F(PreviewNavigation, TheViewDrawsThePageShown) {
  auto form = Open();
  RptPageView* view = Child<RptPageView>(*form, "PageView");
  for (int page : {1, 2, 0}) {
    form->GoTo(page);
    // The grab is converted to RGB32 so it can be compared pixel for pixel with the page painted
    // at the view's DPI. Each other page must differ, so a match cannot come from a page that
    // merely looks alike.
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = RptPagePainter::PageImage(form->Model(), page, view->logicalDpiX());
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected) << "page " << page + 1;
    for (int other = 0; other < 3; ++other) {
      if (other == page) continue;
      EXPECT_FALSE(shown == RptPagePainter::PageImage(form->Model(), other, view->logicalDpiX()));
    }
  }
}

TEST_F(PreviewZoom, StepsScaleThePageAndStopAtTheSmallestAndLargest) {
  auto form = Open();
  RptPageView* view = Child<RptPageView>(*form, "PageView");
  QComboBox* box = Child<QComboBox>(*form, "ZoomBox");
  // This is the paper's size in pixels at the view's DPI; the view should be that size times the
  // zoom, within a pixel.
  const QSizeF actual = RptPagePainter::PaperPixels(form->Model().setup, view->logicalDpiX(), view->logicalDpiY());
  struct Step {
    const char* button;
    double zoom;
  };
  // The steps run 0.5, 0.75, 1, 1.25, 1.5 and 2; zooming past either end leaves the zoom where it
  // is.
  const Step steps[] = {{nullptr, 1.0},          {"ZoomInButton", 1.25},  {"ZoomInButton", 1.5},
                        {"ZoomInButton", 2.0},   {"ZoomInButton", 2.0},   {"ZoomOutButton", 1.5},
                        {"ZoomOutButton", 1.25}, {"ZoomOutButton", 1.0},  {"ZoomOutButton", 0.75},
                        {"ZoomOutButton", 0.5},  {"ZoomOutButton", 0.5}};
  for (const Step& step : steps) {
    if (step.button) Click(*form, step.button);
    EXPECT_DOUBLE_EQ(form->Zoom(), step.zoom);
    // The list shows the zoom as a rounded percentage, so 1.25 shows as 125%.
    EXPECT_EQ(box->currentText(), QStringLiteral("%1%").arg(qRound(step.zoom * 100)));
    EXPECT_NEAR(view->width(), actual.width() * step.zoom, 1.0);
    EXPECT_NEAR(view->height(), actual.height() * step.zoom, 1.0);
  }
}

TEST_F(PreviewZoom, ChoosingAZoomInTheListAndTheKeysZoom) {
  auto form = Open();
  QComboBox* box = Child<QComboBox>(*form, "ZoomBox");
  box->setFocus();
  box->setCurrentIndex(box->findText(QStringLiteral("150%")));
  // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the test
  // emits it itself.
  Q_EMIT box->activated(box->currentIndex());
  EXPECT_DOUBLE_EQ(form->Zoom(), 1.5);
  form->setFocus();
  // The standard zoom keys move one step each: from 1.5 down to 1.25 and back.
  QTest::keySequence(form.get(), QKeySequence(QKeySequence::ZoomOut));
  EXPECT_DOUBLE_EQ(form->Zoom(), 1.25);
  QTest::keySequence(form.get(), QKeySequence(QKeySequence::ZoomIn));
  EXPECT_DOUBLE_EQ(form->Zoom(), 1.5);
  // The page stays the same when zooming.
  form->GoTo(2);
  form->ZoomIn();
  EXPECT_EQ(form->PageIndex(), 2);
}

TEST_F(PreviewZoom, TheTextGrowsWithTheZoom) {
  auto form = Open();
  RptPageView* view = Child<RptPageView>(*form, "PageView");
  auto ink = [&] {
    const QImage image = view->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
  };
  form->SetZoom(1.0);
  const int actual = ink();
  form->SetZoom(2.0);
  // Four times the area: the strokes get longer and thicker.
  EXPECT_GT(ink(), actual * 3);
}

TEST_F(PreviewOutput, SaveAsPdfWritesThePagesShown) {
  auto form = Open();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("preview.pdf"));
  ASSERT_TRUE(form->SaveAsPdf(file));
  EXPECT_EQ(generations_, 1);  // what is shown, not a new run
  // The page count is read with pdfinfo, and the test is skipped where pdfinfo is not installed.
  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "no pdfinfo";
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {file});
  ASSERT_TRUE(info.waitForFinished(30000));
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
}

// "Save as PDF..." opens in the user's home, then where the last file was chosen, and
// offers the report's title as the name.
TEST_F(PreviewOutput, SaveAsPdfOpensInTheHomeFolderThenWhereTheLastFileWasChosen) {
  auto form = Open();
  FileDialogProbe probe;
  const QString chosen = QDir(probe.Elsewhere()).filePath(QStringLiteral("chosen.pdf"));
  // The probe answers the next file dialog with a file in another folder.
  probe.AnswerNext(chosen);
  Click(*form, "SavePdfButton");
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Home().toStdString());
  EXPECT_TRUE(QFile::exists(chosen));
  // The file goes where the dialog chose, not into the working folder under the report's title.
  EXPECT_FALSE(QFile::exists(QDir(probe.Work()).filePath(QStringLiteral("Preview Test.pdf"))));
  // An empty answer cancels the second dialog; only the folder that dialog opened in is checked.
  probe.AnswerNext({});
  Click(*form, "SavePdfButton");
  EXPECT_EQ(probe.OpenedIn().toStdString(), probe.Elsewhere().toStdString());
}

TEST_F(PreviewOutput, AFileThatCannotBeWrittenIsShownAsAnError) {
  auto form = Open();
  ScriptedPrompter prompter;
  // The scripted prompter records each message shown while the scope lasts.
  ScopedPrompter scope(prompter);
  QTemporaryDir dir;
  // The file lies in a folder that does not exist, so the save fails and exactly one error is
  // shown.
  EXPECT_FALSE(form->SaveAsPdf(dir.filePath(QStringLiteral("missing/preview.pdf"))));
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Error);
  EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("Cannot create"))) << prompter.shown[0].text.toStdString();
}

TEST_F(PreviewOutput, PrintGeneratesTheReportAgainOntoThePrinter) {
  auto form = Open();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("printed.pdf"));
  // The printer writes to a PDF file, so the print can be checked on disk.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  ASSERT_TRUE(form->PrintOn(printer));
  EXPECT_EQ(generations_, 2);  // the report's events run for the print as for the preview
  EXPECT_TRUE(QFile::exists(file));

  cancel_ = true;  // a run the report cancels prints nothing
  // The file from the first print is removed, so its absence proves that the cancelled run wrote
  // nothing.
  QFile::remove(file);
  EXPECT_FALSE(form->PrintOn(printer));
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(PreviewOutput, PrintWithNoPrinterShowsTheErrorAndPrintsNothing) {
  // The no-printer message can only appear on a machine without printers, so the test is skipped
  // elsewhere.
  if (!RptPrinter::PrinterNames().isEmpty()) GTEST_SKIP() << "this machine has printers";
  auto form = Open();
  ScriptedPrompter prompter;
  ScopedPrompter scope(prompter);
  Click(*form, "PrintButton");
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("No printer is installed.")});
  EXPECT_EQ(prompter.shown.value(0).kind, Prompter::Kind::Error);
}

TEST_F(PreviewFixture, TheRequestOpensThePreviewOnTheGeneratedReportAndCloseEndsIt) {
  RegisterReportEngineForms();
  QString seen;
  // The zero timer fires inside Show's modal loop, where the preview is the active modal widget.
  // It records the title and page text, then closes the form with the Close button, which Show
  // reports as accepted.
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TRptPreviewForm*>(QApplication::activeModalWidget());
    if (!form) return;
    seen = form->windowTitle() + QStringLiteral(" / ") + PageText(*form);
    Click(*form, "CloseButton");
  });
  RptPreviewRequest request{report_, std::nullopt};
  EXPECT_EQ(FormRegistry::Show(request), int(QDialog::Accepted));
  EXPECT_EQ(seen, QStringLiteral("Print Preview - Preview Test / Page 1 of 3"));
  EXPECT_EQ(generations_, 1);
  // Unregistering leaves the registry as it was for the next test.
  FormRegistry::Unregister<RptPreviewRequest>();
}

TEST_F(PreviewFixture, ARequestWhoseReportIsCancelledOpensNoWindow) {
  RegisterReportEngineForms();
  cancel_ = true;
  bool opened = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened = true;
      modal->close();
    }
  });
  RptPreviewRequest request{report_, std::nullopt};
  // The report cancels its run, so Show returns 0 without opening a window. processEvents lets the
  // pending timer fire, and it finds no modal widget.
  EXPECT_EQ(FormRegistry::Show(request), 0);
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  FormRegistry::Unregister<RptPreviewRequest>();
}

TEST_F(PreviewFixture, ARequestWithPagesAlreadyGeneratedShowsThemWithoutANewRun) {
  RegisterReportEngineForms();
  RptPageModel model = *report_.Generate();
  // Dropping the last page makes a model unlike a new run, so a count of two pages shows that the
  // form used it. generations_ is reset so the run made here is not counted.
  model.pages.removeLast();
  generations_ = 0;
  int pages = 0;
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TRptPreviewForm*>(QApplication::activeModalWidget());
    if (!form) return;
    pages = form->PageCount();
    form->reject();
  });
  RptPreviewRequest request{report_, model};
  EXPECT_EQ(FormRegistry::Show(request), int(QDialog::Rejected));
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(generations_, 0);
  FormRegistry::Unregister<RptPreviewRequest>();
}
