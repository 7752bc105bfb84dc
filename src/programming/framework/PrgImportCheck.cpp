#include "programming/framework/PrgImportCheck.h"

#include "platform/engine/TTable.h"
#include "programming/framework/PrgNewRecord.h"
#include "programming/framework/tEcrPrgCrs3000Table.h"
#include "store/text/TextImportErrors.h"

#include <algorithm>

namespace {
// The fields the table holds for another family, when they stand last in it; else none.
int TrailingOthers(TTable& table, const QStringList& others) {
  const int first = table.FieldCount() - int(others.size());
  if (others.isEmpty() || first < 0) return 0;
  for (int i = 0; i < others.size(); ++i)
    if (table.Fields(first + i).FieldName().compare(others[i], Qt::CaseInsensitive) != 0) return 0;
  return int(others.size());
}

bool HoldsNoValue(const QStringList& pieces) {
  return std::all_of(pieces.cbegin(), pieces.cend(), [](const QString& piece) { return piece.isNull(); });
}

// The record carries none of the table's fields (a table kept only on the PC): its rows,
// a blank one included, are its own.
bool CarriesNoField(const tEcrPrg& program) {
  const EcrLayout* layout = program.RecordLayout();
  if (!layout) return false;
  for (const EcrColumn& column : layout->Columns()) {
    if (!column.name) continue;
    for (const EcrPlace& place : column.places)
      if (place.Present()) return false;
  }
  return true;
}
} // namespace

PrgImportCheck::PrgImportCheck(const tEcrPrg& program) : limits_(program, PrgFieldLimits::Scope::Register), localOnly_(CarriesNoField(program)) {
  if (const auto* crs = dynamic_cast<const tEcrPrgCrs3000*>(&program)) {
    numberField_ = QString::fromLatin1(crs->NumberField());
    firstNumber_ = crs->FirstNumber();
    room_ = crs->RecordRoom();
  }
  if (const auto* table = dynamic_cast<const tEcrPrgCrs3000Table*>(&program)) {
    table_ = table;
    for (const char* field : table->Definition().othersFields) othersFields_ << QString::fromLatin1(field);
    for (const char* field : table->Definition().keptFields) keptFields_ << QString::fromLatin1(field);
  }
}

void PrgImportCheck::operator()(TTable& table, const QStringList& pieces) {
  CheckShape(table, pieces);
  // A NUL character would end the value where the line does not: nothing is cut. A text
  // that keeps every byte (an agreement message's line) keeps it too.
  const QList<TFieldDef>& defs = table.Structure().fields;
  for (int i = 0; i < pieces.size() && i < table.FieldCount(); ++i)
    if (pieces[i].contains(QChar(0)) && !(i < defs.size() && defs[i].keepsEveryByte))
      throw ETextImportError(
          QStringLiteral("Field \"%1\" holds a NUL character, which no field keeps.").arg(table.Fields(i).FieldName()));
  if (localOnly_ && HoldsNoValue(pieces)) return; // its own blank row
  CheckKeys(table);
  CheckPlace(table);
  if (room_ >= 0 && ++rows_ > room_)
    throw ETextImportError(QStringLiteral("The register holds at most %1 of table \"%2\"; this is row %3.")
                               .arg(room_ == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(room_))
                               .arg(table.TableName())
                               .arg(rows_));
  for (int i = 0; i < table.FieldCount(); ++i)
    if (const QString refusal = Refusal(table.Fields(i), pieces.value(i)); !refusal.isEmpty())
      throw ETextImportError(QStringLiteral("Field \"%1\": %2").arg(table.Fields(i).FieldName(), refusal));
  if (const QString refusal = limits_.RowRefusal(table); !refusal.isEmpty()) throw ETextImportError(refusal);
  if (table_)
    if (const QString refusal = table_->ImportRowRefusal(table); !refusal.isEmpty()) throw ETextImportError(refusal);
}

// Every field, or the family's own ones (the others then take a new row's values), or all
// but the kept ones (which then keep nothing); a line of nothing but separators is no row.
void PrgImportCheck::CheckShape(TTable& table, const QStringList& pieces) const {
  const int fields = table.FieldCount();
  const int others = TrailingOthers(table, othersFields_);
  const int kept = TrailingOthers(table, keptFields_);
  if (others > 0 && pieces.size() == fields - others) {
    for (int i = fields - others; i < fields; ++i) SetNewFieldDefault(table.Fields(i));
  } else if (kept > 0 && pieces.size() == fields - kept) {
    for (int i = fields - kept; i < fields; ++i) table.Fields(i).Clear();
  } else if (pieces.size() != fields) {
    QString own;
    if (others > 0) own = QStringLiteral(", or %1 without those it keeps for other ROM versions").arg(fields - others);
    if (kept > 0) own = QStringLiteral(", or %1 without those it keeps of the register's own bytes").arg(fields - kept);
    throw ETextImportError(
        QStringLiteral("It holds %1 fields; table \"%2\" has %3%4.").arg(pieces.size()).arg(table.TableName()).arg(fields).arg(own));
  }
  if (HoldsNoValue(pieces) && !localOnly_) throw ETextImportError(QStringLiteral("It holds no value."));
}

void PrgImportCheck::CheckKeys(TTable& table) const {
  QStringList keys;
  if (!numberField_.isEmpty()) keys << numberField_;
  for (const TIndexDef& index : table.Structure().indexes)
    if (index.primary) keys << index.fields;
  for (const QString& key : keys)
    if (table.FieldByName(key).IsNull())
      throw ETextImportError(QStringLiteral("Field \"%1\" holds no value; it is the row's key.").arg(key));
}

// A record's number is its place in the register.
void PrgImportCheck::CheckPlace(TTable& table) const {
  if (numberField_.isEmpty() || room_ < 0) return;
  const qint64 number = table.FieldByName(numberField_).AsInteger();
  const qint64 last = firstNumber_ + room_ - 1;
  if (number < firstNumber_ || number > last)
    throw ETextImportError(QStringLiteral("Field \"%1\": %2 has no place in the register, which numbers them %3 to %4.")
                               .arg(numberField_)
                               .arg(number)
                               .arg(firstNumber_)
                               .arg(last));
}

// A text is judged by the piece as the file gives it, before the field could cut it.
QString PrgImportCheck::Refusal(const TField& field, const QString& piece) const {
  if (field.DataType() != TFieldType::Alpha) {
    const QString refusal = limits_.Refusal(field);
    return refusal.isEmpty() ? limits_.DecimalsRefusal(field) : refusal;
  }
  const QString refusal = limits_.TextRefusal(field.FieldName(), piece);
  if (!refusal.isEmpty() || piece.size() <= field.Size()) return refusal;
  return QStringLiteral("\"%1\" holds %2 characters; the field takes %3").arg(piece).arg(piece.size()).arg(field.Size());
}
