// "Button Type": filled by the editor, its colour, font and picture choosers, and the
// changed flag the editor reads after OK.
#include "KbdEditorFixture.h"

#include "FileDialogProbe.h"
#include "programming/framework/keyboard/forms/TButtonType.h"
#include "programming/framework/keyboard/forms/TKbdFontDialog.h"
#include "programming/framework/keyboard/forms/TPepBtn.h"
#include "widgets/ColorValue.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
// Each test fills `key`, shows it through `dialog` and reads the result back; in the list of key
// names, index 1 is "Clear" and index 2 is "Cash".
class ButtonType : public KbdEditorFixture {
protected:
  ButtonType() {
    dialog.SetKeyNames({QStringLiteral("Undefined"), QStringLiteral("Clear"), QStringLiteral("Cash")});
    // The type box shows type 1 as "Dual Horizontal".
    key.buttonType = 1;
    key.title = QStringLiteral("Clear");
    key.keyIndex = 1;
    key.colour = 0x00FF00;
    key.font.name = QStringLiteral("Serif");
    key.font.size = 14;
    key.font.colour = 0x0000FF;
    key.font.italic = true;
  }
  // Shows the dialog filled with `key`, runs `work` on it, then presses OK (or Cancel).
  void Run(std::function<void(TButtonType&)> work, bool ok = true) {
    dialog.SetKey(key);
    // WhenModal is set up before exec, which blocks until the work presses OK or Cancel; the same
    // dialog is reused, and SetKey refills it on each Run.
    WhenModal([this, work, ok](QWidget*) {
      work(dialog);
      QTest::mouseClick(ok ? dialog.BitBtnOK : dialog.BitBtnCancel, Qt::LeftButton);
    });
    dialog.exec();
  }
  // Writes an 8 x 8 blue bitmap into the temporary folder and answers its path.
  QString Bitmap(const QString& name) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = dir.filePath(name);
    image.save(path, "BMP");
    return path;
  }

  TButtonType dialog;
  TButtonProps key;
  QTemporaryDir dir;
};

// The preview is a small key at 251,72 that shows the caption "Test" rather than the title, but
// with the key's colour and font size.
TEST_F(ButtonType, TheDialogShowsTheKeyAndItsLookInThePreview) {
  Run([](TButtonType& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Button Type"));
    EXPECT_EQ(d.size(), QSize(297, 195));
    EXPECT_EQ(d.EditTitle->text(), QStringLiteral("Clear"));
    EXPECT_EQ(d.BtnTypeCBox->currentText(), QStringLiteral("Dual Horizontal"));
    EXPECT_EQ(d.BtnTypeCBox->count(), 5);
    EXPECT_EQ(d.FunctCB->currentText(), QStringLiteral("Clear"));
    ASSERT_NE(d.Preview(), nullptr);
    EXPECT_EQ(d.Preview()->geometry(), QRect(251, 72, 30, 25));
    EXPECT_EQ(d.Preview()->Caption(), QStringLiteral("Test"));
    EXPECT_EQ(d.Preview()->Colour(), 0x00FF00);
    EXPECT_EQ(d.Preview()->KeyFont().pointSize(), 14);
    // The title stays readable: the font's name and style at 8 points in black.
    EXPECT_EQ(d.EditTitle->font().pointSize(), 8);
    EXPECT_TRUE(d.EditTitle->font().italic());
    EXPECT_EQ(d.EditTitle->palette().color(QPalette::Text), QColor(Qt::black));
  });
  // OK leaves Cancelled false.
  EXPECT_FALSE(dialog.Cancelled());
}

// An OK with nothing touched is no change, but a key holding a picture is reported changed even
// then.
TEST_F(ButtonType, OkAtOnceIsNoChangeUnlessTheKeyHasAPicture) {
  Run([](TButtonType&) {});
  EXPECT_FALSE(dialog.Changed());
  key.picture = QImage(4, 4, QImage::Format_RGB32);
  key.hasPicture = true;
  Run([](TButtonType&) {});
  EXPECT_TRUE(dialog.Changed()) << "a picture there before and after counts as a change";
  EXPECT_TRUE(dialog.Key().hasPicture);
}

// A key whose stored picture could not be read shows none, but keeps it through OK
// until Clear removes it.
TEST_F(ButtonType, APictureThatCannotBeShownStaysUntilCleared) {
  // The flag says there is a picture while the image itself stays null.
  key.hasPicture = true;
  Run([](TButtonType& d) {
    EXPECT_TRUE(d.Preview()->Image->pixmap().isNull());
    d.EditTitle->setText(QStringLiteral("Renamed"));
  });
  // Editing the title keeps the picture flag and leaves the image null.
  EXPECT_TRUE(dialog.Key().hasPicture);
  EXPECT_TRUE(dialog.Key().picture.isNull());
  // Clear drops the flag, and that counts as a change.
  Run([](TButtonType& d) { QTest::mouseClick(d.ClearButton, Qt::LeftButton); });
  EXPECT_FALSE(dialog.Key().hasPicture);
  EXPECT_TRUE(dialog.Changed());
}

// Picking "Cash" at index 2 sets the key index but leaves the title "Clear".
TEST_F(ButtonType, ChoosingAKeyLeavesTheTitle) {
  Run([](TButtonType& d) { d.FunctCB->setCurrentIndex(2); });
  EXPECT_EQ(dialog.Key().title, QStringLiteral("Clear"));
  EXPECT_EQ(dialog.Key().keyIndex, 2);
  EXPECT_TRUE(dialog.Changed());
  Run([](TButtonType& d) { d.EditTitle->setText(QStringLiteral("Clear")); });
  EXPECT_FALSE(dialog.Changed()) << "the same title typed again";
}

// Index 40 lies past the three names, so the box shows no choice and the key keeps 40 through OK.
TEST_F(ButtonType, AKeyTheListDoesNotHoldIsKeptUnlessAnotherIsChosen) {
  key.keyIndex = 40;
  Run([](TButtonType& d) { EXPECT_EQ(d.FunctCB->currentIndex(), -1); });
  EXPECT_EQ(dialog.Key().keyIndex, 40);
  EXPECT_FALSE(dialog.Changed());
  Run([](TButtonType& d) { d.FunctCB->setCurrentIndex(2); });
  EXPECT_EQ(dialog.Key().keyIndex, 2);
}

// The colour value keeps red in its low byte and blue in its high byte: 0x00FF00 opens as 0,255,0,
// and 0x12,0x34,0x56 comes back as 0x563412.
TEST_F(ButtonType, TheColourDialogSetsAPlainColourValue) {
  Run([](TButtonType& d) {
    // This inner WhenModal must be set before the click that opens the colour dialog.
    WhenModal([](QWidget* modal) {
      auto* colours = qobject_cast<QColorDialog*>(modal);
      ASSERT_NE(colours, nullptr);
      EXPECT_EQ(colours->currentColor(), QColor(0, 255, 0)) << "opens on the key's colour";
      colours->setCurrentColor(QColor(0x12, 0x34, 0x56));
      colours->accept();
    });
    QTest::mouseClick(d.ColorButton, Qt::LeftButton);
    EXPECT_EQ(d.Preview()->Colour(), 0x563412);
  });
  EXPECT_EQ(dialog.Key().colour, 0x563412);
  EXPECT_TRUE(dialog.Changed());
}

// The font colour 0x0000FF is listed as "Red", and "Navy" gives 0x800000, the same byte order as
// the key colour.
TEST_F(ButtonType, TheFontDialogSetsFontAndColour) {
  // What the dialog offers depends on the fonts installed: the key takes what it chose.
  QFont chosen;
  Run([&chosen](TButtonType& d) {
    WhenModal([&chosen](QWidget* modal) {
      auto* fonts = qobject_cast<TKbdFontDialog*>(modal);
      ASSERT_NE(fonts, nullptr);
      EXPECT_EQ(fonts->ColorBox->currentText(), QStringLiteral("Red"));
      QFont font = fonts->currentFont();
      font.setPointSize(20);
      font.setUnderline(true);
      fonts->setCurrentFont(font);
      fonts->ColorBox->setCurrentIndex(fonts->ColorBox->findText(QStringLiteral("Navy")));
      chosen = fonts->currentFont();
      fonts->accept();
    });
    QTest::mouseClick(d.FontButton, Qt::LeftButton);
    EXPECT_EQ(d.Preview()->KeyFont().pointSize(), 20);
    // The title box stays at 8 points but takes the chosen family.
    EXPECT_EQ(d.EditTitle->font().pointSize(), 8);
    EXPECT_EQ(d.EditTitle->font().family(), chosen.family());
  });
  const TKbdFont font = dialog.Key().font;
  EXPECT_EQ(font.size, 20);
  EXPECT_EQ(font.name, chosen.family());
  EXPECT_TRUE(font.underline);
  EXPECT_EQ(font.bold, chosen.bold());
  EXPECT_EQ(font.colour, 0x800000);
  EXPECT_TRUE(dialog.Changed());
}

// A colour not among the named ones is carried in the box's data and comes back unchanged after
// OK.
TEST_F(ButtonType, AFontColourOutsideTheBasicSixteenIsKept) {
  key.font.colour = 0x123456;
  Run([](TButtonType& d) {
    WhenModal([](QWidget* modal) {
      auto* fonts = qobject_cast<TKbdFontDialog*>(modal);
      EXPECT_EQ(fonts->ColorBox->currentData().toLongLong(), 0x123456);
      fonts->accept();
    });
    QTest::mouseClick(d.FontButton, Qt::LeftButton);
  });
  EXPECT_EQ(dialog.Key().font.colour, 0x123456);
}

// FileDialogProbe answers the next file dialog with the given path; the metafile is refused with a
// message, the file that cannot be read gives a message naming it, and neither leaves a picture.
TEST_F(ButtonType, APictureIsLoadedFromABitmapAndMetafilesAreRefused) {
  FileDialogProbe files;
  const QString bitmap = Bitmap(QStringLiteral("logo.bmp"));
  QFile metafile(dir.filePath(QStringLiteral("logo.emf")));
  ASSERT_TRUE(metafile.open(QIODevice::WriteOnly));
  metafile.write("\x01\x00\x00\x00", 4);
  metafile.close();
  QFile broken(dir.filePath(QStringLiteral("broken.bmp")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();
  Run([&](TButtonType& d) {
    files.AnswerNext(metafile.fileName());
    QTest::mouseClick(d.IconButton, Qt::LeftButton);
    EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("This picture format is not supported")});
    files.AnswerNext(broken.fileName());
    QTest::mouseClick(d.IconButton, Qt::LeftButton);
    EXPECT_EQ(prompter.shown.size(), 2);
    EXPECT_TRUE(prompter.shown.last().text.contains(QStringLiteral("broken.bmp")));
    EXPECT_TRUE(d.Key().picture.isNull());
    // Only the real bitmap fills the preview's picture and shows it.
    files.AnswerNext(bitmap);
    QTest::mouseClick(d.IconButton, Qt::LeftButton);
    EXPECT_FALSE(d.Preview()->Image->pixmap().isNull());
    EXPECT_TRUE(d.Preview()->Image->isVisibleTo(d.Preview()));
  });
  EXPECT_TRUE(dialog.Key().hasPicture);
  // A pixel of the stored image shows the bitmap's blue.
  EXPECT_EQ(dialog.Key().picture.pixelColor(2, 2), QColor(Qt::blue));
  // Clear removes it again.
  key = dialog.Key();
  Run([](TButtonType& d) {
    QTest::mouseClick(d.ClearButton, Qt::LeftButton);
    EXPECT_TRUE(d.Preview()->Image->pixmap().isNull());
  });
  EXPECT_FALSE(dialog.Key().hasPicture);
  EXPECT_TRUE(dialog.Changed());
}

// Here the dialog is opened by double-clicking the key at 2,2 in the editor; a colour picked and
// then cancelled must reach neither the key, the recent keys nor the entry written when the editor
// closes.
TEST_F(ButtonType, CancelAfterAColourChangeLeavesTheKeyAsItWas) {
  Put(2, 2, 0, QStringLiteral("Keep"), 1, 0x00FF00);
  TKeyboard& kbd = Open();
  // Both dialogs are answered by nested WhenModal calls, registered before the double click that
  // opens the first.
  WhenModal([](QWidget* modal) {
    auto* d = qobject_cast<TButtonType*>(modal);
    WhenModal([](QWidget* colours) {
      qobject_cast<QColorDialog*>(colours)->setCurrentColor(Qt::red);
      qobject_cast<QColorDialog*>(colours)->accept();
    });
    QTest::mouseClick(d->ColorButton, Qt::LeftButton);
    QTest::mouseClick(d->BitBtnCancel, Qt::LeftButton);
  });
  QTest::mouseDClick(KeyAt(2, 2), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(kbd.ButtonTypeDialog()->Cancelled());
  EXPECT_EQ(KeyAt(2, 2)->Colour(), 0x00FF00);
  EXPECT_TRUE(kbd.Clipboard().recentKeys.isEmpty());
  CloseEditor();
  EXPECT_EQ(Entry(2, 2).colour, 0x00FF00);
}

// Entry 11 is cell 1,1 in rows of 10, and its picture is set on the request before Open builds the
// keys.
TEST_F(ButtonType, AKeysPictureStretchesOverItWithTheCaptionInFront) {
  Put(1, 1, 3, QStringLiteral("Over the picture"));
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::green);
  request.buttons[11].props.picture = picture;
  request.buttons[11].props.hasPicture = true;
  Open();
  TPepBtn* key = KeyAt(1, 1);
  // The picture and the caption label both fill the key's contents rect, the picture scaled to fit
  // and the label shown over it.
  EXPECT_TRUE(key->Image->hasScaledContents());
  EXPECT_EQ(key->Image->geometry(), key->contentsRect());
  EXPECT_EQ(key->Label->geometry(), key->contentsRect());
  EXPECT_TRUE(key->Label->isVisible());
  const QImage shown = key->grab().toImage();
  // A point near the lower left corner shows the picture's green.
  EXPECT_EQ(shown.pixelColor(8, key->height() - 8), QColor(Qt::green)) << "the picture fills the key";
}
} // namespace
