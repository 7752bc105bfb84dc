// The owner-drawn list box as the calendar dialogs show it, and its variations: alternating
// colours, the three bar styles, pictures left and right, right-aligned and sorted lines.
#include "DemoPages.h"
#include "widgets/ColorValue.h"
#include "widgets/lists/TAHListBox.h"
#include "widgets/lists/TListImages.h"
#include "widgets/lists/core/TAHListItems.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace {
// Every list starts with these six lines.
const QStringList kSchedules = {QStringLiteral("DAILY"), QStringLiteral("Weekly Z"), QStringLiteral("month end"),
                                QStringLiteral("PLU update"), QStringLiteral("Shift 2"), QStringLiteral("audit")};

// A selected index of -1 leaves no line selected.
TAHListBox* List(QWidget* parent, const char* name, int selected) {
  auto* list = new TAHListBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->Items().SetStrings(kSchedules);
  list->SetItemIndex(selected);
  list->setFixedSize(140, 150);
  return list;
}

// A 12-pixel square to match the image list's size, with the circle one pixel in from each edge.
QPixmap Dot(const QColor& color) {
  QPixmap image(12, 12);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(color);
  painter.setPen(Qt::black);
  painter.drawEllipse(1, 1, 10, 10);
  return image;
}
} // namespace

QWidget* ListBoxPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // Each list gets its own column, caption in row 0 and list in row 1.
  const auto add = [&](int col, const char* caption, TAHListBox* list) {
    grid->addWidget(new QLabel(QString::fromLatin1(caption), page), 0, col);
    grid->addWidget(list, 1, col);
  };
  add(0, "Calendar lists", List(page, "lstSchedules", 1));

  auto* oddEven = List(page, "lstOddEven", 2);
  oddEven->SetOddEvenColors(true);
  oddEven->SetBarStyle(TBarStyle::tbsRaised);
  add(1, "Odd/even, raised bar", oddEven);

  auto* flat = List(page, "lstFlatBar", 3);
  flat->SetBarStyle(TBarStyle::tbsColor);
  flat->SetBarColor(ColorValue::ToColor(8454143));
  // The bar font is copied, enlarged and made bold, then set back whole.
  QFont big = flat->BarFont().Font();
  big.setPointSize(12);
  big.setBold(true);
  flat->BarFont().SetFont(big);
  add(2, "Flat bar, 12 pt bar font", flat);

  // One image list of three dots, red, green and blue in that order, serves both picture lists.
  auto* images = new TListImages(QSize(12, 12), page);
  const QColor dots[] = {Qt::red, Qt::green, Qt::blue};
  for (const QColor& color : dots) images->Add(Dot(color));
  auto* pictures = List(page, "lstPictures", 0);
  pictures->SetImages(images);
  pictures->OnGetImageIndex = [](TAHListBox*, int line, int& idx) { idx = line % 4 == 3 ? -1 : line % 4; };
  add(3, "Pictures left", pictures);

  auto* right = List(page, "lstRight", 4);
  right->SetImages(images);
  right->SetImagePos(TImagePos::ipRight);
  right->SetAlignment(TLineAlign::Right);
  // line % 3 cycles through all three dots with no gaps.
  right->OnGetImageIndex = [](TAHListBox*, int line, int& idx) { idx = line % 3; };
  add(4, "Right, pictures right", right);

  auto* sorted = List(page, "lstSorted", -1);
  // Sorting is on before the five ids join the six schedule lines; several differ only in case
  // from one another or from a schedule line.
  sorted->SetSorted(true);
  for (const char* id : {"b", "A", "daily", "a", "B"}) sorted->Items().Add(QString::fromLatin1(id));
  add(5, "Sorted, any case", sorted);
  // The empty row 2 and column 6 take the spare space.
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(6, 1);
  return page;
}
