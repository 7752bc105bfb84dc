#pragma once
// The catalogue of the function keys a user can pick: 252 named keys, each with its key
// number (0-299), its title and the pattern of its parameter editor (1-14). In key-number
// order, except that 186, 45, 46, 76, 111, 112 and 120 follow 299, in that order, at the
// end. Forms that let the user pick a key list the catalogue by title; no title and no
// key number repeats.
#include <QList>
#include <QString>
#include <optional>

struct TFunctionKey {
  QString Title;
  int KeyNumber = 0;
  int Pattern = 0;
};

class TdmEcrPrgCrs3000FnctKys {
public:
  // The keys in the catalogue's own order.
  static const QList<TFunctionKey>& Keys();
  // The keys sorted by title (case ignored), as the pickers list them.
  static QList<TFunctionKey> ByTitle();
  // The title of the key of that number; nullopt when no catalogue key has it.
  static std::optional<QString> TitleOf(int keyNumber);
};
