#pragma once
// "Button Type": a key's title, key, shape, colour, font and picture. The editor fills it,
// shows it and reads it afterwards; one dialog serves a whole editor run. A preview key
// shows the colour, font and picture chosen.
#include "programming/framework/KbdEditRequest.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class TPepBtn;

class TButtonType : public QDialog {
  Q_OBJECT
public:
  explicit TButtonType(QWidget* parent = nullptr);

  // Filling, before the dialog shows: the key list's names, then the key's values (the
  // font at its level-1 size). The picture starts empty.
  void SetKeyNames(const QStringList& names);
  void SetKey(const TButtonProps& props);
  // The values after it closed; the font at its level-1 size.
  TButtonProps Key() const;
  // Asked when OK is pressed, with the values as they stand: a text refuses them, and the
  // dialog shows it and stays open with everything as it was typed. None: OK closes.
  using PlaceCheck = std::function<QString(const TButtonProps&)>;
  void SetPlaceCheck(PlaceCheck check) { placeCheck_ = std::move(check); }
  bool Cancelled() const { return cancelled_; }
  bool Changed() const { return changed_; }

  QLineEdit* EditTitle;
  QComboBox* BtnTypeCBox;
  QComboBox* FunctCB;
  QPushButton* ColorButton;
  QPushButton* FontButton;
  QPushButton* IconButton;
  QPushButton* ClearButton;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;
  TPepBtn* Preview() const { return preview_; }

protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

private:
  void FormShow();
  void ColorButtonClick();
  void FontButtonClick();
  void IconButtonClick();
  void ClearButtonClick();
  void ShowPreview();
  void ShowTitleFont();
  bool HasPicture() const { return !picture_.isNull() || unshownPicture_; }

  TPepBtn* preview_ = nullptr;
  qint64 colour_ = 0;
  TKbdFont font_;   // the chosen font (the original's hidden font label)
  QImage picture_;
  // The key has a picture that could not be read, so none shows: it stays the key's
  // until the user clears it or loads another.
  bool unshownPicture_ = false;
  // The key index as given: one the key list does not hold stays unless another is chosen.
  int keyGiven_ = -1;
  PlaceCheck placeCheck_;
  bool cancelled_ = false;
  bool changed_ = false;
  // As on entry.
  qint64 colourOnEnter_ = 0;
  TKbdFont fontOnEnter_;
  int typeOnEnter_ = 0;
  int keyOnEnter_ = -1;
  QString titleOnEnter_;
  bool pictureOnEnter_ = false;
};
