#pragma once
// A table editor window written as data: its caption and its controls, each bound to a
// field by the field's name, with the label beside it, its kind, its limit and its list
// of shown texts, and the range rules the window checks. The window shells build the
// controls from it (control names are the object names tests and later code find them by).
#include "programming/framework/PrgDisplayList.h"
#include "programming/framework/PrgRangeRule.h"

#include <QList>
#include <QString>
#include <QStringList>

struct PrgControl {
  enum class Kind { Edit, Check, Combo, Label };

  QString name;  // the control's object name
  QString label; // the caption beside it (a check box's own text)
  QString field;
  Kind kind = Kind::Edit;
  int maxLength = 0;     // an edit's most characters; 0: the field's size (texts) or none
  PrgDisplayList items;  // a drop-down's texts and their values
  QString group;         // a titled box the control stands in ("" none)
  bool hidden = false;
  bool editable = false;  // a drop-down that also takes typed text
  bool newColumn = false; // the control heads a new column of the window
};

// Shorthands for a layout's entries.
PrgControl EditControl(const QString& name, const QString& label, const QString& field, int maxLength = 0,
                       const QString& group = {});
PrgControl CheckControl(const QString& name, const QString& label, const QString& field, const QString& group = {});
PrgControl ComboControl(const QString& name, const QString& label, const QString& field, PrgDisplayList items,
                        const QString& group = {});
PrgControl LabelControl(const QString& name, const QString& label, const QString& field);

struct PrgFormLayout {
  QString caption;
  QList<PrgControl> controls;
  QList<PrgRangeRule> rules;
  // Check boxes in a titled box stand this many to a line.
  int checksPerRow = 1;
  // Parts of the window shell (by object name) this window does without.
  QStringList shellHidden;

  PrgControl* Find(const QString& name);
};
