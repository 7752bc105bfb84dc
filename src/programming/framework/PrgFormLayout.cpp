/*
 * Builds PrgControl entries by positional initialisation, which leaves hidden, editable and
 * newColumn false. Find returns a pointer into controls, which holds only until that list changes.
 */
#include "programming/framework/PrgFormLayout.h"

PrgControl* PrgFormLayout::Find(const QString& name) {
  // Names match case-sensitively, and the first match wins.
  for (PrgControl& control : controls)
    if (control.name == name) return &control;
  return nullptr;
}

PrgControl EditControl(const QString& name, const QString& label, const QString& field, int maxLength,
                       const QString& group) {
  return {name, label, field, PrgControl::Kind::Edit, maxLength, {}, group};
}

PrgControl CheckControl(const QString& name, const QString& label, const QString& field, const QString& group) {
  return {name, label, field, PrgControl::Kind::Check, 0, {}, group};
}

PrgControl ComboControl(const QString& name, const QString& label, const QString& field, PrgDisplayList items,
                        const QString& group) {
  return {name, label, field, PrgControl::Kind::Combo, 0, std::move(items), group};
}

PrgControl LabelControl(const QString& name, const QString& label, const QString& field) {
  return {name, label, field, PrgControl::Kind::Label};
}
