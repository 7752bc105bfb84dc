/*
 * Reads a stored list one typed value at a time. Next raises a stream read error past the end, and
 * it advances even when the typed getter then rejects the value as an invalid property value.
 */
#include "widgets/table/WdgStoredList.h"

#include "store/streaming/StreamErrors.h"

const TWdgStoredValue& TWdgStoredListReader::Next() {
  if (AtEnd()) ReadErrors::StreamReadError();
  return list_[next_++];
}

int32_t TWdgStoredListReader::Integer() {
  const auto* value = std::get_if<int32_t>(&Next());
  if (!value) ReadErrors::InvalidPropertyValue();
  return *value;
}

bool TWdgStoredListReader::Boolean() {
  const auto* value = std::get_if<bool>(&Next());
  if (!value) ReadErrors::InvalidPropertyValue();
  return *value;
}

QString TWdgStoredListReader::String() {
  const auto* value = std::get_if<QString>(&Next());
  if (!value) ReadErrors::InvalidPropertyValue();
  return *value;
}
