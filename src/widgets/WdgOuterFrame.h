#pragma once
// The place and size of a window with its frame: the frame the window manager gave it, or,
// for a window not framed yet, its own rectangle grown by room for the frame to come.
#include <QRect>

class QWidget;

QRect WdgOuterFrame(const QWidget& window);
