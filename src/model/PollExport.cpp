/*
 * Appends one stored poll, read from its report table and its AllPolls row, to an export file.
 * WritePoll checks the format and reads the AllPolls row, stopping quietly when there is none. It
 * then writes the consolidated frame's opening line if asked, calls the TKDBBackup member chosen
 * by the format and the row, and closes the frame. OpenOutput settles the path and creates the
 * file before any poll is written, so the later writes only append. Every write first refuses the
 * database's own files through LockedFiles.
 */
#include "model/PollExport.h"

#include "model/EPollExport.h"
#include "platform/engine/TQuery.h"
#include "platform/sys/Cp1252.h"
#include "platform/sys/Folders.h"
#include "platform/sys/LockedFiles.h"
#include "reports/engine/RptDateTimeText.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/SettingsKeys.h"
#include "store/settings/TUtRegIni.h"
#include "store/text/TKDBBackup.h"
#include "store/text/TableTextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {
// The poll's row of AllPolls, as the layouts and the consolidated frame use it.
struct PollRow {
  TPollExportValues values;
  QString reportClass;
  TDateTime pollDate;
  QString machineId;
};

// Only the first matching row is read; a poll id missing from AllPolls gives nullopt, which
// WritePoll turns into writing nothing.
std::optional<PollRow> ReadPollRow(const QString& databaseName, qint32 pollId) {
  TQuery query(databaseName);
  query.Exec(QStringLiteral("SELECT \"Store Number\", \"Machine Number\", \"Ecr Date\", \"Z Counter\", \"Report Name\", "
                            "\"Poll Type\", \"Polled Area\", \"EcrRptClass\", \"Poll Date\", \"Machine Id\" "
                            "FROM \"AllPolls\" WHERE \"Poll Id\" = ?"),
             {pollId});
  if (!query.Next()) return std::nullopt;
  PollRow row;
  row.values.storeNumber = query.Value(0).toLongLong();
  row.values.machineNumber = query.Value(1).toLongLong();
  row.values.ecrDate = TDateTime(query.Value(2).toDouble());
  row.values.zCounter = query.Value(3).toLongLong();
  row.values.reportName = query.Value(4).toString();
  row.values.pollType = query.Value(5).toString();
  row.values.polledArea = query.Value(6).toString();
  row.reportClass = query.Value(7).toString();
  row.pollDate = TDateTime(query.Value(8).toDouble());
  row.machineId = query.Value(9).toString();
  return row;
}

// An empty text stays empty rather than being quoted, so an empty machine id in the frame line
// shows as two commas in a row.
QString Field(const QString& text) { return text.isEmpty() ? text : TableTextCodec::QuotedField(text); }
// Dates and times as every window shows them: the program's short date and long time.
QString ShortDate(TDateTime value) { return RptDateTimeText::ShownDate(value.Date()); }
const TPollDateTexts kShownDates{RptDateTimeText::ShownDate, RptDateTimeText::ShownTime};

// The database's own files are never written: see LockedFiles.
void RefuseLockedExport(const QString& path) {
  if (LockedFiles::Names(path)) throw EPollExport(LockedFiles::Refusal(path));
}

void AppendLine(const QString& path, const QString& line) {
  RefuseLockedExport(path);
  QFile file(path);
  // Each line reopens the file in append mode, so the frame lines land after whatever the layout
  // wrote before them.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) throw EPollExport(QStringLiteral("File Was Not Opened Correctly"));
  // Lines are encoded in code page 1252 and end in CR LF; a write shorter than the bytes fails the
  // export.
  const QByteArray bytes = Cp1252::Encode(line) + "\r\n";
  if (file.write(bytes) != bytes.size()) throw EPollExport(QStringLiteral("File Was Not Written Correctly"));
}

// The consolidated poll's row holds the ranges: report name, first and last date, first
// and last store, first and last machine.
QString FrameLine(const PollRow& row) {
  const TPollExportValues& v = row.values;
  return QStringList{QStringLiteral("!CONSOLIDATED"), Field(v.reportName), ShortDate(row.pollDate), ShortDate(v.ecrDate),
                     Field(row.machineId), QString::number(v.storeNumber), QString::number(v.machineNumber),
                     QString::number(v.zCounter)}
      .join(QLatin1Char(','));
}

// The item layout of format 4 belongs to PLU polls of this one stored class.
bool IsItemPoll(const PollRow& row) {
  return row.reportClass == QLatin1String("tEcrRptSamPLU") && row.values.reportName == QLatin1String("PLU");
}

using Layout = void (TKDBBackup::*)(const QString&, qint32, const TPollExportValues&, const QString&);
Layout LayoutOf(int format, const PollRow& row) {
  // Indexed by format 0 to 4, so the table must keep kFormatCount entries in this order;
  // CheckFormat has already ruled out any other index.
  static const Layout kLayouts[PollExport::kFormatCount] = {
      &TKDBBackup::ExportPollRows, &TKDBBackup::ExportPollByLocation, &TKDBBackup::ExportPollByReportType,
      &TKDBBackup::ExportPollByArea, &TKDBBackup::ExportPollFoodTrak};
  // Only format 4 looks at the row: an item poll gets the item layout instead of kLayouts[4].
  if (format == 4 && IsItemPoll(row)) return &TKDBBackup::ExportPollFoodTrakItems;
  return kLayouts[format];
}
} // namespace

namespace PollExport {
QStringList FileFilters() {
  return {QStringLiteral("Ulvane Export File (*.txt)"), QStringLiteral("Excel CSV File (*.csv)"),
          QStringLiteral("All Files (*)")};
}

void CheckFormat(int format) {
  if (format < 0 || format >= kFormatCount)
    throw EPollExport(QStringLiteral("Export format %1 is not one of 0 to 4; nothing was exported.").arg(format));
}

int FormatSetting() {
  using SettingsKeys::ExportFormat::Format;
  const int format =
      OpenSettingsFile(QString::fromLatin1(Format.Section))->ReadInteger(QString::fromLatin1(Format.Key), Format.Default);
  CheckFormat(format);
  return format;
}

QString OpenOutput(const QString& name) {
  // Only a forward slash marks a folder: "polls.txt" becomes "polls.txt" in the executable's
  // folder, while "out/polls.txt" is used as given.
  const QString path = name.contains(QLatin1Char('/')) ? name : Folders::ExecutableFolder() + QLatin1Char('/') + name;
  RefuseLockedExport(path);
  // Missing folders are made first; opening in append mode then creates an empty file when there
  // is none, and the file closes at the end of the scope.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) throw EPollExport(QStringLiteral("File Was Not Opened Correctly"));
  return path;
}

void WritePoll(const QString& databaseName, const QString& tableName, qint32 pollId, int format, const QString& path,
               Framing framing) {
  // Checked again here so that LayoutOf never indexes kLayouts out of range, whichever caller
  // passes the format.
  CheckFormat(format);
  const std::optional<PollRow> row = ReadPollRow(databaseName, pollId);
  if (!row) return;
  if (framing == Framing::Consolidated) AppendLine(path, FrameLine(*row));
  TKDBBackup backup;
  backup.SetDatabaseName(databaseName);
  backup.SetPollDateTexts(kShownDates);
  (backup.*LayoutOf(format, *row))(tableName, pollId, row->values, path);
  if (framing == Framing::Consolidated) AppendLine(path, QStringLiteral("!ENDCONSOLIDATED"));
}
} // namespace PollExport
