/*
 * Says a fault only when its text differs from the last said.
 */
#include "app/RepeatedFault.h"

bool TRepeatedFault::IsNew(const QString& text) {
  if (said_ == text) return false;
  said_ = text;
  return true;
}
