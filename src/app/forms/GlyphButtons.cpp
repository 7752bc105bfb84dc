/*
 * Builds one tool button per table entry, with its glyph picture above its caption, and lays the
 * buttons out row by row. Entry i goes to row i / columns, column i % columns; with 3 columns,
 * index 4 lands in row 1, column 1. The buttons come back in table order.
 */
#include "app/forms/GlyphButtons.h"

#include "app/AppError.h"
#include "app/forms/GlyphIcon.h"

#include <QApplication>
#include <QGridLayout>
#include <QToolButton>

QList<QToolButton*> AddGlyphButtons(QWidget& owner, QGridLayout& layout, const QList<GlyphButton>& table,
                                    int columns) {
  QList<QToolButton*> buttons;
  for (const GlyphButton& entry : table) {
    auto* button = new QToolButton(&owner);
    button->setObjectName(QLatin1String(entry.name));
    button->setText(QString::fromUtf8(entry.caption));
    button->setIcon(GlyphIcon(*owner.style(), entry.glyph));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumSize(96, 64);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (entry.hint) button->setToolTip(QString::fromUtf8(entry.hint));
    // A click runs a copy of the entry's command under RunGuarded, with the button itself; the
    // button is the connection's context, so the two go together.
    QObject::connect(button, &QToolButton::clicked, button,
                     [button, command = entry.command] { RunGuarded([&] { command(*button); }); });
    const int index = int(buttons.size());
    layout.addWidget(button, index / columns, index % columns);
    buttons << button;
  }
  return buttons;
}
