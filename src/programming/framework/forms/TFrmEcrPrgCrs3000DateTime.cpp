/*
 * Builds the window's four buttons in one row at the foot of the window. Each click runs through
 * Guarded, so its error is shown and the window stays open.
 */
#include "programming/framework/forms/TFrmEcrPrgCrs3000DateTime.h"

#include "platform/sys/HelpRequest.h"
#include "widgets/WdgCancelButton.h"

#include <QHBoxLayout>
#include <QPushButton>

TFrmEcrPrgCrs3000DateTime::TFrmEcrPrgCrs3000DateTime(QWidget* owner) : TFrmEcrPrgMnt(owner) {
  auto* row = new QHBoxLayout;
  // The stretch before the buttons pushes them to the right.
  row->addStretch(1);
  layout()->addItem(row);
  const auto add = [this, row](const char* name, const char* text, std::function<void()> click) {
    QPushButton* button = AddButton(name, text, std::move(click));
    row->addWidget(button);
    return button;
  };
  Button1 = add("Button1", "OK", [this] { btnOKClick(); });
  Button2 = add("Button2", "Print", [this] { btnPrintClick(); });
  Button3 = add("Button3", "Cancel", [this] { btnCancelClick(); });
  WdgMarkCancel(*Button3);
  // The help of the program's windows, as their own Help buttons open it.
  Button4 = add("Button4", "Help", [] { ShowHelpTopic(QString()); });
  // No button is auto-default, so Enter presses OK whichever button has the focus.
  Button1->setDefault(true);
}

QPushButton* TFrmEcrPrgCrs3000DateTime::AddButton(const char* name, const char* text, std::function<void()> click) {
  auto* button = new QPushButton(QLatin1String(text), this);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  // The click is moved into the lambda that the connection keeps.
  connect(button, &QPushButton::clicked, this, [this, click = std::move(click)] { Guarded(click); });
  return button;
}
