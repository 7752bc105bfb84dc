#pragma once
// The window of the date-and-time table: the window base with a row of its own four
// buttons, "OK" (Button1: posts the row and closes), "Print" (Button2: prints the window's
// image), "Cancel" (Button3: drops the row's changes and closes) and "Help" (Button4). Its
// controls are the declared ones of TableForms::DateTime.
#include "programming/framework/forms/TFrmEcrPrgMnt.h"

class QPushButton;

class TFrmEcrPrgCrs3000DateTime : public TFrmEcrPrgMnt {
  Q_OBJECT
public:
  explicit TFrmEcrPrgCrs3000DateTime(QWidget* owner);

  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;

private:
  QPushButton* AddButton(const char* name, const char* text, std::function<void()> click);
};
