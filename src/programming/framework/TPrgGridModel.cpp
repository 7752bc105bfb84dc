/*
 * Shows a program table in a view: rows come from a private reading cursor, paged by
 * TEngineTableModel, while the current row and every write go through the shared TPrgDataSource.
 * The source's signals drive the model: Posted and IndexChanged reset it through Reread,
 * FieldChanged repaints the current row, and RecordChanged either resets it (an insert began or
 * ended) or repaints every cell. data takes the shared cursor's unposted values for the row being
 * edited and for the extra last row of an insert. Look-up columns follow the field columns and
 * keep their answers by page.
 */
#include "programming/framework/TPrgGridModel.h"

#include "model/EcrLayout.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TTable.h"
#include "platform/engine/TableSharedState.h"
#include "platform/tablemodel/FieldRoles.h"
#include "platform/tablemodel/TEngineTableModel.h"
#include "platform/sys/Exception.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/PrgNumberText.h"
#include "programming/framework/TPrgDataSource.h"

#include <algorithm>

TPrgGridModel::TPrgGridModel(TPrgDataSource& source, QObject* parent)
    : QAbstractTableModel(parent), source_(source), reader_(std::make_unique<TTable>()) {
  TTable& shared = source_.Table();
  // The reader opens the same table, in the same order, as the shared cursor but moves on its own,
  // so paging through the grid never moves the row the forms show.
  reader_->SetDatabase(&shared.Database());
  reader_->SetTableName(shared.TableName());
  reader_->Open();
  reader_->SetIndexName(shared.IndexName());
  reader_->SetReadAhead(true); // it reads pages of rows in order and writes none
  rows_ = std::make_unique<TEngineTableModel>(*reader_);
  // Rows read again, or moved down by a new one, may stand for other keys: their answers
  // go. Rows fetched at the end move none.
  connect(rows_.get(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
    // The answers are dropped before the reset begins, so no view can be given a stale answer
    // between the two signals.
    ForgetLookups();
    beginResetModel();
  });
  connect(rows_.get(), &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
  connect(rows_.get(), &QAbstractItemModel::rowsAboutToBeInserted, this,
          [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first, last); });
  connect(rows_.get(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first) {
    // Only pages from the first new row on are dropped: with pages of 50 rows, rows added from row
    // 100 drop pages 2 and up and keep pages 0 and 1.
    ForgetLookups(first);
    endInsertRows();
  });
  connect(&source_, &TPrgDataSource::Posted, this, &TPrgGridModel::Reread);
  connect(&source_, &TPrgDataSource::IndexChanged, this, [this] {
    reader_->SetIndexName(source_.Table().IndexName());
    Reread();
  });
  connect(&source_, &TPrgDataSource::FieldChanged, this, [this] {
    if (const int row = CurrentRow(); row >= 0) Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
  });
  connect(&source_, &TPrgDataSource::RecordChanged, this, [this] {
    // A started or dropped insert adds or removes the extra row; other changes repaint.
    const bool inserting = source_.Table().State() == TDataSetState::Insert;
    // inserting_ out of step with the table means the extra row must appear or go, which needs a
    // reset rather than a repaint.
    if (inserting != inserting_) return Reread();
    if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  });
}

TPrgGridModel::~TPrgGridModel() = default;

void TPrgGridModel::Reread() {
  beginResetModel();
  ForgetLookups();
  // inserting_ changes inside the reset, so rowCount gains or loses the extra row only between
  // begin and end.
  inserting_ = source_.Table().State() == TDataSetState::Insert;
  {
    // The reader's own reset signals are blocked so this model does not begin a second reset
    // inside its own.
    const QSignalBlocker quiet(rows_.get());
    rows_->Refresh();
  }
  endResetModel();
}

int TPrgGridModel::StoredRows() const { return rows_->rowCount(); }

int TPrgGridModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // For example, 120 stored rows during an insert give 121 rows, the last being the new one.
  return StoredRows() + (inserting_ ? 1 : 0);
}

int TPrgGridModel::FieldColumns() const { return reader_->FieldCount(); }

int TPrgGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : FieldColumns() + int(lookups_.size());
}

int TPrgGridModel::AddLookupColumn(const QString& title, int keyColumn, Lookup lookup, TTable& names) {
  const int column = columnCount();
  beginInsertColumns({}, column, column);
  // The names table's version is taken now; the answers are kept only until that version moves.
  auto state = TableSharedState::For(names.Database().FilePath(), names.Structure().name);
  const quint64 version = state->Version();
  lookups_.push_back({title, keyColumn, std::move(lookup), std::move(state), {}, version});
  endInsertColumns();
  return column;
}

// The row being edited or inserted is asked alone, with its unposted value; the others
// are answered from their page's answers, asked for all its rows at once.
QVariant TPrgGridModel::LookedUp(const LookupColumn& lookup, int row) const {
  if (IsSharedRow(row) || row >= StoredRows()) return lookup.lookup({StoredValue(row, lookup.keyColumn)}).value(0);
  // A new version of the names table drops the answers of every page at once.
  if (lookup.names->Version() != lookup.seen) {
    lookup.pages.clear();
    lookup.seen = lookup.names->Version();
  }
  constexpr int kLookupPagesKept = 16;
  const int size = rows_->PageSize();
  // For example, with pages of 50 rows, row 123 is place 23 of page 2.
  const int page = row / size;
  const int at = row % size;
  // A page of rows read again may hold keys that other windows changed meanwhile.
  const QVariant key = rows_->data(rows_->index(row, lookup.keyColumn), Qt::EditRole);
  auto answers = lookup.pages.constFind(page);
  // A page is asked again when it has no answers, when it was asked before more of its rows were
  // read, or when the key at this place is no longer the one it was asked for.
  if (answers == lookup.pages.constEnd() || at >= answers->keys.size() || answers->keys[at] != key) {
    // At most 16 pages are kept: on reaching that, all of them are dropped rather than choosing
    // one.
    if (lookup.pages.size() >= kLookupPagesKept) lookup.pages.clear();
    LookupColumn::PageAnswers asked;
    // The last page may be partly read, so it stops at the stored rows.
    for (int r = page * size; r < std::min((page + 1) * size, StoredRows()); ++r)
      asked.keys << rows_->data(rows_->index(r, lookup.keyColumn), Qt::EditRole);
    asked.answers = lookup.lookup(asked.keys);
    answers = lookup.pages.insert(page, std::move(asked));
  }
  return answers->answers.value(at);
}

void TPrgGridModel::ForgetLookups(int fromRow) {
  // The default row 0 is page 0, so every page's answers go.
  const int fromPage = fromRow / rows_->PageSize();
  for (const LookupColumn& lookup : lookups_)
    lookup.pages.removeIf(
        [fromPage](QHash<int, LookupColumn::PageAnswers>::iterator page) { return page.key() >= fromPage; });
}

bool TPrgGridModel::IsLookup(int column) const { return column >= FieldColumns() && column < columnCount(); }

bool TPrgGridModel::IsLogical(int column) const {
  return column >= 0 && column < FieldColumns() && reader_->Fields(column).DataType() == TFieldType::Logical;
}

bool TPrgGridModel::HasTexts(int column) const { return IsLogical(column) || texts_.contains(column); }

PrgDisplayList TPrgGridModel::ColumnTexts(int column) const {
  return texts_.value(column, PrgDisplayList::Booleans());
}

void TPrgGridModel::SetColumnTexts(int column, PrgDisplayList texts) {
  texts_.insert(column, std::move(texts));
  if (rowCount() > 0) Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

void TPrgGridModel::SetColumnTitle(int column, const QString& title) {
  titles_.insert(column, title);
  Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

int TPrgGridModel::CurrentRow() const {
  const TTable& shared = source_.Table();
  if (!shared.Active()) return -1;
  // While inserting, the new row is the extra last row, but only once a reread has added it;
  // before that, no grid row stands for it.
  if (shared.State() == TDataSetState::Insert) return inserting_ ? StoredRows() : -1;
  // RecNo counts from 1 and grid rows from 0.
  return const_cast<TTable&>(shared).RecNo() - 1;
}

bool TPrgGridModel::IsSharedRow(int row) const {
  // A row reads the shared cursor only when it is the current row and is being edited, or is the
  // extra insert row; otherwise its value comes from the reader's page.
  return row == CurrentRow() && (source_.Editing() || row >= StoredRows());
}

QVariant TPrgGridModel::StoredValue(int row, int column) const {
  if (IsSharedRow(row)) return source_.Table().Fields(column).Value();
  if (row >= StoredRows()) return {};
  return rows_->data(rows_->index(row, column), Qt::EditRole);
}

QVariant TPrgGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int column = index.column();
  if (IsLookup(column)) {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return LookedUp(lookups_[size_t(column - FieldColumns())], index.row());
  }
  if (role == Qt::CheckStateRole) return {}; // logical columns show their text and pick it from a list
  // Roles other than display and edit come from the reader's model, even for the row being edited.
  if (role != Qt::DisplayRole && role != Qt::EditRole) return rows_->data(rows_->index(index.row(), column), role);
  if (!IsSharedRow(index.row()) && index.row() >= StoredRows()) return {};
  const QVariant stored = StoredValue(index.row(), column);
  const TFieldType type = reader_->Fields(column).DataType();
  // A null logical shows empty rather than the false text.
  if (type == TFieldType::Logical) return stored.isNull() ? QVariant() : QVariant(ColumnTexts(column).TextOf(stored.toBool()));
  if (texts_.contains(column)) return ColumnTexts(column).TextOf(stored);
  if (role == Qt::DisplayRole && (type == TFieldType::Money || type == TFieldType::Number)) return NumberShown(column, stored);
  // The edited row's values do not come from the reader's model, so they are formatted here the
  // way FieldRoles formats each type.
  if (IsSharedRow(index.row()))
    return role == Qt::EditRole ? FieldRoles::Edit(type, stored) : FieldRoles::Display(type, stored);
  return rows_->data(rows_->index(index.row(), column), role);
}

// Money with its column's decimals, any other number as short as it reads back.
QVariant TPrgGridModel::NumberShown(int column, const QVariant& stored) const {
  if (stored.isNull() || !stored.isValid()) return {};
  if (reader_->Fields(column).DataType() != TFieldType::Money) return PrgNumberText::Number(stored.toDouble());
  // decimals_ holds only columns with more than two; the rest use two, so 3.5 becomes "3.50"
  // before Shown gives its form.
  return PrgNumberText::Shown(QString::number(stored.toDouble(), 'f', decimals_.value(column, 2)));
}

QString TPrgGridModel::EditText(const QModelIndex& index) const {
  const int column = index.column();
  if (!index.isValid() || column >= FieldColumns()) return {};
  if (!IsSharedRow(index.row()) && index.row() >= StoredRows()) return {};
  const QVariant stored = StoredValue(index.row(), column);
  if (stored.isNull() || !stored.isValid()) return {};
  switch (reader_->Fields(column).DataType()) {
  // Every decimal the value has, and at least those the column shows.
  case TFieldType::Money: return PrgNumberText::Amount(stored.toDouble(), decimals_.value(column, 2));
  case TFieldType::Number: return PrgNumberText::Number(stored.toDouble());
  default: return stored.toString();
  }
}

TFieldType TPrgGridModel::ColumnType(int column) const {
  return column >= 0 && column < FieldColumns() ? reader_->Fields(column).DataType() : TFieldType::Alpha;
}

void TPrgGridModel::ShowDecimalsOf(const EcrLayout& layout) {
  decimals_.clear();
  for (const EcrColumn& column : layout.Columns()) {
    if (!column.name || column.type != TFieldType::Money) continue;
    int decimals = 0;
    // Counts the zeros of the scale: 1000 gives 3 decimals, 100 gives 2, and 1 gives 0.
    for (int scale = column.scale; scale >= 10; scale /= 10) ++decimals;
    for (int field = 0; field < reader_->FieldCount(); ++field)
      if (decimals > 2 && reader_->Fields(field).FieldName() == QLatin1String(column.name)) decimals_.insert(field, decimals);
  }
  if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant TPrgGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // A row header at or past the stored rows can only be the extra insert row, shown as "*".
  if (orientation == Qt::Vertical && section >= StoredRows()) return role == Qt::DisplayRole ? QVariant(QStringLiteral("*")) : QVariant();
  if (orientation == Qt::Horizontal && IsLookup(section))
    return role == Qt::DisplayRole ? QVariant(lookups_[size_t(section - FieldColumns())].title) : QVariant();
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && titles_.contains(section)) return titles_.value(section);
  return rows_->headerData(section, orientation, role);
}

Qt::ItemFlags TPrgGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
  if (IsLookup(index.column())) return flags;
  // Look-up columns never get the editable flag; field columns get it by their type.
  if (FieldRoles::Editable(reader_->Fields(index.column()).DataType())) flags |= Qt::ItemIsEditable;
  return flags;
}

void TPrgGridModel::GoToRow(int row) {
  if (row < 0 || row == CurrentRow()) return;
  if (row >= StoredRows()) return; // the extra row is the one being inserted
  source_.GoTo(row + 1);
}

bool TPrgGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || IsLookup(index.column())) return false;
  try {
    // Moving to the cell's row posts the row being edited before this row is put into edit.
    GoToRow(index.row());
    source_.Edit();
    TField& field = source_.Table().Fields(index.column());
    const QVariant before = field.Value();
    // The row's refusal from before the change is kept, so a row already refused for that same
    // reason can still take values.
    const QString rowRefusal = limits_.RowRefusal(source_.Table());
    if (HasTexts(index.column())) {
      const std::optional<QVariant> chosen = ColumnTexts(index.column()).ValueOfTyped(value.toString(), field.Value());
      if (!chosen) return false; // a text that stands for no value changes nothing
      if (field.DataType() == TFieldType::Logical)
        field.SetAsBoolean(chosen->toBool());
      else
        field.SetValue(*chosen);
    } else if (const QString refusal = StoreTyped(field, value, role); !refusal.isEmpty()) {
      Prompter::ShowMessage(refusal, Prompter::Kind::Warning);
      return false;
    }
    // A value the row cannot hold with its other fields is refused too; a row that could
    // not before keeps taking values while that stays so.
    if (const QString refusal = limits_.RowRefusal(source_.Table()); !refusal.isEmpty() && refusal != rowRefusal) {
      // The field's value from before the change comes back, so the refused value is never left in
      // the row.
      field.SetValue(before);
      Prompter::ShowMessage(refusal, Prompter::Kind::Warning);
      return false;
    }
  } catch (const std::exception& e) {
    // Any exception raised while moving, editing or storing is shown as an error, and the cell
    // reports that nothing was stored.
    Prompter::ShowMessage(ExceptionMessage(e), Prompter::Kind::Error);
    return false;
  }
  // Only a stored value reaches here; each refusal above returned without the signal.
  source_.FieldsChanged(); // the row repaints here, and the other windows show the value
  return true;
}

QString TPrgGridModel::StoreTyped(TField& field, const QVariant& value, int role) {
  // A text beyond its limit is refused before it is stored, so the field is never set to it.
  if (field.DataType() == TFieldType::Alpha)
    if (QString refusal = limits_.TextRefusal(field.FieldName(), value.toString()); !refusal.isEmpty()) return refusal;
  const QVariant before = field.Value();
  FieldRoles::Store(field, value, role);
  // After storing, the value is checked against the field's limits and then its decimals; the
  // first refusal found restores the old value.
  QString refusal = limits_.Refusal(field);
  if (refusal.isEmpty()) refusal = limits_.DecimalsRefusal(field);
  if (!refusal.isEmpty()) field.SetValue(before);
  return refusal;
}

int TPrgGridModel::EditLength(int column) const {
  if (column < 0 || column >= FieldColumns()) return 0;
  const TField& field = reader_->Fields(column);
  // The limits' own length comes first; otherwise an Alpha field's size, and 0 (no limit) for
  // other types.
  if (const int length = limits_.TextLength(field.FieldName()); length > 0) return length;
  return field.DataType() == TFieldType::Alpha ? field.Size() : 0;
}

int TPrgGridModel::EditDecimals(int column) const {
  // Text columns and columns outside the fields have no decimals limit.
  if (column < 0 || column >= FieldColumns() || reader_->Fields(column).DataType() == TFieldType::Alpha) return -1;
  return limits_.EditDecimals(reader_->Fields(column));
}

// Paging is the reader model's: the grid fetches more rows only through it, and its insert signals
// reach the grid through the connections above.
bool TPrgGridModel::canFetchMore(const QModelIndex& parent) const { return rows_->canFetchMore(parent); }
void TPrgGridModel::fetchMore(const QModelIndex& parent) { rows_->fetchMore(parent); }
qint64 TPrgGridModel::RowsRead() const { return rows_->RowsRead(); }
