#pragma once
// The two break lists as the tax table editor's grids hold them, one text a row: each
// list ends at its first empty or "0" row. Packing puts the non-repeat breaks first and
// the repeat breaks right after into the 72 break fields and always sets "Flag" to the
// number of non-repeat breaks; what the check lets through is exactly what is stored.
#include "programming/tables/tax/TaxBreakList.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace TaxBreakEntry {
// The rows from the first up to the first empty or "0" one.
int ListLength(const QStringList& rows);
// The two lists packed, or the message that refuses them: more than 72 breaks together,
// or repeat breaks without a non-repeat one (the register's list cannot say that).
struct Packed {
  TaxBreaks breaks;
  QString refusal; // empty when packed
};
Packed Pack(const QStringList& nonRepeat, const QStringList& repeat);
// The rows that show a row's breaks: the first "Flag" breaks in the non-repeat list, the
// others in the repeat list ("0" for the marker), rows beyond the breaks "0".
void Unpack(const TaxBreaks& breaks, QStringList& nonRepeat, QStringList& repeat);

// A cell the user changed, checked when its grid is left: the text it is corrected to and
// the message that says why, naming the break ("Repeat Break 2: Max Value is 99"), or
// nullopt when it stands. An empty cell stands (it ends its list); a text that is no whole
// number becomes "1", a number above 99 (the editor's limit) "99", and one below what the
// register's break holds (TaxBreaks::BreakRule, the send's and an import's rule) that
// least value.
struct Correction {
  QString text;
  QString message;
};
std::optional<Correction> CheckCell(const QString& text, const QString& breakName);
// How the window names row r (from 1) of a list: "Non Repeat Break 3", "Repeat Break 1".
QString BreakName(bool repeat, int row);
} // namespace TaxBreakEntry
