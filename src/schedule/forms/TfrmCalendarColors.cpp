// The colour scheme browser of the calendar window: the colour sets one at a time, with
// their schedules and colour, stepped through, deleted and given another colour.
#include "platform/sys/HelpRequest.h"
#include "platform/sys/HelpTopics.h"
#include "schedule/calendar/CalendarForms.h"
#include "schedule/calendar/TCalendarEditor.h"
#include "schedule/forms/CalendarFormParts.h"
#include "schedule/forms/TfrmCalendar.h"
#include "widgets/ColorValue.h"
#include "widgets/lists/TAHListBox.h"
#include "widgets/lists/core/TAHListItems.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {
// The browser's top-left corner in the window; every part of the browser is placed at an offset
// from this point, so moving the browser means changing only these two values.
constexpr int kLeft = 384;
constexpr int kTop = 174;

// Four small squares of colour: the picture of "Change color".
QIcon PaletteIcon() {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  const QColor colors[] = {Qt::red, Qt::yellow, Qt::green, Qt::blue};
  // A 2 by 2 layout of 7-pixel squares with a 1-pixel gap: i = 3 gives column 1 and row 1, so a
  // blue square at (8, 8).
  for (int i = 0; i < 4; ++i) painter.fillRect(QRect((i % 2) * 8, (i / 2) * 8, 7, 7), colors[i]);
  return QIcon(picture);
}

} // namespace

void TfrmCalendar::CreateColorBrowser() {
  bvlColorBrowser = new QFrame(this);
  bvlColorBrowser->setObjectName(QStringLiteral("bvlColorBrowser"));
  bvlColorBrowser->setFrameStyle(QFrame::Box | QFrame::Sunken);
  bvlColorBrowser->setGeometry(kLeft, kTop, 247, 254);
  // The frame surrounds the other parts, so it is sent below its siblings; otherwise it could draw
  // over the label, list and buttons that sit inside it.
  bvlColorBrowser->lower();

  lblColorBrowser = new QLabel(QStringLiteral("Color scheme browser"), this);
  lblColorBrowser->setObjectName(QStringLiteral("lblColorBrowser"));
  QFont bold = lblColorBrowser->font();
  bold.setBold(true);
  lblColorBrowser->setFont(bold);
  lblColorBrowser->setGeometry(kLeft + 8, kTop + 6, 231, 18);

  pnlColorScheme = new QLabel(this);
  pnlColorScheme->setObjectName(QStringLiteral("pnlColorScheme"));
  pnlColorScheme->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pnlColorScheme->setAlignment(Qt::AlignCenter);
  pnlColorScheme->setGeometry(kLeft + 8, kTop + 28, 231, 24);

  lstColorsSchedules = PlacedList(this, "lstColorsSchedules", {kLeft + 8, kTop + 58, 150, 97}, false);

  shpColor = new QFrame(this);
  shpColor->setObjectName(QStringLiteral("shpColor"));
  shpColor->setFrameStyle(QFrame::Box | QFrame::Plain);
  shpColor->setAutoFillBackground(true);
  // The swatch is right-aligned in the 231-pixel row: x = kLeft + 174, so its right edge meets the
  // panel's right edge at kLeft + 239, leaving a 16-pixel gap after the 150-pixel list.
  shpColor->setGeometry(kLeft + 8 + 231 - 65, kTop + 58, 65, 97);

  const int y = kTop + 164;
  const QStyle& look = *style();
  // Buttons are 52 pixels wide at 60-pixel steps, so i = 3 starts at kLeft + 188.
  const auto place = [=](int i) { return QRect(kLeft + 8 + 60 * i, y, 52, 30); };
  btnColorPrev = PictureButton(this, "btnColorPrev", "Previous set", look.standardIcon(QStyle::SP_ArrowLeft), place(0));
  btnColorDelete =
      PictureButton(this, "btnColorDelete", "Delete set", look.standardIcon(QStyle::SP_TrashIcon), place(1));
  btnColorSelect = PictureButton(this, "btnColorSelect", "Change color", PaletteIcon(), place(2));
  btnColorNext = PictureButton(this, "btnColorNext", "Next set", look.standardIcon(QStyle::SP_ArrowRight), place(3));
  btnColorHelp = PlacedButton(this, "btnColorHelp", "Help", {kLeft + 8, y + 40, 77, 26});

  // The browser's state lives in the editor, so each button only runs an editor command through
  // Do, which then shows whatever the editor left.
  connect(btnColorPrev, &QPushButton::clicked, this, [this] { Do([this] { editor_.ColorPrev(); }); });
  connect(btnColorNext, &QPushButton::clicked, this, [this] { Do([this] { editor_.ColorNext(); }); });
  connect(btnColorDelete, &QPushButton::clicked, this, [this] { Do([this] { editor_.ColorDelete(); }); });
  connect(btnColorSelect, &QPushButton::clicked, this, &TfrmCalendar::btnColorSelectClick);
  connect(btnColorHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpTopics::ColorBrowser); });
}

void TfrmCalendar::ShowColorBrowser() {
  const TCalendarEditor::TColorBrowser& browser = editor_.ColorBrowser();
  btnShowColorBrowser->setText(browser.buttonCaption);
  // All ten parts are shown or hidden together from the single flag the editor holds. Their
  // contents are still updated below while hidden, so they are current when "Show browser" reveals
  // them.
  for (QWidget* part : std::initializer_list<QWidget*>{bvlColorBrowser, lblColorBrowser, pnlColorScheme,
                                                       lstColorsSchedules, shpColor, btnColorPrev, btnColorDelete,
                                                       btnColorSelect, btnColorNext, btnColorHelp})
    part->setVisible(browser.visible);
  pnlColorScheme->setText(browser.panelText);
  ShowLines(*lstColorsSchedules, browser.schedules);
  QPalette colors = shpColor->palette();
  // The swatch is stored as a colour value, so it is converted before it is set as the frame's
  // background.
  colors.setColor(QPalette::Window, ColorValue::ToColor(browser.swatch));
  shpColor->setPalette(colors);
  btnColorPrev->setEnabled(browser.prevEnabled);
  btnColorNext->setEnabled(browser.nextEnabled);
  btnColorDelete->setEnabled(browser.deleteEnabled);
  btnColorSelect->setEnabled(browser.changeEnabled);
}

void TfrmCalendar::btnColorSelectClick() {
  // The chooser opens on the current swatch. A cancelled chooser returns no value, so the editor
  // is never called and nothing changes.
  if (const std::optional<qint64> color = ChooseColor(editor_.ColorBrowser().swatch))
    Do([&] { editor_.ColorChange(*color); });
}
