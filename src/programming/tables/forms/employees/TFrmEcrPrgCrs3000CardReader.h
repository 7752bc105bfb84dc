#pragma once
// The window of the card reader's one record: the reader's switches at the top, then the
// employee card and universal cards 1 and 2 (track, checks, card ID, start columns and
// digit counts), the macro numbers of universal card 1 and the media-type entries. A
// macro number or media entry is edited by choosing it in its list first ("Table Number
// 12", "Media Type 3"); the edits beside the list then stand for that one. The media
// entries show and can be edited with either record size; only the 350-byte record sends
// them.
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"

class QGridLayout;
class QLineEdit;
class QListWidget;
class TReboundEdits;

class TFrmEcrPrgCrs3000CardReader : public TFrmEcrPrgMntCtrl {
  Q_OBJECT
public:
  explicit TFrmEcrPrgCrs3000CardReader(QWidget* owner);

  QListWidget* lbxTableNum = nullptr;
  QLineEdit* edtMacroNum = nullptr;
  QListWidget* lbxMediaList = nullptr;
  QLineEdit* edtMediaType = nullptr;
  QLineEdit* edtMediaFrom = nullptr;
  QLineEdit* edtMediaTo = nullptr;
  QLineEdit* edtMediaLen = nullptr;

  // A click on the entry at the row (from 0) of the list.
  void MacroOnClick(int row);
  void MediaOnClick(int row);
  bool AcceptRecord() override;

protected:
  void Bind() override;

private:
  struct CardControls;
  void BuildSwitches(QGridLayout& grid);
  QWidget* BuildCard(const CardControls& card);
  void BuildMacros(QWidget& group);
  QWidget* BuildMedia();
  // A drop-down of a logical field, its true text first (sign-on: its false one);
  // withEmpty adds an empty entry that clears the field.
  void BindChoice(QWidget* parent, QGridLayout& grid, int row, const char* label, const char* name, const char* field,
                  bool withEmpty = false);
  void BindEdit(QWidget* parent, QGridLayout& grid, int row, const char* label, const char* name, const char* field,
                int maxLength);

  TReboundEdits* macro_ = nullptr;
  TReboundEdits* media_ = nullptr;
};
