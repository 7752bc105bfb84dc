#pragma once
// For the object file's own units: an object given to SetCurrent, held as the bytes its
// writer put out and the key values SetKeyFields took from it, in key field order.
#include "store/odb/TObjectFile.h"
#include "store/odb/TOdbField.h"

#include <QByteArray>
#include <memory>
#include <vector>

struct TObjectFile::Unread {
  QByteArray bytes;
  std::vector<std::unique_ptr<TOdbField>> keys;
};
