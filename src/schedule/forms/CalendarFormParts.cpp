/*
 * Builds the calendar windows' controls and keeps list boxes in step with a model. Each helper
 * names its widget, parents it to the given window (so Qt deletes it with that window) and gives
 * it its geometry. ShowLines carries lines into a list, and OnSelectedLine carries its selection
 * back out.
 */
#include "schedule/forms/CalendarFormParts.h"

#include "widgets/lists/TAHListBox.h"
#include "widgets/lists/core/TAHListItems.h"

#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

void FixedDialog(QDialog& dialog, const char* name, const char* title, QSize size, bool minimise) {
  dialog.setObjectName(QString::fromLatin1(name));
  dialog.setWindowTitle(QString::fromLatin1(title));
  // CustomizeWindowHint turns off the default title bar buttons, so only the hints listed here
  // appear and there is no maximise button.
  Qt::WindowFlags flags =
      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (minimise) flags |= Qt::WindowMinimizeButtonHint;
  dialog.setWindowFlags(flags);
  // Minimum and maximum size become equal, so the user cannot resize the window.
  dialog.setFixedSize(size);
}

QPushButton* PlacedButton(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  // Push buttons in a QDialog are auto-default unless told otherwise, which would let a focused
  // button take the Enter key.
  button->setAutoDefault(false);
  button->setGeometry(place);
  return button;
}

QPushButton* PictureButton(QWidget* parent, const char* name, const char* hint, const QIcon& icon, QRect place) {
  // An empty caption leaves room for the icon alone.
  QPushButton* button = PlacedButton(parent, name, "", place);
  button->setToolTip(QString::fromLatin1(hint));
  button->setIcon(icon);
  return button;
}

QLabel* PlacedLabel(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  return label;
}

TAHListBox* PlacedList(QWidget* parent, const char* name, QRect place, bool dragSource) {
  auto* list = new TAHListBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setGeometry(place);
  if (dragSource) list->Drag().SetDragMode(TDragMode::Automatic);
  return list;
}

void ShowLines(TAHListBox& list, const QStringList& lines) {
  // Windows call this after every command, so this comparison is what keeps an unchanged list from
  // being reset each time.
  if (list.Items().Strings() != lines) list.Items().SetStrings(lines);
}

void OnSelectedLine(TAHListBox& list, QObject* context, std::function<void(int line)> changed) {
  // The list is held by reference. The connections end only when context is destroyed, so the list
  // has to live at least as long as context.
  const auto follow = [&list, changed = std::move(changed)] {
    const QItemSelectionModel& selection = *list.selectionModel();
    const QModelIndex current = selection.currentIndex();
    const QModelIndexList selected = selection.selectedIndexes();
    // If current row 3 is selected, the result is 3. If it is not selected and only row 5 is, the
    // result is 5. If nothing is selected, the result is -1.
    changed(current.isValid() && selection.isSelected(current) ? current.row()
            : selected.isEmpty()                               ? -1
                                                               : selected.first().row());
  };
  QObject::connect(list.selectionModel(), &QItemSelectionModel::currentChanged, context, follow);
  QObject::connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, context, follow);
}
