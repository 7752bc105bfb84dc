// The keyboard printout: the rectangles painted on a 600-dpi device, the page printed
// into a PDF and looked at as an image, the page orientation and a missing printer.
#include "KbdEditorFixture.h"

#include "RecordingDevice.h"
#include "programming/framework/keyboard/KbdPad.h"
#include "programming/framework/keyboard/forms/KbdPrinting.h"
#include "programming/framework/keyboard/forms/KbdPrintout.h"
#include "programming/framework/keyboard/forms/TPageSetup.h"

#include <QAction>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {
// The key put with 0x0000FF is expected in kRed and the keys put with 0xFF0000 in kBlue, so Put's
// colour argument carries red in its lowest byte.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

class KeyboardPrint : public KbdEditorFixture {
protected:
  KeyboardPrint() {
    // Three keys: two Singles side by side in row 0, and in row 1 a Dual (third argument 1) that
    // spans two columns; every pixel position checked below assumes exactly this layout.
    Put(0, 0, 0, QStringLiteral("First"), 1, 0x0000FF);
    Put(1, 0, 0, QStringLiteral("Second"), 2, 0xFF0000);
    Put(0, 1, 1, QStringLiteral("Dual"), 3, 0xFF0000);
  }
  // Paints the open editor's pad as the printout does.
  void Record(RecordingDevice& device) {
    QPainter painter(&device);
    // Draws straight onto the recording device with no printer involved; the last field passes the
    // Grids action's check state, so the grid and no-grid tests differ only by that action.
    KbdPrintout::Draw(painter, editor->Pad(), {3, 3, 0, 0, 0, editor->Grids1->isChecked()});
  }
  // A PDF printer of 600 dpi in place of the print dialog; the page's top-left in pixels.
  KbdPrinting::Hooks PdfPrinter(bool* asked = nullptr) {
    // The first hook reports that a printer exists; the second stands in for the print dialog,
    // points the output at the temporary PDF at 600 dpi and accepts; asked, when given, records
    // that the dialog hook ran.
    return {[] { return true; },
            [this, asked](QPrinter& printer, QWidget*) {
              if (asked) *asked = true;
              printer.setOutputFormat(QPrinter::PdfFormat);
              printer.setOutputFileName(pdf);
              printer.setResolution(600);
              return true;
            }};
  }
  // The PDF's page at 100 dpi (a sixth of the printer's pixels).
  QImage Page() {
    // A negative exit code means pdftoppm could not be started, so a null image is returned and
    // callers skip their image checks.
    if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}) < 0) return {};
    const QString stem = dir.filePath(QStringLiteral("page"));
    // -singlefile writes the page as stem.png with no page-number suffix, which is the file read
    // below; at 100 dpi each image pixel covers six printer pixels.
    EXPECT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                              QStringLiteral("-singlefile"), pdf, stem}),
              0);
    return QImage(stem + QStringLiteral(".png"));
  }

  // dir must stay declared before pdf: members initialise in declaration order, and pdf's path is
  // taken from dir.
  QTemporaryDir dir;
  QString pdf = dir.filePath(QStringLiteral("keyboard.pdf"));
};

TEST_F(KeyboardPrint, KeysArePaintedAtTheirRealSizeWithGrids) {
  Open();
  RecordingDevice device;
  Record(device);
  // The red Single at 0,0: 450 x 378; the blue one beside it from 477; the Dual 927 wide.
  EXPECT_TRUE(device.Fills(kRed).contains(QRect(0, 0, 450, 378)));
  EXPECT_TRUE(device.Fills(kBlue).contains(QRect(477, 0, 450, 378)));
  EXPECT_TRUE(device.Fills(kBlue).contains(QRect(0, 405, 927, 378)));
  // Each key framed in black one pixel wide; every empty cell and the keyboard framed too.
  const QList<QRect> black = device.Fills(Qt::black);
  // A one-pixel frame is four filled rects: top, bottom at y 377, left, and right at x 449, all
  // inside the key's 450 × 378.
  for (const QRect& edge : {QRect(0, 0, 450, 1), QRect(0, 377, 450, 1), QRect(0, 0, 1, 378), QRect(449, 0, 1, 378)})
    EXPECT_TRUE(black.contains(edge)) << edge.x() << "," << edge.y() << " " << edge.width() << "x" << edge.height();
  EXPECT_TRUE(black.contains(QRect(954, 0, 450, 1))) << "the empty cell in column 2";
  // 4743 = 10 × 450 + 9 × 27, so the outline spans ten columns.
  EXPECT_TRUE(black.contains(QRect(0, 0, 4743, 1))) << "the outline of the keyboard";
  // Four edges per frame: 3 keys, the keyboard outline and 116 empty cells, the cells other than
  // the 4 the keys cover (the Dual covers two); any extra or missing black rect fails here.
  EXPECT_EQ(black.size(), 4 * (116 + 1 + 3));
  QStringList texts;
  // Text items are compared by content only; their positions are not checked.
  for (const Painted& p : device.Drawn())
    if (p.kind == Painted::Text) texts << p.text;
  EXPECT_TRUE(texts.contains(QStringLiteral("First")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Dual")));
}

TEST_F(KeyboardPrint, WithoutGridsKeysMeetAndNothingIsFramedInBlack) {
  TKeyboard& kbd = Open();
  // Grids starts checked, which is why the previous test sees black frames; triggering it turns
  // the grids off.
  kbd.Grids1->trigger();
  EXPECT_FALSE(kbd.Grids1->isChecked());
  RecordingDevice device;
  Record(device);
  EXPECT_TRUE(device.Fills(Qt::black).isEmpty());
  // Without grids a key fills its whole pitch, 477 × 405, so neighbouring keys touch with no white
  // gap.
  EXPECT_TRUE(device.Fills(kRed).contains(QRect(0, 0, 477, 405)));
  EXPECT_TRUE(device.Fills(kBlue).contains(QRect(477, 0, 477, 405)));
  // The frame edge at x 476 is still drawn, but in the key's own colour, which is why no black
  // fill appears.
  EXPECT_TRUE(device.Fills(kRed).contains(QRect(476, 0, 1, 405))) << "framed in its own colour";
}

TEST_F(KeyboardPrint, ZoomLevelThreePrintsTheSameSheet) {
  TKeyboard& kbd = Open();
  RecordingDevice atOne;
  Record(atOne);
  // Two zoom-in steps change only the editor's screen scale; the printout must not follow it.
  kbd.Zoomin->trigger();
  kbd.Zoomin->trigger();
  RecordingDevice atThree;
  Record(atThree);
  // Same number of items in the same order, so comparing index by index checks every rect and
  // colour.
  ASSERT_EQ(atOne.Drawn().size(), atThree.Drawn().size());
  for (int n = 0; n < atOne.Drawn().size(); ++n) {
    EXPECT_EQ(atOne.Drawn()[n].rect, atThree.Drawn()[n].rect) << n;
    EXPECT_EQ(atOne.Drawn()[n].colour, atThree.Drawn()[n].colour) << n;
  }
}

TEST_F(KeyboardPrint, APictureIsStretchedOverItsKey) {
  // The picture is set on the request before Open so the editor opens with it; its 4 × 4 size
  // shows that it is stretched to the key's 450 × 378.
  request.buttons[0].props.picture = QImage(4, 4, QImage::Format_RGB32);
  request.buttons[0].props.hasPicture = true;
  Open();
  RecordingDevice device;
  Record(device);
  bool stretched = false;
  for (const Painted& p : device.Drawn()) stretched |= p.kind == Painted::Picture && p.rect == QRect(0, 0, 450, 378);
  EXPECT_TRUE(stretched);
  EXPECT_FALSE(device.Fills(kRed).contains(QRect(0, 0, 450, 378))) << "no colour under a picture";
}

TEST_F(KeyboardPrint, ThePrintedPageShowsTheKeysWhereTheyBelong) {
  TKeyboard& kbd = Open();
  const KbdPrinting::Scoped printing(PdfPrinter());
  // Print2 goes through the hooks that Scoped installs, so no real dialog appears and the PDF must
  // exist as soon as the action returns.
  kbd.Print2->trigger();
  ASSERT_TRUE(QFile::exists(pdf));
  const QImage page = Page();
  // Without pdftoppm only the image checks are skipped; the PDF's existence was still asserted.
  if (page.isNull()) GTEST_SKIP() << "pdftoppm missing";
  EXPECT_LT(page.width(), page.height()) << "portrait";
  // The page's printable area starts at the printer's margins: find the red key's corner.
  QPoint corner(-1, -1);
  // Scans rows top down and stops at the first row holding red; the first red pixel in that row is
  // the red key's top-left corner, whatever the printer's margins.
  for (int y = 0; y < page.height() && corner.x() < 0; ++y)
    for (int x = 0; x < page.width(); ++x)
      if (page.pixelColor(x, y) == kRed) {
        corner = QPoint(x, y);
        break;
      }
  ASSERT_GE(corner.x(), 0) << "no red key on the page";
  // At 100 dpi the keys are a sixth of their printer pixels: 75 x 63, the next column from
  // 79.5, the next row from 67.5, the Dual 154.5 wide.
  const auto at = [&](int x, int y) { return page.pixelColor(corner + QPoint(x, y)); };
  // Each probe sits well inside a shape or inside a gap, away from edges: 77 lies between 75 and
  // 79.5, 65 between 63 and 67.5, and 150 and 160 fall on either side of the Dual's end at 154.5.
  EXPECT_EQ(at(40, 30), kRed);
  EXPECT_EQ(at(77, 30), QColor(Qt::white)) << "the gap between the keys";
  EXPECT_EQ(at(100, 30), kBlue);
  EXPECT_EQ(at(40, 65), QColor(Qt::white)) << "the gap between the rows";
  EXPECT_EQ(at(77, 100), kBlue) << "the Dual reaches across the gap";
  EXPECT_EQ(at(150, 100), kBlue);
  EXPECT_EQ(at(160, 100), QColor(Qt::white));
  // TB_KBD_LOOK names a file that the rendered page is saved to for inspection.
  if (!qEnvironmentVariableIsEmpty("TB_KBD_LOOK")) page.save(qEnvironmentVariable("TB_KBD_LOOK"));
}

TEST_F(KeyboardPrint, LandscapeIsChosenForTheRunAndTheNextRunStartsInPortrait) {
  TKeyboard& kbd = Open();
  EXPECT_FALSE(kbd.Landscape());
  // The handler is registered before the trigger that opens the dialog and runs once the page
  // setup window is modal; the dialog opens at Portrait.
  WhenModal([](QWidget* modal) {
    auto* setup = qobject_cast<TPageSetup*>(modal);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("Page Orientation"));
    EXPECT_TRUE(setup->Portrait->isChecked());
    setup->LandscapeButton->setChecked(true);
    QTest::mouseClick(setup->BitBtnOK, Qt::LeftButton);
  });
  kbd.PageSetup1->trigger();
  EXPECT_TRUE(kbd.Landscape());
  // The second visit opens at the landscape choice; Portrait is then checked but discarded by
  // Cancel.
  WhenModal([](QWidget* modal) {
    auto* setup = qobject_cast<TPageSetup*>(modal);
    EXPECT_TRUE(setup->LandscapeButton->isChecked());
    setup->Portrait->setChecked(true);
    QTest::mouseClick(setup->BitBtnCancel, Qt::LeftButton);
  });
  kbd.PageSetup1->trigger();
  EXPECT_TRUE(kbd.Landscape()) << "Cancel keeps it";
  {
    // The braces end the printing hooks before the page is read and the editor is closed.
    const KbdPrinting::Scoped printing(PdfPrinter());
    kbd.Print2->trigger();
  }
  const QImage page = Page();
  // Without pdftoppm only the orientation check on the image is skipped.
  if (!page.isNull()) {
    EXPECT_GT(page.width(), page.height()) << "landscape";
  }
  // After the editor is closed and opened again it starts in portrait, so the landscape choice
  // does not carry over to the next run.
  CloseEditor();
  Open();
  EXPECT_FALSE(editor->Landscape());
}

TEST_F(KeyboardPrint, NoPrinterOrACancelledDialogPrintsNothing) {
  TKeyboard& kbd = Open();
  bool asked = false;
  {
    // The first hook reports no printer, so the run stops with a message and never reaches the
    // dialog hook, leaving asked false.
    const KbdPrinting::Scoped printing({[] { return false; }, [&asked](QPrinter&, QWidget*) { return asked = true; }});
    kbd.Print2->trigger();
  }
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("You have no printers installed.")});
  EXPECT_FALSE(asked) << "no print dialog without a printer";
  {
    // A printer exists and the dialog hook even sets a PDF target, but it returns false like a
    // cancelled dialog, so no file may appear.
    const KbdPrinting::Scoped printing({[] { return true; }, [&](QPrinter& printer, QWidget*) {
                                          printer.setOutputFormat(QPrinter::PdfFormat);
                                          printer.setOutputFileName(pdf);
                                          return false;
                                        }});
    kbd.Print2->trigger();
  }
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(KeyboardPrint, APrinterThatCannotStartIsReported) {
  TKeyboard& kbd = Open();
  // The dialog accepts, but the output folder does not exist, so the printer cannot start; exactly
  // one prompt, an error, is expected.
  const KbdPrinting::Scoped printing({[] { return true; }, [](QPrinter& printer, QWidget*) {
                                        printer.setOutputFormat(QPrinter::PdfFormat);
                                        printer.setOutputFileName(QStringLiteral("/no/such/folder/keyboard.pdf"));
                                        return true;
                                      }});
  kbd.Print2->trigger();
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Error);
}
} // namespace
