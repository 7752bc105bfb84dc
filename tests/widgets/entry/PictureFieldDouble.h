#pragma once
// A plain picture field for the tests: typed characters overwrite the entry position at the
// caret, Right moves it; the data type is the test's to choose. The picture fields of the
// library leave typing to their descendants.
#include "widgets/core/WdgCommandCodes.h"
#include "widgets/entry/TWdgPictureBase.h"

namespace entryfieldtest {
class PictureField : public TWdgPictureBase {
public:
  explicit PictureField(QWidget* parent = nullptr) : TWdgPictureBase(parent) {}
  // The user's edit: the text as typed, marked modified.
  void Edit(const QString& editString) {
    SetEditString(editString);
    MarkModified();
    Refresh();
  }
  // A picture field of the subtype, with its default range.
  void UseSubtype(TWdgDataSubtype subtype) {
    SetDataTypeCode(DataTypeCodeOf(TWdgFieldClass::Picture, subtype));
    SetDefaultRange();
  }
  const QString& Edited() const { return EditString(); }
  using TWdgBaseEntryField::ScrollToCaret;

protected:
  void EditCommand(quint16 code, QChar typed, const QString&) override {
    PrepareEditString();
    const int at = cursorPosition();
    if (code == ccRight) SetCaretPosition(Mask().NextCaretPosition(at));
    if (code == ccLeft) SetCaretPosition(Mask().PreviousCaretPosition(at));
    if (code != kTypedChar) return;
    if (at > LastPlaceholder()) return Beep();
    editString_[at] = typed;
    MarkModified();
    Refresh();
    SetCaretPosition(Mask().NextCaretPosition(at));
  }
};
} // namespace entryfieldtest
