#pragma once
// The tax types as the tax table editor offers them: the texts depend on the table's
// number, and the stored "Type" is the text's place in its list, counted from 1.
#include <QString>
#include <QStringList>
#include <optional>

namespace TaxTypeTexts {
// The texts for a table number as typed ("1" to "4"); none for any other text.
QStringList Items(const QString& numberText);
// The text that shows a stored type of a table (type 2 of a table other than 3 and 4 being
// "Tax By Table"); "" for a type outside 1 to 3.
QString TextOf(int type, int number);
// The type a text stands for, whatever its letter case; nullopt for a text of no type.
std::optional<int> TypeOf(const QString& text);
// True when the table keeps breaks: "Tax By Table" in table 1 or 2.
bool UsesBreaks(const QString& text, const QString& numberText);
} // namespace TaxTypeTexts
