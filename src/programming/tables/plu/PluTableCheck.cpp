#include "programming/tables/plu/PluTableCheck.h"

#include "platform/engine/TTable.h"
#include "programming/framework/PrgFieldLimits.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"

#include <QVariant>
#include <vector>

namespace {
// The fields Verify examines for emptiness and Fill Blanks fills, in the order of the
// check, each with its default.
struct Blank {
  const char* field;
  QVariant value; // invalid: the default descriptor of the row's code
};

const QList<Blank>& Blanks() {
  static const QList<Blank> blanks = [] {
    QList<Blank> list{{"ShftTyp", 0}, {"Descriptor", QVariant()}, {"PriceHalo", 0.0}};
    const auto flags = [&list](std::initializer_list<const char*> names, bool value) {
      for (const char* name : names) list.append({name, value});
    };
    flags({"Tax1", "Tax2", "Tax3", "Tax4"}, false);
    flags({"Preset"}, true);
    flags({"Inactive", "Negative", "PrintRed", "Memo", "Promo", "Disc"}, false);
    flags({"Disp", "Kitchen", "Journal", "Receipt"}, true);
    flags({"NonAdd", "AutoGrill", "Scale", "SpItmStk", "ShftTyp1", "ShftTyp2", "ShftTyp3", "Cndmnt", "CndmntTyp",
           "Deposit", "NegInvt"},
          false);
    for (const char* name : {"Coupon1", "Coupon2", "Coupon3", "KpGroup", "KvGroup", "KvColor", "CndmntTblChain",
                             "PieceCnt", "RecipeNum", "PrdMxGrp1", "PrdMxGrp2", "SubGrp", "KggNum", "LinkPlu",
                             "TareWgtTbl", "MenuLkup", "Gift", "DisCat"})
      list.append({name, 0});
    return list;
  }();
  return blanks;
}

QString Name(const char* field) { return QString::fromLatin1(field); }
bool IsBlank(TTable& table, const char* field) { return table.FieldByName(Name(field)).AsString().isEmpty(); }

// The first value of the row its field cannot hold, in the order of the fields.
std::optional<QString> LimitProblem(TTable& table, const PrgFieldLimits& limits) {
  for (int i = 0; i < table.FieldCount(); ++i)
    if (const QString refusal = limits.Refusal(table.Fields(i)); !refusal.isEmpty())
      return QStringLiteral("Field %1: %2").arg(table.Fields(i).FieldName(), refusal);
  return std::nullopt;
}

// The rows past the register's PLU memory, when it is known: its size and what the send
// says of them.
struct PastMemory {
  qint64 places;
  QString text;
};

std::optional<QString> RowProblem(TTable& table, const PrgFieldLimits& limits, const std::optional<PastMemory>& past) {
  const qint64 memoryNumber = table.FieldByName(QStringLiteral("Memory Number")).AsInteger();
  if (memoryNumber < 1) return QStringLiteral("Field Memory Number must be greater than 0");
  if (table.FieldByName(QStringLiteral("PluCode")).AsInteger() < 1)
    return QStringLiteral("Field PluCode must be greater than 0");
  for (const Blank& blank : Blanks())
    if (IsBlank(table, blank.field)) return QStringLiteral("Field %1 is blank").arg(Name(blank.field));
  if (past && memoryNumber > past->places) return past->text;
  return LimitProblem(table, limits);
}

bool FillRow(TTable& table) {
  bool filled = false;
  for (const Blank& blank : Blanks()) {
    if (!IsBlank(table, blank.field)) continue;
    TField& field = table.FieldByName(Name(blank.field));
    if (blank.value.isValid()) field.SetValue(blank.value);
    else field.SetAsString(tEcrPrgCrs3000PLU::DefaultPluDescriptor(table.FieldByName(QStringLiteral("PluCode")).AsInteger()));
    filled = true;
  }
  return filled;
}
} // namespace

namespace PluTableCheck {
std::optional<QString> Verify(TTable& table, const PrgFieldLimits& limits, const std::optional<PluAllocation::Room>& room) {
  std::optional<PastMemory> past;
  if (room)
    if (const QString text = PluAllocation::RowsPast(table, *room); !text.isEmpty()) past = PastMemory{room->places, text};
  for (table.First(); !table.Eof(); table.Next())
    if (std::optional<QString> problem = RowProblem(table, limits, past)) return problem;
  if (room)
    if (const QString lookups = PluAllocation::LookupsPast(table, *room); !lookups.isEmpty()) {
      table.First();
      return lookups;
    }
  return std::nullopt;
}

void SetNewPluFlags(TTable& table) {
  for (const Blank& blank : Blanks())
    if (blank.value.typeId() == QMetaType::Bool && blank.value.toBool()) table.FieldByName(Name(blank.field)).SetAsBoolean(true);
}

FillResult FillBlanks(TTable& table, const PrgFieldLimits& limits) {
  // A filled descriptor can move its row in a descriptor order: the rows are visited by
  // their places as they stood before the first change.
  std::vector<TBookmark> rows;
  for (table.First(); !table.Eof(); table.Next()) rows.push_back(table.GetBookmark());
  FillResult result;
  for (const TBookmark& row : rows) {
    table.GotoBookmark(row);
    if ((result.problem = LimitProblem(table, limits))) return result;
    table.Edit();
    if (FillRow(table)) {
      table.Post();
      ++result.stored;
    } else {
      table.Cancel();
    }
  }
  return result;
}
} // namespace PluTableCheck
