/*
 * Builds the script listing report. MakeRecord turns a script's action titles into a record
 * through the base listing's MakeRow. Records loads each listed id and keeps only those that load.
 * The constructor converts the records to base rows with Rows and passes them, with the column
 * setup, to TQrLinesListing.
 */
#include "comm/scripts/TQrScript.h"

#include "comm/actions/tActn.h"
#include "comm/scripts/ScrptList.h"
#include "comm/scripts/tScrpt.h"

namespace {
QList<TQrLinesListing::Row> Rows(const QList<TQrScript::Record>& records) {
  QList<TQrLinesListing::Row> rows;
  // The row's key cells hold only the script id; the lines and height pass through unchanged.
  for (const TQrScript::Record& r : records) rows.append({{r.scriptId}, r.lines, r.height});
  return rows;
}
} // namespace

TQrScript::TQrScript(const QList<Record>& records, const QString& printedAt)
    : TQrLinesListing(QStringLiteral("TQrScript"), QStringLiteral("Script Listing"), {{QStringLiteral("Script Id"), 48, 200}},
                      {QStringLiteral("Actions"), 260, 500}, Rows(records), printedAt) {}

TQrScript::Record TQrScript::MakeRecord(const tScrpt& script) {
  QStringList titles;
  // Actions are numbered from 1, so the loop runs from 1 to ActnCount inclusive.
  for (int i = 1; i <= script.ActnCount(); ++i) titles << script.Actn(i)->DispTitle();
  Row row = MakeRow({script.ScrptID()}, titles);
  return {script.ScrptID(), row.lines, row.height};
}

QList<TQrScript::Record> TQrScript::Records(const QStringList& ids) {
  QList<Record> records;
  for (const QString& id : ids)
    if (std::unique_ptr<tScrpt> script = LoadScrpt(id)) records << MakeRecord(*script);
  return records;
}
