#pragma once
// The width a window needs for its title to show whole in its frame's title bar: the title
// in bold, with room for the bar's icon and its buttons. Window managers draw the bar in a
// font of their own, so the room is reckoned generously.
class QWidget;

int WdgTitleWidth(const QWidget& window);
