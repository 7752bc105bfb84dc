/*
 * Builds the driver's text-line answers from the local program tables and from stored poll rows,
 * with the driver's field maps choosing the classes and fields. List answers walk a program table
 * from its first row. Poll answers read the rows of one poll id from a report's table through
 * EcrPollQuery, and read nothing when the report or its table is absent. Most answers put their
 * count on the first line; what is counted (lines, rows taken or pairs) differs from answer to
 * answer. Numbers go through FixedText or GeneralText, which put the regional decimal character in
 * place of the point.
 */
#include "model/EcrDataLists.h"

#include "model/EcrErrors.h"
#include "model/EcrFieldMaps.h"
#include "model/EcrPollQuery.h"
#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "model/tEcrRpt.h"
#include "platform/engine/TTable.h"
#include "store/settings/SettingsFile.h"
#include "widgets/core/WdgIntlSup.h"

#include <cmath>

namespace {
const QChar Tab = QLatin1Char('\t');

// Walks every row of the program's table, from the first.
template <class Visit> void ForEachRow(tEcrPrg& prg, Visit visit) {
  TTable& table = prg.OpenTable();
  for (table.First(); !table.Eof(); table.Next()) visit(table);
}

// The driver's field map of one kind.
template <class Map> Map FieldsOf(const tEcr& ecr, void (tEcr::*get)(Map&) const) {
  Map map;
  (ecr.*get)(map);
  return map;
}

// A number text of the C conventions with the regional decimal character.
QString WithDecimalChar(QString text) {
  // For example "12.50" becomes "12,50" when the regional decimal character is a comma.
  text.replace(QLatin1Char('.'), RegionalSettings().DecimalChar());
  return text;
}

// Prepending moves every line once, which is why GetTKPoll reserves its first line in advance
// instead.
void InsertCount(QStringList& list, qint64 count) { list.prepend(QString::number(count)); }

// Code, description and first price of every row of a PLU or UPC program.
void ItemList(const tEcr& ecr, const TEcrPrgItemFields& map, QStringList& list) {
  list.clear();
  tEcrPrg* prg = ecr.FindPrgByClass(map.PrgClass);
  // With no such program the answer is the single line "0", a count of none.
  if (!prg) return list.append(QStringLiteral("0"));
  // A map with no price fields gives an empty field name here.
  const QString price = map.PriceFields.value(0);
  ForEachRow(*prg, [&](TTable& t) {
    // Each line joins code, description and price with tabs, for example "1001\tCoffee\t2.50".
    list.append(EcrDataLists::FixedText(t.FieldByName(map.CodeField).AsFloat(), 0) + Tab +
                t.FieldByName(map.DescField).AsString() + Tab +
                EcrDataLists::FixedText(t.FieldByName(price).AsFloat(), 2));
  });
  InsertCount(list, list.size());
}

void ItemPrgInfo(const tEcr& ecr, const TEcrPrgItemFields& map, QStringList& list) {
  list.clear();
  tEcrPrg* prg = ecr.FindPrgByClass(map.PrgClass);
  if (!prg) return list.append(QStringLiteral("0"));
  // The price field names fill six slots. A map with fewer gets empty names, so the fields after
  // them keep their positions: two prices leave four empty slots.
  list = map.PriceFields;
  while (list.size() < 6) list.append(QString());
  list.prepend(map.DescField);
  list.prepend(map.CodeField);
  prg->OpenTable();
  list.prepend(prg->GetProgramID() + QLatin1Char('.') + prg->GetTableName() + QStringLiteral(".db"));
  // The prepends run in reverse, so the answer starts with the data alias, then the table file
  // "ID.Name.db", the code field, the description field, and then the price slots.
  list.prepend(GetDataAlias());
  list << map.SecondCodeField << QString::number(map.Number) << map.Field7 << map.Field8
       << map.NegativeField << map.GroupField << map.ScaleField << map.FlagType;
}

// One entry's time: the hours in two digits, at most 23, and the minutes.
QString EntryTime(qint64 h, qint64 m) {
  // Hours above 23 print as 23: (5, 7) gives "05:07", and (30, 0) gives "23:00".
  return (h <= 23 ? QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) : QStringLiteral("23")) + QLatin1Char(':') +
         QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
}

// The hours of one key as pairs of key and "hh:mm", at most 23 hours a pair.
void AddHours(QStringList& list, const QString& key, double hours, bool hundredths) {
  qint64 h = qint64(std::trunc(hours));
  // The check uses whole hours only, so 8784.9 hours pass and 8785 refuse the whole answer.
  if (h > EcrDataLists::kMostHoursOfAKey)
    throw ETooManyHours(QStringLiteral("The %1 hours of \"%2\" are more than the %3 hours of a year; the answer does "
                                       "not spread them over entries of 23 hours")
                            .arg(EcrDataLists::FixedText(hours, 2), key)
                            .arg(EcrDataLists::kMostHoursOfAKey));
  // A small allowance, so that 7.1 hours read back from the table give 6 minutes, not 5.
  const qint64 m = qint64(std::trunc((hours - double(h)) * (hundredths ? 100.0 : 60.0) + 1e-7));
  list << key << EntryTime(h, m);
  static const QString kWholeEntry = EntryTime(23, 0);
  // Each further 23 hours add one entry. Example: 50.5 hours give "23:30", "23:00", "04:00". A
  // whole-hour count that is a multiple of 23, such as 46, ends with a "00:00" entry.
  for (h -= 23; h >= 0; h -= 23) list << key << (h > 23 ? kWholeEntry : EntryTime(h, 0));
}

QString JobKey(const EcrPollQuery& q, const TEcrEmplRptFields& map, const QString& job, int k) {
  // For example, "12, Job 3" holds the employee number, then the job field's value when the map is
  // Direct, or otherwise the job's position counted from 1.
  return EcrDataLists::GeneralText(q.Float(map.NumberField)) + QStringLiteral(", Job ") +
         (map.Direct ? EcrDataLists::GeneralText(q.Float(job)) : QString::number(k));
}

void AddJobHours(QStringList& list, const EcrPollQuery& q, const TEcrEmplRptFields& map) {
  for (int k = 1; k <= map.JobFields.size(); ++k) {
    const QString& job = map.JobFields[k - 1];
    const QString key = JobKey(q, map, job, k);
    // Without Direct, each job has its own hours field, whose name is the regular field's name
    // followed by the job field's name.
    AddHours(list, key, q.Float(map.Direct ? map.RegularField : map.RegularField + job), map.Hundredths);
    if (!map.OvertimeField.isEmpty())
      AddHours(list, key + QStringLiteral(", OT"),
               q.Float(map.Direct ? map.OvertimeField : map.OvertimeField + job), map.Hundredths);
  }
}

// The rows of the poll in the table of the report class; nullptr without that report.
std::unique_ptr<EcrPollQuery> PollRows(const tEcr& ecr, const QString& rptClass, qint64 pollId) {
  tEcrRpt* rpt = ecr.FindRptByClass(rptClass);
  // When the report or its stored table is missing, nothing is queried and the answer is only its
  // count.
  if (!rpt || !EcrPollQuery::TableStored(rpt->GetDataBaseName(), rpt->GetTableName())) return nullptr;
  return std::make_unique<EcrPollQuery>(rpt->GetDataBaseName(), rpt->GetTableName(), pollId);
}

QString FieldOrZero(const EcrPollQuery& q, const QString& field) {
  // A field that the map leaves unnamed answers "0" without reading the row.
  return field.isEmpty() ? QStringLiteral("0") : EcrDataLists::GeneralText(q.Float(field));
}
} // namespace

namespace EcrDataLists {
QString FixedText(double value, int decimals) {
  return WithDecimalChar(QString::number(value, 'f', decimals));
}

QString GeneralText(double value) {
  // Returning "0" directly also keeps -0.0 from printing as "-0".
  if (value == 0.0) return QStringLiteral("0");
  const QString text = WithDecimalChar(QString::number(value, 'g', 15));
  const qsizetype e = text.indexOf(QLatin1Char('e'));
  if (e < 0) return text;
  // An exponent gets a capital E without its sign or leading zeros: 1.5e+20 becomes "1.5E20", and
  // 1e-05 becomes "1E-5".
  return text.left(e) + QLatin1Char('E') + QString::number(text.mid(e + 1).toInt());
}

void GetFnclList(const tEcr& ecr, QStringList& list) {
  const auto map = FieldsOf(ecr, &tEcr::GetFnclRptFields);
  list = map.Fields;
  list.prepend(map.Pairs ? QStringLiteral("1") : QStringLiteral("0"));
  // The first line is the map's Count, not the number of lines that follow, and the pairs flag
  // comes second.
  list.prepend(QString::number(map.Count));
}

void GetPLUList(const tEcr& ecr, QStringList& list) { ItemList(ecr, FieldsOf(ecr, &tEcr::GetPLUPrgFields), list); }

void GetUPCList(const tEcr& ecr, QStringList& list) { ItemList(ecr, FieldsOf(ecr, &tEcr::GetUPCPrgFields), list); }

void GetGroupList(const tEcr& ecr, QStringList& list) {
  const auto map = FieldsOf(ecr, &tEcr::GetGroupPrgFields);
  list.clear();
  tEcrPrg* prg = ecr.FindPrgByClass(map.PrgClass);
  if (!prg) return list.append(QStringLiteral("0"));
  ForEachRow(*prg, [&](TTable& t) {
    list.append(FixedText(t.FieldByName(map.CodeField).AsFloat(), 0) + Tab + t.FieldByName(map.DescField).AsString());
  });
  InsertCount(list, list.size());
}

void GetEmplList(const tEcr& ecr, QStringList& list) {
  const auto rptMap = FieldsOf(ecr, &tEcr::GetEmplRptFields);
  const auto map = FieldsOf(ecr, &tEcr::GetEmplPrgFields);
  list.clear();
  // Without the program, the answer is just the count "0".
  if (tEcrPrg* prg = ecr.FindPrgByClass(map.PrgClass)) {
    ForEachRow(*prg, [&](TTable& t) {
      const QString number = FixedText(t.FieldByName(map.NumberField).AsFloat(), 0);
      const QString name = t.FieldByName(map.NameField).AsString();
      if (map.JobFields.isEmpty()) return list.append(number + Tab + name);
      // An employee gets at most ten lines. A Direct report map names each job by the value of its
      // job field, and any other map names it by position.
      for (int n = 1; n <= std::min<qsizetype>(10, map.JobFields.size()); ++n) {
        const QString job = rptMap.Direct ? QString::number(t.FieldByName(map.JobFields[n - 1]).AsInteger())
                                          : QString::number(n);
        list.append(number + QStringLiteral(", Job ") + job + Tab + name);
      }
    });
    if (!rptMap.OvertimeField.isEmpty()) {
      // Each line is followed by a twin with ", OT" before its tab, so "7, Job 1\tAnn" gets "7,
      // Job 1, OT\tAnn". Stepping by 2 skips over the twin just inserted.
      for (qsizetype i = 0; i < list.size(); i += 2) {
        QString twin = list[i];
        twin.insert(twin.indexOf(Tab), QStringLiteral(", OT"));
        list.insert(i + 1, twin);
      }
    }
  }
  // The count includes the overtime twins.
  InsertCount(list, list.size());
}

void GetPLUPoll(const tEcr& ecr, QStringList& list, const QString& pollId) {
  // A poll id that is not a number raises EConvertError here, before the caller's list is cleared.
  const qint32 id = EcrPollQuery::ParsePollId(pollId);
  const auto map = FieldsOf(ecr, &tEcr::GetPLURptFields);
  list.clear();
  qint64 taken = 0;
  if (std::unique_ptr<EcrPollQuery> q = PollRows(ecr, map.RptClass, id)) {
    while (q->Next()) {
      // With a filter field, only rows whose value is 1 are taken.
      if (!map.FilterField.isEmpty() && q->Value(map.FilterField).toLongLong() != 1) continue;
      ++taken;
      list << FieldOrZero(*q, map.CodeField) << FieldOrZero(*q, map.CountField) << FieldOrZero(*q, map.TotalField)
           << FieldOrZero(*q, map.WasteField) << FieldOrZero(*q, map.PromoField);
    }
  }
  // Each taken row adds five lines, and the count is the number of rows, not lines.
  InsertCount(list, taken);
}

void GetGroupPoll(const tEcr& ecr, QStringList& list, const QString& pollId) {
  const qint32 id = EcrPollQuery::ParsePollId(pollId);
  const auto map = FieldsOf(ecr, &tEcr::GetGroupRptFields);
  list.clear();
  if (std::unique_ptr<EcrPollQuery> q = PollRows(ecr, map.RptClass, id))
    while (q->Next()) list << GeneralText(q->Float(map.CodeField)) << GeneralText(q->Float(map.ValueField));
  InsertCount(list, list.size() / 2);
}

void GetFnclPoll(const tEcr& ecr, QStringList& list, const QString& pollId) {
  const qint32 id = EcrPollQuery::ParsePollId(pollId);
  const auto map = FieldsOf(ecr, &tEcr::GetFnclRptFields);
  list.clear();
  if (std::unique_ptr<EcrPollQuery> q = PollRows(ecr, map.RptClass, id)) {
    while (q->Next()) {
      if (!map.Pairs) {
        for (const QString& field : map.Fields) list << field << GeneralText(q->Float(field));
        continue;
      }
      // With pairs, Fields[0] names the key field and Fields[1] the value field, and the fields
      // from index 2 on are pairs of key text and label. Example:
      // {"Code","Amount","3","Cash","4","Card"} with a row whose Code is 4 adds "Card" and its
      // Amount. A row with no matching key adds nothing.
      const QString key = QString::number(q->Value(map.Fields.value(0)).toLongLong());
      for (qsizetype i = 2; i + 1 < map.Fields.size(); i += 2) {
        if (map.Fields[i] != key) continue;
        list << map.Fields[i + 1] << GeneralText(q->Float(map.Fields.value(1)));
        break;
      }
    }
  }
  InsertCount(list, list.size() / 2);
}

void GetTKPoll(const tEcr& ecr, QStringList& list, const QString& pollId) {
  const qint32 id = EcrPollQuery::ParsePollId(pollId);
  const auto map = FieldsOf(ecr, &tEcr::GetEmplRptFields);
  // The count's line comes first: put before up to a million entries it would move them all.
  list = {QString()};
  if (std::unique_ptr<EcrPollQuery> q = PollRows(ecr, map.RptClass, id))
    while (q->Next()) AddJobHours(list, *q, map);
  // The list holds the placeholder plus two lines per entry, 1 + 2n in all, so integer division of
  // the size by 2 gives n: 7 lines give 3.
  list.first() = QString::number(list.size() / 2);
}

void GetPLUPrgInfo(const tEcr& ecr, QStringList& list) { ItemPrgInfo(ecr, FieldsOf(ecr, &tEcr::GetPLUPrgFields), list); }

void GetUPCPrgInfo(const tEcr& ecr, QStringList& list) { ItemPrgInfo(ecr, FieldsOf(ecr, &tEcr::GetUPCPrgFields), list); }
} // namespace EcrDataLists
