/*
 * Builds the sample keyboard level the demo opens. It fills a key-name list and 120 cells that
 * default to Undefined. It then places level keys, Clear and a keypad, plus one key of each larger
 * button type; the cells each such key covers are marked "second key", type -1, with the same key
 * index. Two cells change only their properties, to show a picture and a bold font.
 */
#include "SampleLevel.h"

#include <QPainter>

namespace {
// The caption is the cell name, with a font size of 10.
TKbdCell Cell(const QString& name, int type, int key, qint64 colour = 0x8000000F) {
  TKbdCell cell;
  cell.name = name;
  cell.props.buttonType = type;
  cell.props.keyIndex = key;
  cell.props.title = name;
  cell.props.colour = colour;
  cell.props.font.size = 10;
  return cell;
}

// A 32×32 white image with a filled green circle.
QImage Picture() {
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setBrush(QColor(0, 128, 0));
  painter.drawEllipse(4, 4, 24, 24);
  return image;
}
} // namespace

KbdEditRequest SampleLevel() {
  KbdEditRequest request;
  request.keyNames = {QStringLiteral("Undefined"), QStringLiteral("Clear"), QStringLiteral("Cash"),
                      QStringLiteral("Subtotal"),  QStringLiteral("Void"),  QStringLiteral("Coffee")};
  // Key names run as 6 fixed names, "Keyboard Level 1–5" at 6 to 10, digits at 11 to 20, "00" at
  // 21 and "." at 22. The level keys below use index 5 + level to match.
  for (int level = 1; level <= 5; ++level) request.keyNames << QStringLiteral("Keyboard Level %1").arg(level);
  for (int digit = 0; digit <= 9; ++digit) request.keyNames << QString::number(digit);
  request.keyNames << QStringLiteral("00") << QStringLiteral(".");
  for (int n = 0; n < 120; ++n) request.buttons << Cell(QStringLiteral("Undefined"), 0, 0);
  for (int level = 1; level <= 5; ++level)
    request.buttons[level * 10 - 1] = Cell(QStringLiteral("Keyboard Level %1").arg(level), 0, 5 + level);
  request.buttons[69] = Cell(QStringLiteral("Clear"), 0, 1, 0x0000FF);
  const char* const keypad[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", "00", "."};
  // Positions count from 1 and step by ten between rows, hence the -1 below.
  const int positions[] = {88, 89, 90, 98, 99, 100, 108, 109, 110, 118, 119, 120};
  for (int k = 0; k < 12; ++k) {
    const QString digit = QLatin1String(keypad[k]);
    // The key index is looked up by caption in keyNames.
    request.buttons[positions[k] - 1] = Cell(digit, 0, int(request.keyNames.indexOf(digit)), 0xE0E0E0);
  }
  // A key of every larger shape, and the cells they cover.
  request.buttons[0] = Cell(QStringLiteral("Cash"), 3, 2, 0x00C000);
  // Cash (type 3) covers cells 1, 10 and 11, so it spans two cells across and two down.
  request.buttons[1] = Cell(QStringLiteral("second key"), -1, 2);
  request.buttons[10] = Cell(QStringLiteral("second key"), -1, 2);
  request.buttons[11] = Cell(QStringLiteral("second key"), -1, 2);
  request.buttons[2] = Cell(QStringLiteral("Subtotal and a long caption"), 1, 3, 0x00FFFF);
  request.buttons[3] = Cell(QStringLiteral("second key"), -1, 3);
  request.buttons[4] = Cell(QStringLiteral("Void"), 2, 4, 0xFF8080);
  request.buttons[14] = Cell(QStringLiteral("second key"), -1, 4);
  request.buttons[20] = Cell(QStringLiteral("Coffee"), 4, 5, 0x4080FF);
  request.buttons[21] = Cell(QStringLiteral("second key"), -1, 5);
  request.buttons[22] = Cell(QStringLiteral("second key"), -1, 5);
  // Cells 5 and 6 keep their Undefined key and change only their properties.
  request.buttons[5].props.picture = Picture();
  request.buttons[5].props.hasPicture = true;
  request.buttons[5].props.title = QStringLiteral("Picture");
  request.buttons[6].props.font.bold = true;
  request.buttons[6].props.font.size = 12;
  request.buttons[6].props.font.colour = 0x0000C0;
  request.buttons[6].props.title = QStringLiteral("Bold red");
  // Cells 30 to 35 are placeholders with type -1 and key -1 that point at no key.
  for (int n = 30; n < 36; ++n) request.buttons[n] = Cell(QStringLiteral("Unused"), -1, -1, 0x808080);
  return request;
}
