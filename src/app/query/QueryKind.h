#pragma once
// The kind of report a request asks about, and the numbers in a request's parameter.
#include <QString>

class tEcr;

namespace QueryKind {
enum Kind { Plu = 0, Financial = 1, Group = 2, TimeKeeping = 3 };

// A whole number in the parameter's text (leading blanks, a sign, digits, or "$" and
// hexadecimal digits); EQueryRequest otherwise.
qint32 ParseInt(const QString& text, const char* what);
// The kind in the text; EQueryRequest for a number outside 0 to 3.
Kind Parse(const QString& text);
// The kind as a reason names it: "PLU", "financial", "group", "time keeping".
QString Name(Kind kind);
// The driver's report class for the kind, from its field maps.
QString ReportClass(const tEcr& ecr, Kind kind);
// The report class for the kind in the text: empty for a number outside 0 to 3, which
// names no kind; EQueryRequest when the text is no number.
QString ReportClassNamed(const tEcr& ecr, const QString& text);
} // namespace QueryKind
