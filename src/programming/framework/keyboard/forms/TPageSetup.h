#pragma once
// "Page Orientation": portrait or landscape for the keyboard printout.
#include <QDialog>

class QRadioButton;
class QPushButton;

class TPageSetup : public QDialog {
  Q_OBJECT
public:
  explicit TPageSetup(QWidget* parent = nullptr);
  void SetLandscape(bool landscape);
  bool Landscape() const;

  QRadioButton* Portrait;
  QRadioButton* LandscapeButton;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;
};
