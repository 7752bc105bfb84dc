#pragma once
// A window's title that names something (a machine, say) after a fixed text: the name is cut
// with "…" where the whole title would not fit the window's width less the title bar's
// icon and buttons, so that a cut shows as one instead of a name that merely ends early.
// Kept up to date with the window's width.
#include <QString>

class QWidget;

// The title for the window at its present width.
QString WdgFittedTitle(const QWidget& window, const QString& text, const QString& name);
// Sets the title now and again whenever the window is resized; while the name is cut, the
// whole title is the window's tooltip.
void WdgKeepTitleFitted(QWidget& window, const QString& text, const QString& name);
