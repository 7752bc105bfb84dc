/*
 * Builds the head part of the system options record for every family: 17 bytes at offset 0 with
 * register numbers, the decimal point, the currency mark, general flags and the two lane tracking
 * methods. Head() hands each family's table, form, next class and rest size to
 * SystemOptionsDefs::Part together with its columns. The 221 family passes a rest size of 46 where
 * the others pass 196, and the 402 family adds two drawer flags and uses its own table and form.
 * Every part class in the chain derives from this one, so the decode rule and the typing rules
 * below reach them all.
 */
#include "programming/tables/tEcrPrgCrs3000SystemOptions.h"

#include "crs3000/Crs3000ClassDef.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgTableColumns.h"
#include "programming/tables/SystemOptionsDefs.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000SystemOptions, tEcrPrgCrs3000Table)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000SystemOptions221, tEcrPrgCrs3000SystemOptions)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000SystemOptions304, tEcrPrgCrs3000SystemOptions)
TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000SystemOptions402, tEcrPrgCrs3000SystemOptions)

using namespace PrgTableColumns;

namespace {
// Shared by all four families; byte 14 carries no field.
std::vector<EcrColumn> HeadColumns() {
  // Each one-byte BCD number in the head is read as a Short, so the lambda only names the column
  // and its byte.
  const auto number = [](const char* name, int offset) { return Bcd(name, TFieldType::Short, offset, 1); };
  return {number("Reg Num", 0),
          number("From Reg", 1),
          number("To Reg", 2),
          number("IRC Retries", 3),
          number("Master Reg Num", 4),
          number("Back up Reg Num", 5),
          number("Decimal Point", 6),
          Text("Currency Mark", 7, 3),
          Flag("Error Tone On", 10, 0),
          Flag("Cnsldt Like Itms", 10, 1),
          Flag("Z1 if Opn Ords", 10, 2),
          Flag("Rst Trns after Z", 10, 3),
          Flag("Updt Cntrs if Zero", 10, 4),
          Flag("Use Time Kpg", 10, 5),
          Flag("Ord Num at 0001", 10, 6),
          Flag("Reset Drwr Assign", 10, 7),
          Bcd("Screen Saver Num of Sec", TFieldType::Long, 11, 2),
          Flag("Open Drwr After X", 13, 0),
          Flag("Open Drwr After Z", 13, 1),
          Unused(14, 1),
          number("Tracking Method Lane 1", 15),
          number("Tracking Method Lane 2", 16)};
}

// Name, offset 0 and record size 17 are the same for every family. sendsItself is set only here;
// the other parts shown leave it at its default.
PrgTableDef Head(const char* table, const char* form, const char* next, int restSize, std::vector<EcrColumn> columns) {
  return SystemOptionsDefs::Part({.name = "System Options",
                                  .table = table,
                                  .form = form,
                                  .next = next,
                                  .offset = 0,
                                  .restSize = restSize,
                                  .recordSize = 17,
                                  .sendsItself = true},
                                 std::move(columns));
}
} // namespace

// Only the base class defines this, so every family and every part limits the two lane fields to
// 2.
QList<PrgRangeRule> tEcrPrgCrs3000SystemOptions::TypingRules() const {
  return {{QStringLiteral("Tracking Method Lane 1"), 2}, {QStringLiteral("Tracking Method Lane 2"), 2}};
}

// The static definition is built on the first call and then shared by every instance of the class.
const PrgTableDef& tEcrPrgCrs3000SystemOptions::Definition() const {
  static const PrgTableDef def =
      Head("tEcrPrgCrs3000SystemOptions", "TfrmEcrPrgCrs3000SysOptns", "tEcrPrgCrs3000TrnsCtrl", 196, HeadColumns());
  return def;
}

// Keeps the base table and form; only the next part (the 221 transaction control) and the shorter
// rest size differ.
const PrgTableDef& tEcrPrgCrs3000SystemOptions221::Definition() const {
  static const PrgTableDef def =
      Head("tEcrPrgCrs3000SystemOptions", "TfrmEcrPrgCrs3000SysOptns", "tEcrPrgCrs3000TrnsCtrl221", 46, HeadColumns());
  return def;
}

// Same as the base except that the chain goes on to the 304 transaction control.
const PrgTableDef& tEcrPrgCrs3000SystemOptions304::Definition() const {
  static const PrgTableDef def =
      Head("tEcrPrgCrs3000SystemOptions", "TfrmEcrPrgCrs3000SysOptns", "tEcrPrgCrs3000TrnsCtrl304", 196, HeadColumns());
  return def;
}

const PrgTableDef& tEcrPrgCrs3000SystemOptions402::Definition() const {
  // A lambda lets the shared head columns be extended before the static definition is fixed.
  static const PrgTableDef def = [] {
    std::vector<EcrColumn> columns = HeadColumns();
    // The new flags take bits 2 and 3 of byte 13, after the two drawer flags every family has in
    // bits 0 and 1.
    columns.push_back(Flag("Open Drwr After Z1", 13, 2));
    columns.push_back(Flag("Open Drwr After Z2", 13, 3));
    return Head("tEcrPrgCrs3000SystemOptions402", "TfrmEcrPrgCrs3000SysOptns402", "tEcrPrgCrs3000TrnsCtrl402", 196,
                std::move(columns));
  }();
  return def;
}

// The inherited decode fills the fields from the block first; the loop then overwrites only named
// Logical columns that have no place in the current variant.
void tEcrPrgCrs3000SystemOptions::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  tEcrPrgCrs3000Table::DecodeRecord(table, buffer, recordIndex, position);
  // Each column keeps one place per layout variant, indexed by this value.
  const int variant = LayoutVariant();
  for (const EcrColumn& column : Definition().layout.Columns())
    if (column.name && column.type == TFieldType::Logical && !column.places[size_t(variant)].Present())
      table.FieldByName(QString::fromLatin1(column.name)).SetAsBoolean(false);
}

// The parts use this to pick their next class by the owning driver; with no owner the empty name
// never equals a driver name.
QString tEcrPrgCrs3000SystemOptions::OwnerClassName() const { return Owner() ? Owner()->ClassName() : QString(); }
