#pragma once
// The windows' controls carry the names the program gives them, so tests and later code
// find them by name.
#include <QString>

namespace NamedControl {
inline QString S(const char* text) { return QString::fromLatin1(text); }

template <class Control>
Control* Named(Control* control, const QString& name) {
  control->setObjectName(name);
  return control;
}
} // namespace NamedControl
