#pragma once
// The maintenance window of the keyboard programs (Keyboard and Keyboard Layout): five
// level buttons over the one-record window's buttons. A level button opens that level of
// the keyboard in the graphical keyboard editor and stores what the editor hands back
// however the editor ends (KbdLevelCells), so the level is stored by the time the window
// shows again; OK then only closes the window, and Cancel has nothing left to undo.
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"

#include <array>

class QPushButton;

class TfrmEcrPrgCrs3000KbdLayout : public TFrmEcrPrgMntCtrl {
  Q_OBJECT
public:
  explicit TfrmEcrPrgCrs3000KbdLayout(QWidget* owner);

  std::array<QPushButton*, 5> btnLevel{};

  // Edits the level the button names ("btnLevel1" ... "btnLevel5"); any other does nothing.
  void btnLevel1Click(const QPushButton& sender);
  void btnOKClick() override;
};
