#pragma once
// The grid of a program table over the data source its windows share. The rows are read
// a page at a time through a reading cursor of their own (a large table is never read
// whole), in the shared cursor's order; every change goes through the shared cursor, so
// the grid and the detail form edit the one current row. The row being edited shows the
// shared cursor's unposted values, and a new row being inserted shows as an extra last
// row until it is posted. Logical fields show and take "False" and "True", or the texts a
// window gives the column (SetColumnTexts). Money shows two decimals, or as many as its
// record column keeps (ShowDecimalsOf). A window may add read-only look-up columns after
// the fields: each shows what its look-up gives for the row's value of one field (the name
// a code stands for in another table). A look-up is asked once for all the rows of a page
// as the grid reads them, and its answers are kept until the rows are read again or the
// table it reads changes; a row whose key is not the one its answer was for (a page read
// again after another window changed the rows) asks its page again.
#include "platform/engine/FieldTypes.h"
#include "programming/framework/PrgDisplayList.h"
#include "programming/framework/PrgFieldLimits.h"

#include <QAbstractTableModel>
#include <QHash>
#include <functional>
#include <memory>
#include <vector>

class EcrLayout;
class TEngineTableModel;
class TField;
class TableSharedState;
class TPrgDataSource;
class TTable;

class TPrgGridModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TPrgGridModel(TPrgDataSource& source, QObject* parent = nullptr);
  ~TPrgGridModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  bool canFetchMore(const QModelIndex& parent = {}) const override;
  void fetchMore(const QModelIndex& parent = {}) override;

  // The grid row of the shared cursor's current row (the extra row while inserting); -1
  // when there is none.
  int CurrentRow() const;
  // Moves the shared cursor to the grid row (a move posts the row being edited).
  void GoToRow(int row);
  bool IsLogical(int column) const;
  // True for a column shown and edited as texts: a logical column, or one a window or
  // its program gave texts of its own.
  bool HasTexts(int column) const;
  // The texts a logical column shows and offers ("False", "True" unless a window set its own).
  PrgDisplayList ColumnTexts(int column) const;
  void SetColumnTexts(int column, PrgDisplayList texts);
  // A column's title in place of its field's name.
  void SetColumnTitle(int column, const QString& title);
  // Money columns of the record that keep more than two decimals (a scale of 1000 keeps
  // three) show all of them, as the detail form does.
  void ShowDecimalsOf(const EcrLayout& layout);
  // Adds a look-up column after the fields and gives its number. The look-up answers, for
  // each of the keys given, what it stands for, in order. It is asked with the key column's
  // values of a page of rows at once, and alone for the row being edited (its unposted
  // value). names is the table it reads, which the look-up must outlive: a change to it
  // makes the grid ask again.
  using Lookup = std::function<QVariantList(const QVariantList& keys)>;
  int AddLookupColumn(const QString& title, int keyColumn, Lookup lookup, TTable& names);
  bool IsLookup(int column) const;
  // Rows the reading cursor has read (for the paging's tests and benchmarks).
  qint64 RowsRead() const;
  // The limits of the fields: a value typed into a cell that its field cannot hold, or that
  // makes the row one the limits' row check refuses, is refused with the limit's message
  // and the field keeps its value.
  void SetLimits(PrgFieldLimits limits) { limits_ = std::move(limits); }
  // The most characters typed into a cell's editor (its field's), 0 for no limit.
  int EditLength(int column) const;
  // The most decimals typed into a number cell's editor (its field's place's, none for a
  // whole number of the program's own), -1 for no limit (EditTypingLimit::kAnyDecimals). A value with more is refused where it is typed,
  // as one beyond the limits.
  int EditDecimals(int column) const;
  // A field column's type (a look-up column's is Alpha).
  TFieldType ColumnType(int column) const;
  // The text a number cell's editor starts with: the value whole, every digit and decimal
  // it has, in the user's form (PrgNumberText); empty for no value.
  QString EditText(const QModelIndex& index) const;

private:
  bool IsSharedRow(int row) const;
  int StoredRows() const;
  void Reread();
  QVariant NumberShown(int column, const QVariant& stored) const;
  // The row's value of the field: the shared cursor's while it edits or inserts that row.
  QVariant StoredValue(int row, int column) const;
  int FieldColumns() const;
  // Stores the typed value when its field holds it; otherwise the field keeps its value and
  // the answer is why.
  QString StoreTyped(TField& field, const QVariant& value, int role);

  struct LookupColumn {
    QString title;
    int keyColumn;
    Lookup lookup;
    std::shared_ptr<TableSharedState> names;
    // The keys of the rows of each page read and their answers, and the names' version
    // they are of.
    struct PageAnswers {
      QVariantList keys;
      QVariantList answers;
    };
    mutable QHash<int, PageAnswers> pages;
    mutable quint64 seen = 0;
  };
  QVariant LookedUp(const LookupColumn& lookup, int row) const;
  // Drops the answers of the pages from the row's on.
  void ForgetLookups(int fromRow = 0);

  TPrgDataSource& source_;
  std::unique_ptr<TTable> reader_;
  std::unique_ptr<TEngineTableModel> rows_;
  bool inserting_ = false;
  QHash<int, int> decimals_; // by column, where more than two
  QHash<int, PrgDisplayList> texts_; // logical columns' own texts, by column
  QHash<int, QString> titles_;
  std::vector<LookupColumn> lookups_;
  PrgFieldLimits limits_;
};
