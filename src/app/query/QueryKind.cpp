#include "app/query/QueryKind.h"

#include "app/query/QueryErrors.h"
#include "model/EcrFieldMaps.h"
#include "model/tEcr.h"
#include "store/text/NumberText.h"

#include <QHash>
#include <utility>

namespace {
// The report class named in one of the driver's report field maps.
template <class Fields> QString RptClassOf(const tEcr& ecr, void (tEcr::*get)(Fields&) const) {
  Fields fields;
  (ecr.*get)(fields);
  return fields.RptClass;
}
} // namespace

namespace QueryKind {
qint32 ParseInt(const QString& text, const char* what) {
  int code = 0;
  const qint32 value = NumberText::ValLongint(text, code);
  if (code != 0 || text.trimmed().isEmpty())
    throw EQueryRequest(QStringLiteral("The %1 '%2' is not a valid integer value").arg(QLatin1String(what), text));
  return value;
}

Kind Parse(const QString& text) {
  const qint32 kind = ParseInt(text, "kind");
  if (kind < Plu || kind > TimeKeeping) throw EQueryRequest(QStringLiteral("Unknown kind %1").arg(kind));
  return Kind(kind);
}

QString Name(Kind kind) {
  static const char* const names[] = {"PLU", "financial", "group", "time keeping"};
  return QString::fromLatin1(names[kind]);
}

QString ReportClassNamed(const tEcr& ecr, const QString& text) {
  const qint32 kind = ParseInt(text, "kind");
  return kind < Plu || kind > TimeKeeping ? QString() : ReportClass(ecr, Kind(kind));
}

QString ReportClass(const tEcr& ecr, Kind kind) {
  // A field map is a constant of the driver's class: the class named in it is kept, rather
  // than the whole map (some 150 fields of the financial one) built for it each request.
  static QHash<std::pair<const TClass*, int>, QString> named;
  const std::pair<const TClass*, int> key(&ecr.ClassType(), kind);
  if (const auto found = named.constFind(key); found != named.constEnd()) return *found;
  QString rptClass;
  switch (kind) {
  case Plu: rptClass = RptClassOf(ecr, &tEcr::GetPLURptFields); break;
  case Financial: rptClass = RptClassOf(ecr, &tEcr::GetFnclRptFields); break;
  case Group: rptClass = RptClassOf(ecr, &tEcr::GetGroupRptFields); break;
  case TimeKeeping: rptClass = RptClassOf(ecr, &tEcr::GetEmplRptFields); break;
  }
  named.insert(key, rptClass);
  return rptClass;
}
} // namespace QueryKind
