#pragma once
// What the calendar's windows share: controls placed where the window puts them (the
// windows are laid out by fixed places, as the day grid's panels and the day list must be),
// and a list box that shows the lines it is given.
#include <QRect>
#include <QSize>
#include <QStringList>
#include <functional>

class QDialog;
class QIcon;
class QLabel;
class QObject;
class QPushButton;
class QWidget;
class TAHListBox;

// A dialog of a fixed size with a title bar, its system menu and a close button (and a
// minimise button when asked for); Qt places it in the middle of the screen or of the
// window it opens from.
void FixedDialog(QDialog& dialog, const char* name, const char* title, QSize size, bool minimise = false);
// A push button that is never the default by itself.
QPushButton* PlacedButton(QWidget* parent, const char* name, const char* caption, QRect place);
// A button with a picture and a hint in place of a caption.
QPushButton* PictureButton(QWidget* parent, const char* name, const char* hint, const QIcon& icon, QRect place);
QLabel* PlacedLabel(QWidget* parent, const char* name, const char* caption, QRect place);
// A list box of the calendar's kind (automatic drag where asked).
TAHListBox* PlacedList(QWidget* parent, const char* name, QRect place, bool dragSource);
// The lines, replaced only when they differ (so that a selection stays).
void ShowLines(TAHListBox& list, const QStringList& lines);
// Calls changed with the list's selected line (-1: none) whenever its selection or its
// current line changes. The list makes a line current before it selects it under the mouse,
// and the other way round from the keyboard; the line told last is the one selected.
void OnSelectedLine(TAHListBox& list, QObject* context, std::function<void(int line)> changed);
