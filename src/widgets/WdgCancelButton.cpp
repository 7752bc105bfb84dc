/*
 * Marks a button as its window's Cancel through a dynamic property; WdgIsCancel holds only for
 * buttons that carry it set to true.
 */
#include "widgets/WdgCancelButton.h"

#include <QAbstractButton>

namespace {
constexpr const char* kCancelMark = "tbCancelsWindow";
} // namespace

void WdgMarkCancel(QAbstractButton& button) { button.setProperty(kCancelMark, true); }

bool WdgIsCancel(const QObject* object) {
  return qobject_cast<const QAbstractButton*>(object) && object->property(kCancelMark).toBool();
}
