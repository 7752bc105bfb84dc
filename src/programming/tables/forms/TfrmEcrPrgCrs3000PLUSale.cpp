/*
 * Builds the detail window of one sale list. The list's number and name go through the field
 * binder, while its two moments and its items are carried by hand between the program's table and
 * the date, time and grid widgets. LoadList fills those widgets from the current record whenever
 * the data source reports a record change, and StoreList writes them back in AcceptRecord before
 * the base accepts. The machine's PLU table is opened once, on first activation, as a separate
 * cursor with its own source and grid model. That cursor's current row feeds the regular price,
 * Add and the search.
 */
#include "programming/tables/forms/TfrmEcrPrgCrs3000PLUSale.h"

#include "model/EConvertError.h"
#include "model/ScaledDecimal.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/TDateTime.h"
#include "programming/framework/PrgColumnLabels.h"
#include "programming/framework/PrgNumberText.h"
#include "programming/framework/PrgPluDescriptor.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/EditTypingLimit.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/plu/PluLookup.h"
#include "programming/tables/plu/SaleListItems.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLUSale.h"
#include "reports/engine/RptDateTimeText.h"
#include "widgets/WdgPickerLayout.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
const QString kItems = QStringLiteral("List Items");
const QString kBegin = QStringLiteral("List Begin Date");
const QString kEnd = QStringLiteral("List End Date");
const QStringList kPluColumns{QStringLiteral("PluCode"), QStringLiteral("Descriptor"), QStringLiteral("PriceHalo")};

// Each button is kept from becoming the default button when it has focus, so Enter does not press
// it.
QPushButton* Button(const char* name, const char* text, QWidget* parent) {
  auto* button = new QPushButton(QLatin1String(text), parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  return button;
}

// A null field gives today's date at the fallback time: a list without moments shows today 00:00
// to today 23:59, as LoadList passes those times.
QDateTime Moment(const TTable& table, const QString& field, QTime fallback) {
  const TField& value = const_cast<TTable&>(table).FieldByName(field);
  if (value.IsNull()) return QDateTime(Clock::Current().Now().date(), fallback);
  return value.AsDateTime().ToQDateTime();
}

void ShowMoment(const QDateTime& moment, QDateEdit* date, QTimeEdit* time) {
  date->setDate(moment.date());
  time->setTime(moment.time());
}

// The item grid's price columns: each shows its price with the user's decimal separator
// ("$1,50" under a comma) and keeps the list's own text of it ("$1.50").
bool IsPriceColumn(int column) { return column == 2 || column == 3; }

// The number and descriptor columns get no UserRole data, so LineOf falls back to their shown
// text.
QTableWidgetItem* ItemCell(int column, const QString& line) {
  auto* cell = new QTableWidgetItem(IsPriceColumn(column) ? PrgNumberText::Shown(line) : line);
  if (IsPriceColumn(column)) cell->setData(Qt::UserRole, line);
  return cell;
}

// The list's text of a cell: a price's own text, whatever the cell shows.
QString LineOf(const QTableWidgetItem* cell) {
  // A row with no cells yet, such as the grid's one empty row, reads as empty text.
  if (!cell) return QString();
  const QVariant line = cell->data(Qt::UserRole);
  return line.isValid() ? line.toString() : cell->text();
}

// Cents are turned into the list's money text first, then into the text shown with the user's
// separator.
QString PriceShown(qint64 cents) { return PrgNumberText::Shown(SaleListItems::PriceText(cents)); }

// A price's decimals: the list keeps its cents, as the PLU's price field does.
constexpr int kPriceDecimals = 2;
} // namespace

TfrmEcrPrgCrs3000PLUSale::TfrmEcrPrgCrs3000PLUSale(QWidget* owner)
    : TFrmEcrPrgMntCtrlDtl(owner), dtpBegin(new QDateEdit(Client())), dtpBeginTime(new QTimeEdit(Client())),
      dtpEnd(new QDateEdit(Client())), dtpEndTime(new QTimeEdit(Client())), grdPLU(new QTableView(Client())),
      grdItems(new QTableWidget(1, 4, Client())), btnAdd(Button("btnAdd", "---->", Client())),
      btnRemove(Button("btnRemove", "<----", Client())), edtSalePrice(new QLineEdit(Client())),
      edtRegPrice(new QLineEdit(Client())), rgpSearchBy(new QGroupBox(QStringLiteral("Search By"), Client())),
      edtSearchValue(new QLineEdit(Client())), btnSearch(Button("btnSearch", "Find First", Client())),
      btnSearchNext(Button("btnSearchNext", "Find Next", Client())), searchBy_(new QButtonGroup(this)) {
  const std::pair<QWidget*, const char*> names[] = {
      {dtpBegin, "dtpBegin"},         {dtpBeginTime, "dtpBeginTime"},   {dtpEnd, "dtpEnd"},
      {dtpEndTime, "dtpEndTime"},     {grdPLU, "grdPLU"},               {grdItems, "grdItems"},
      {edtSalePrice, "edtSalePrice"}, {edtRegPrice, "edtRegPrice"},     {rgpSearchBy, "rgpSearchBy"},
      {edtSearchValue, "edtSearchValue"}};
  for (const auto& [widget, name] : names) widget->setObjectName(QLatin1String(name));
  // Only shown: it follows the PLU grid's current row through ShowRegularPrice.
  edtRegPrice->setReadOnly(true);
  // Typing stops at the widest price and at its cents; the money text the box is given
  // shows whole.
  const QString widest = SaleListItems::AmountText(-tEcrPrgCrs3000PLU::kLargestPriceCents);
  // The widest text is that of the negative largest price, so the limit leaves room for a sign as
  // well.
  EditTypingLimit::Hold(*edtSalePrice, int(widest.size()), kPriceDecimals);
  for (QDateEdit* date : {dtpBegin, dtpEnd}) {
    WdgPickerLayout(*date, RptDateTimeText::ShownDateLayout());
    date->setCalendarPopup(true);
  }
  for (QTimeEdit* time : {dtpBeginTime, dtpEndTime}) WdgPickerLayout(*time, RptDateTimeText::ShownTimeLayout(true));
  grdItems->setHorizontalHeaderLabels(
      {QStringLiteral("PLU Number"), QStringLiteral("Descriptor"), QStringLiteral("Reg Price"), QStringLiteral("Sale Price")});
  grdItems->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdItems->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells cannot be typed into: items come only through Add and leave only through Remove.
  grdItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdItems->verticalHeader()->setDefaultSectionSize(20);
  grdItems->horizontalHeader()->setDefaultSectionSize(83);
  // The search choices are added later, in OpenPlus, one radio button for each index of the PLU
  // table.
  new QVBoxLayout(rgpSearchBy);
  connect(btnAdd, &QPushButton::clicked, this, [this] { Guarded([this] { btnAddClick(); }); });
  connect(btnRemove, &QPushButton::clicked, this, [this] { Guarded([this] { btnDeleteClick(); }); });
  connect(btnSearch, &QPushButton::clicked, this, [this] { Guarded([this] { btnSearchClick(); }); });
  connect(btnSearchNext, &QPushButton::clicked, this, [this] { Guarded([this] { btnSearchNextClick(); }); });
  resize(860, 520);
}

TfrmEcrPrgCrs3000PLUSale::~TfrmEcrPrgCrs3000PLUSale() {
  delete pluModel_; // before the source and the cursor it reads
  pluModel_ = nullptr;
}

void TfrmEcrPrgCrs3000PLUSale::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  setWindowTitle(QStringLiteral("PLU Sale List")); // its own caption, not the program's name
  BuildControls();
  // The items and the moments are shown anew when the list in hand changes, not at each
  // activation, so returning from a message keeps what the user has picked.
  connect(dtsToUse, &TPrgDataSource::RecordChanged, this, &TfrmEcrPrgCrs3000PLUSale::LoadList);
}

void TfrmEcrPrgCrs3000PLUSale::BuildControls() {
  // Row 0 holds the list's number, name and moments across all three columns. Row 1 holds the PLU
  // grid, the price boxes with the buttons, and the item grid. Row 2 holds the search.
  auto* grid = new QGridLayout(Client());
  auto* list = new QFormLayout;
  auto* number = new QLineEdit(Client());
  number->setObjectName(QStringLiteral("edtListNum"));
  auto* name = new QLineEdit(Client());
  name->setObjectName(QStringLiteral("edtListName"));
  // Bound fields are loaded and stored by the base; the items and moments are not, hence LoadList
  // and StoreList.
  Binder().Bind(number, QStringLiteral("List Num"));
  // The name takes no more than the field keeps: nothing typed is lost when it is stored.
  Binder().Bind(name, QStringLiteral("List Name"), {}, tEcrPrgCrs3000PLUSale::kListNameLength);
  list->addRow(QStringLiteral("List Number"), number);
  list->addRow(QStringLiteral("List Name"), name);
  auto* begin = new QHBoxLayout;
  begin->addWidget(dtpBegin);
  begin->addWidget(dtpBeginTime);
  auto* end = new QHBoxLayout;
  end->addWidget(dtpEnd);
  end->addWidget(dtpEndTime);
  list->addRow(QStringLiteral("Begin Date/Time"), begin);
  list->addRow(QStringLiteral("End Date/Time"), end);
  grid->addLayout(list, 0, 0, 1, 3);

  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  middle->addWidget(new QLabel(QStringLiteral("Regular Price"), Client()));
  middle->addWidget(edtRegPrice);
  middle->addWidget(new QLabel(QStringLiteral("Sales Price"), Client()));
  middle->addWidget(edtSalePrice);
  middle->addWidget(btnAdd);
  middle->addWidget(btnRemove);
  middle->addStretch(1);
  grid->addWidget(grdPLU, 1, 0);
  grid->addLayout(middle, 1, 1);
  grid->addWidget(grdItems, 1, 2);

  auto* search = new QHBoxLayout;
  search->addWidget(rgpSearchBy);
  search->addWidget(edtSearchValue, 1);
  search->addWidget(btnSearch);
  search->addWidget(btnSearchNext);
  grid->addLayout(search, 2, 0, 1, 3);
  // The two grids share any extra width, while the middle column keeps its natural width.
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
}

void TfrmEcrPrgCrs3000PLUSale::FormActivate() {
  TFrmEcrPrgMntCtrlDtl::FormActivate();
  // The PLU cursor is opened once per window. A list not yet loaded by a record change is loaded
  // now, and the regular price is refreshed at each activation.
  if (!plu_) OpenPlus();
  if (!loaded_) LoadList();
  ShowRegularPrice();
}

void TfrmEcrPrgCrs3000PLUSale::OpenPlus() {
  // A cursor of the window's own: moving through the PLUs leaves the program's alone.
  plu_ = EcrPrg ? PluLookup::MachinePlus(*EcrPrg) : nullptr;
  // With no machine program or no PLU table, the grid stays empty, and Add, search and sorting do
  // nothing.
  if (!plu_) return;
  pluSource_ = std::make_unique<TPrgDataSource>(*plu_);
  pluModel_ = new TPrgGridModel(*pluSource_);
  ShowFieldLabels(*pluModel_, *plu_, PluProgramOf(EcrPrg));
  grdPLU->setModel(pluModel_);
  grdPLU->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdPLU->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdPLU->setSelectionMode(QAbstractItemView::SingleSelection);
  // Only the PluCode, Descriptor and PriceHalo columns stay visible, the names matched regardless
  // of case.
  for (int column = 0; column < plu_->FieldCount(); ++column)
    grdPLU->setColumnHidden(column, !kPluColumns.contains(plu_->Fields(column).FieldName(), Qt::CaseInsensitive));
  connect(grdPLU->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { Guarded([this, column] { grdPLUTitleClick(column); }); });
  // A row picked in the grid moves the cursor. The CurrentRow check keeps the RecordChanged
  // handler below from moving it back and forth.
  connect(grdPLU->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    if (current.isValid() && current.row() != pluModel_->CurrentRow()) pluModel_->GoToRow(current.row());
  });
  // Any move of the cursor, by the grid, a search or a sort, refreshes the regular price and
  // brings the grid's selection to that row.
  connect(pluSource_.get(), &TPrgDataSource::RecordChanged, this, [this] {
    ShowRegularPrice();
    if (const int row = pluModel_->CurrentRow(); row >= 0 && grdPLU->currentIndex().row() != row)
      grdPLU->setCurrentIndex(pluModel_->index(row, 0));
  });
  const QList<TIndexDef>& indexes = plu_->Structure().indexes;
  // Each radio button's id is the index's position in the structure, so Search can read the index
  // at checkedId. The first index is checked.
  for (int i = 0; i < indexes.size(); ++i) {
    auto* choice = new QRadioButton(indexes[i].FieldList(), rgpSearchBy);
    rgpSearchBy->layout()->addWidget(choice);
    searchBy_->addButton(choice, i);
    choice->setChecked(i == 0);
  }
}

void TfrmEcrPrgCrs3000PLUSale::ShowRegularPrice() {
  // A RecNo below 1 means there is no current PLU, as in an empty table, and the box is cleared.
  const bool row = plu_ && plu_->RecNo() > 0;
  edtRegPrice->setText(row ? PriceShown(plu_->FieldByName(QStringLiteral("PriceHalo")).AsMoney()) : QString());
}

void TfrmEcrPrgCrs3000PLUSale::LoadList() {
  // An inactive table leaves loaded_ false, so the next FormActivate tries again.
  if (!tblToUse->Active()) return;
  loaded_ = true;
  // A row being inserted counts as a row before it has a record number. Without a row, the items
  // field is not read and the grid shows one empty row.
  const bool row = tblToUse->RecNo() > 0 || tblToUse->State() == TDataSetState::Insert;
  ShowMoment(Moment(*tblToUse, kBegin, QTime(0, 0)), dtpBegin, dtpBeginTime);
  ShowMoment(Moment(*tblToUse, kEnd, QTime(23, 59)), dtpEnd, dtpEndTime);
  const QStringList lines = SaleListItems::Lines(row ? tblToUse->FieldByName(kItems).AsBytes() : QByteArray());
  const int count = SaleListItems::ShownCount(lines);
  grdItems->clearContents();
  // At least one row is kept even with no items; ItemRows tells that the grid is empty by its
  // blank first cell.
  grdItems->setRowCount(std::max(count, 1));
  for (int item = 0; item < count; ++item)
    for (int column = 0; column < 4; ++column)
      grdItems->setItem(item, column, ItemCell(column, lines.value(4 * item + column + 1)));
}

// The grid is never empty of rows, so it counts as having no items when its first cell is missing
// or blank.
int TfrmEcrPrgCrs3000PLUSale::ItemRows() const {
  const QTableWidgetItem* first = grdItems->item(0, 0);
  return first && !first->text().isEmpty() ? grdItems->rowCount() : 0;
}

QList<QStringList> TfrmEcrPrgCrs3000PLUSale::Items() const { return Cells(false); }
QList<QStringList> TfrmEcrPrgCrs3000PLUSale::ItemLines() const { return Cells(true); }

QList<QStringList> TfrmEcrPrgCrs3000PLUSale::Cells(bool asKept) const {
  QList<QStringList> items;
  for (int row = 0; row < ItemRows(); ++row) {
    QStringList cells;
    for (int column = 0; column < 4; ++column) {
      const QTableWidgetItem* cell = grdItems->item(row, column);
      // The kept form is a price's UserRole text, falling back to the cell text; the shown form is
      // the cell text. A missing cell gives empty text either way.
      cells << (asKept ? LineOf(cell) : cell ? cell->text() : QString());
    }
    items << cells;
  }
  return items;
}

void TfrmEcrPrgCrs3000PLUSale::btnAddClick() {
  // Nothing is added without a current PLU row.
  if (!plu_ || plu_->RecNo() < 1) return;
  const QString code = QString::number(plu_->FieldByName(QStringLiteral("PluCode")).AsInteger());
  // A duplicate is found by the PLU number as the list keeps it, compared as decimal text.
  for (const QStringList& item : ItemLines())
    if (item.value(0) == code) return Prompter::ShowMessage(QStringLiteral("This PLU is already in the sale list."));
  qint64 sale = 0;
  try {
    // Typed as the grids' numbers are, with the user's decimal separator.
    sale = ScaledDecimal::FromText(PrgNumberText::Stored(edtSalePrice->text().trimmed()), 100);
  } catch (const EConvertError&) {
    // Text that does not read as a number stops the add with a message and leaves the box as
    // typed.
    return Prompter::ShowMessage(QStringLiteral("You have not entered a valid sale price."));
  }
  // A price the PLU price field could not hold is refused the same way, before any row is touched.
  if (!SaleListItems::FitsPriceField(sale)) return Prompter::ShowMessage(SaleListItems::PriceFieldLimitMessage());
  EditTypingLimit::Show(*edtSalePrice, PriceShown(sale));
  const int row = ItemRows();
  // The first item fills the grid's one empty row; each later item gets a new row appended at the
  // end.
  if (row > 0) grdItems->insertRow(row);
  // The regular price is copied from the PLU's PriceHalo at the moment of adding and is not
  // refreshed later.
  const QStringList lines{code, plu_->FieldByName(QStringLiteral("Descriptor")).AsString(),
                          SaleListItems::PriceText(plu_->FieldByName(QStringLiteral("PriceHalo")).AsMoney()),
                          SaleListItems::PriceText(sale)};
  for (int column = 0; column < 4; ++column) grdItems->setItem(row, column, ItemCell(column, lines[column]));
  edtSalePrice->clear();
}

void TfrmEcrPrgCrs3000PLUSale::btnDeleteClick() {
  const QModelIndexList selected = grdItems->selectionModel()->selectedRows();
  if (selected.isEmpty()) return;
  // The last item is cleared rather than removed, so the grid keeps its one row and ItemRows reads
  // zero.
  if (ItemRows() > 1) grdItems->removeRow(selected.first().row());
  else grdItems->clearContents();
}

bool TfrmEcrPrgCrs3000PLUSale::AcceptRecord() {
  StoreList();
  return TFrmEcrPrgMntCtrlDtl::AcceptRecord();
}

void TfrmEcrPrgCrs3000PLUSale::StoreList() {
  QList<SaleListItem> items;
  for (const QStringList& cells : ItemLines()) {
    // Prices are read back from the kept text, not the shown text, so the user's separator never
    // reaches the table.
    items.append({PluLookup::CodeOf(cells[0]), cells[1], SaleListItems::ReadSalePrice(cells[2]), SaleListItems::ReadSalePrice(cells[3])});
  }
  // Taken before Edit: on an empty table Edit starts a new row, which shows anew.
  const TDateTime begin = TDateTime::FromQDateTime(QDateTime(dtpBegin->date(), dtpBeginTime->time()));
  const TDateTime end = TDateTime::FromQDateTime(QDateTime(dtpEnd->date(), dtpEndTime->time()));
  dtsToUse->Edit();
  // An empty grid gives no items, and an empty list is written.
  tblToUse->FieldByName(kItems).SetAsBytes(SaleListItems::Write(items));
  tblToUse->FieldByName(kBegin).SetAsDateTime(begin);
  tblToUse->FieldByName(kEnd).SetAsDateTime(end);
}

void TfrmEcrPrgCrs3000PLUSale::grdPLUTitleClick(int column) {
  if (!plu_) return;
  const QString field = plu_->Fields(column).FieldName();
  // Sorting by a title works only when some index has exactly that field as its field list;
  // otherwise the click does nothing.
  for (const TIndexDef& index : plu_->Structure().indexes)
    if (index.FieldList().compare(field, Qt::CaseInsensitive) == 0) return pluSource_->SetIndexName(index.name);
}

void TfrmEcrPrgCrs3000PLUSale::btnSearchClick() { Search(true); }
void TfrmEcrPrgCrs3000PLUSale::btnSearchNextClick() { Search(false); }

void TfrmEcrPrgCrs3000PLUSale::Search(bool fromFirst) {
  // Both sides are upper-cased, so the search ignores case; a PLU matches when its field's text
  // contains the value anywhere.
  const QString value = edtSearchValue->text().toUpper();
  if (value.isEmpty()) return Prompter::ShowMessage(QStringLiteral("Searching value is blank"));
  const int choice = searchBy_->checkedId();
  if (!plu_ || choice < 0) return;
  // Only the first field of the chosen index is searched.
  const QString field = plu_->Structure().indexes.at(choice).fields.value(0);
  // Find First starts at the first PLU. Find Next steps past the current one, so the match just
  // found is not found again.
  if (fromFirst) plu_->First();
  else plu_->Next();
  bool found = false;
  // At most RecordCount rows are visited, and the walk stops at Eof without wrapping round. With
  // no match, the cursor is left at the end.
  for (int left = plu_->RecordCount(); left > 0 && !found && !plu_->Eof(); --left) {
    found = plu_->FieldByName(field).AsString().toUpper().contains(value);
    if (!found) plu_->Next();
  }
  // The cursor was moved directly rather than through the source, so the source is told afterwards
  // to refresh what it shows.
  pluSource_->Reloaded();
  if (!found) Prompter::ShowMessage(QStringLiteral("Item not found"));
}
