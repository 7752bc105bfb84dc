#pragma once
// The owner-drawn list box of the calendar dialogs: a list of text lines drawn by the control
// itself. Every line is a band in the list's colour (or alternately EvenColor for lines 0, 2,
// ... and OddColor for lines 1, 3, ... with OddEvenColors); the selected line is a bar in
// BarColor with a 3-D frame (tbsLowered, tbsRaised) or flat (tbsColor), and the selected and
// the focused line are written in BarFont. A line may carry a picture of Images, left or
// right of its text, that OnGetImageIndex names. OnDrawItem, when set, draws the lines instead.
//
// What the calendar uses:
//   Items().Add / Insert / Delete / Clear / Strings  the lines; Sorted keeps them in text
//       order without regard to case, duplicates kept
//   ItemIndex / SetItemIndex                    the selected line (-1: none) of a single
//       selection list; MultiSelect / ExtendedSelect for more
//   ItemAtPos                                   the line at a point of the client area
//   Drag()                                      the list as drag source and drop target
//   Color, BarColor, BarFont, BarStyle, ItemHeight, OddEvenColors  the looks
// Colours stored as numbers go through ColorValue::ToColor.
//
// A new list box has the colour and bar colour 14084567, a red bar font of 8 points in the
// control's typeface, lowered bars, offset 3, left-aligned text, pictures left, odd and even
// colours 13750737 and 14803425 (off), lines 20 pixels high, single selection. A change of
// the control's font, of the bar font or of the pictures makes the lines the tallest of the
// two fonts' text and the pictures, plus 5 pixels.
#include "widgets/lists/TControlDrag.h"
#include "widgets/lists/TListImages.h"
#include "widgets/lists/core/AHListLineLayout.h"
#include "widgets/lists/core/TMyFont.h"

#include <QColor>
#include <QListView>
#include <QPointer>
#include <QStyle>
#include <functional>

class TAHListItems;

class TAHListBox : public QListView {
  Q_OBJECT
public:
  explicit TAHListBox(QWidget* parent = nullptr);
  ~TAHListBox() override;

  // The lines.
  TAHListItems& Items() { return *items_; }
  const TAHListItems& Items() const { return *items_; }
  int Count() const;
  bool Sorted() const;
  void SetSorted(bool sorted);
  // The current line; with single selection also the one selected. -1: none.
  int ItemIndex() const;
  void SetItemIndex(int index);
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool multi);
  // With MultiSelect: Shift and Ctrl extend the selection as in a file list.
  bool ExtendedSelect() const { return extendedSelect_; }
  void SetExtendedSelect(bool extended);
  // The line at a point of the client area; a point below the last line gives -1 when
  // existing is true, else Count().
  int ItemAtPos(QPoint point, bool existing) const;
  // The rectangle of a line in the client area (empty when it is out of view).
  QRect ItemRect(int index) const;
  TControlDrag& Drag() { return *drag_; }

  // Looks.
  QColor Color() const;
  void SetColor(const QColor& color);
  QColor BarColor() const { return barColor_; }
  void SetBarColor(const QColor& color);
  // Changing the bar font in place adjusts the line height and repaints the selection.
  TMyFont& BarFont() { return barFont_; }
  void SetBarFont(const QFont& font, const QColor& color) { barFont_.Assign(font, color); }
  TBarStyle BarStyle() const { return barStyle_; }
  void SetBarStyle(TBarStyle style);
  // The margin beside pictures and text (0..255).
  int Offset() const { return offset_; }
  void SetOffset(int offset);
  TLineAlign Alignment() const { return alignment_; }
  void SetAlignment(TLineAlign alignment);
  TListImages* Images() const { return images_; }
  void SetImages(TListImages* images);
  TImagePos ImagePos() const { return imagePos_; }
  void SetImagePos(TImagePos pos);
  bool OddEvenColors() const { return oddEven_; }
  void SetOddEvenColors(bool on);
  QColor OddColor() const { return oddColor_; }
  void SetOddColor(const QColor& color);
  QColor EvenColor() const { return evenColor_; }
  void SetEvenColor(const QColor& color);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);
  // Makes the lines as tall as the fonts and pictures need (see above).
  void AdjustItemHeight();

  // (list, line, picture index): idx starts at -1, no picture.
  std::function<void(TAHListBox*, int itemIndex, int& idx)> OnGetImageIndex;
  // Draws a line instead of the list box (state: QStyle::State_Selected, State_HasFocus).
  std::function<void(TAHListBox*, int index, QPainter&, const QRect&, QStyle::State)> OnDrawItem;

  // Draws line index into rect as the list box does (used by its item painter).
  void DrawLine(QPainter& painter, const QRect& rect, int index, QStyle::State state) const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void RepaintSelection();
  void UpdateSelectionMode();

  TAHListItems* items_;
  TControlDrag* drag_;
  QColor barColor_;
  TMyFont barFont_;
  TBarStyle barStyle_ = TBarStyle::tbsLowered;
  int offset_ = 3;
  TLineAlign alignment_ = TLineAlign::Left;
  QPointer<TListImages> images_;
  TImagePos imagePos_ = TImagePos::ipLeft;
  bool oddEven_ = false;
  QColor oddColor_, evenColor_;
  int itemHeight_ = 20;
  bool multiSelect_ = false, extendedSelect_ = true;
};
