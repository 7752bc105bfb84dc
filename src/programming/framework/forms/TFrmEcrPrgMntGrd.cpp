/*
 * Builds a grid window in two stages. The constructor makes the button row, the grid and the
 * search bar; Bind, once a data source exists, attaches the grid model, the editor delegate, the
 * column order and the navigator. The grid's current cell and the data source's record follow each
 * other: a row chosen in the grid moves the source through GoToRow, and a move of the source or a
 * model reset puts the grid back on the source's row. following_ keeps these two paths from
 * feeding each other. The search choices come from the table's indexes on the first activation,
 * and a pending edit is posted before a search, a listing print or a close.
 */
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"

#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/PrgColumnLabels.h"
#include "programming/framework/PrgListingRequest.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/tEcrPrgCrs3000Table.h"
#include "programming/framework/forms/TFlowLayout.h"
#include "programming/framework/forms/TPrgBoolDelegate.h"
#include "programming/framework/forms/TPrgNavigator.h"
#include "widgets/WdgPlaceBeside.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>

TFrmEcrPrgMntGrd::TFrmEcrPrgMntGrd(QWidget* owner)
    : TFrmEcrPrgMnt(owner), PnlCtrl(new QWidget(this)), lblCount(new QLabel(PnlCtrl)), DBNavigator(nullptr),
      DBGrid1(new QTableView(Client())), PnlBtm(new QWidget(this)), rgpSearchBy(new QGroupBox(QStringLiteral("Search By"), PnlBtm)),
      edtSearchValue(new QLineEdit(PnlBtm)), btnSearch(new QPushButton(QStringLiteral("Search"), PnlBtm)),
      searchBy_(new QButtonGroup(this)) {
  PnlCtrl->setObjectName(QStringLiteral("PnlCtrl"));
  lblCount->setObjectName(QStringLiteral("lblCount"));
  QFont big = lblCount->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  lblCount->setFont(big);
  // The row wraps rather than cutting off its last buttons in a narrow window.
  auto* top = new TFlowLayout(PnlCtrl);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(lblCount);
  // The buttons follow the count label in the flow layout. Bind later inserts the navigator at
  // position 1, between the label and Copy.
  btnCopy = AddButton("btnCopy", "Cop&y", &TFrmEcrPrgMntGrd::btnCopyClick);
  btnPrint = AddButton("btnPrint", "P&rint", &TFrmEcrPrgMntGrd::btnPrintClick);
  btnDetail = AddButton("btnDetail", "&Detail", &TFrmEcrPrgMntGrd::btnDetailClick);
  btnExport = AddButton("btnExport", "&Export", &TFrmEcrPrgMntGrd::btnExportClick);
  btnImport = AddButton("btnImport", "&Import", &TFrmEcrPrgMntGrd::btnImportClick);
  // Inserting at index 0 puts the button row above whatever the inherited layout holds. The cast
  // assumes a box layout.
  static_cast<QBoxLayout*>(layout())->insertWidget(0, PnlCtrl);

  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  auto* area = new QVBoxLayout(Client());
  area->setContentsMargins(0, 0, 0, 0);
  area->addWidget(DBGrid1);

  PnlBtm->setObjectName(QStringLiteral("PnlBtm"));
  rgpSearchBy->setObjectName(QStringLiteral("rgpSearchBy"));
  edtSearchValue->setObjectName(QStringLiteral("edtSearchValue"));
  btnSearch->setObjectName(QStringLiteral("btnSearch"));
  // This layout belongs to rgpSearchBy, and FillSearchBy adds the radio buttons to it through
  // rgpSearchBy->layout().
  new QVBoxLayout(rgpSearchBy);
  auto* bottom = new QHBoxLayout(PnlBtm);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addWidget(rgpSearchBy);
  bottom->addWidget(new QLabel(QStringLiteral("Value"), PnlBtm));
  bottom->addWidget(edtSearchValue, 1);
  bottom->addWidget(btnSearch);
  layout()->addWidget(PnlBtm);
  connect(btnSearch, &QPushButton::clicked, this, [this] { Guarded([this] { btnSearchClick(); }); });
  // Return in the value field searches just as the button does.
  connect(edtSearchValue, &QLineEdit::returnPressed, this, [this] { Guarded([this] { btnSearchClick(); }); });

  // A shortcut does what its button does; where the window hides the button (a window of a
  // navigator and a grid alone), it does nothing.
  const auto shortcut = [this](const char* name, const char* keys, QPushButton* button, void (TFrmEcrPrgMntGrd::*click)()) {
    AddShortcut(name, keys, [this, button, click] {
      // The test uses isHidden, so it holds whether or not the window is on screen. A button that
      // is only disabled still runs its handler here.
      if (!button->isHidden()) (this->*click)();
    });
  };
  shortcut("Copy1", "Ctrl+Y", btnCopy, &TFrmEcrPrgMntGrd::btnCopyClick);
  shortcut("Detail1", "Ctrl+D", btnDetail, &TFrmEcrPrgMntGrd::btnDetailClick);
  shortcut("Export1", "Ctrl+E", btnExport, &TFrmEcrPrgMntGrd::btnExportClick);
  shortcut("Import1", "Ctrl+I", btnImport, &TFrmEcrPrgMntGrd::btnImportClick);
  shortcut("Print1", "Ctrl+R", btnPrint, &TFrmEcrPrgMntGrd::btnPrintClick);
  resize(720, 480);
}

// detail_ is a QPointer, so it reads null once the detail window has been destroyed elsewhere, and
// deleting null does nothing.
TFrmEcrPrgMntGrd::~TFrmEcrPrgMntGrd() { delete detail_.data(); }

QPushButton* TFrmEcrPrgMntGrd::AddButton(const char* name, const char* text, void (TFrmEcrPrgMntGrd::*click)()) {
  auto* button = new QPushButton(QLatin1String(text), PnlCtrl);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  // PnlCtrl's layout is the TFlowLayout made in the constructor, so that layout must exist before
  // the first AddButton.
  PnlCtrl->layout()->addWidget(button);
  connect(button, &QPushButton::clicked, this, [this, click] { Guarded([&] { (this->*click)(); }); });
  return button;
}

void TFrmEcrPrgMntGrd::Bind() {
  // Bind needs dtsToUse. Without EcrPrg the model keeps its default decimals and limits, and no
  // column gets texts or a reordered place.
  model_ = new TPrgGridModel(*dtsToUse, this);
  if (EcrPrg && EcrPrg->RecordLayout()) model_->ShowDecimalsOf(*EcrPrg->RecordLayout());
  if (EcrPrg) model_->SetLimits(PrgFieldLimits(*EcrPrg, PrgFieldLimits::Scope::Typed));
  // Only a tEcrPrgCrs3000Table supplies per-field display texts. A field whose list is empty keeps
  // its plain values, while a column that gets texts is later edited through TPrgBoolDelegate's
  // list.
  if (const auto* table = dynamic_cast<const tEcrPrgCrs3000Table*>(EcrPrg))
    for (int column = 0; column < dtsToUse->Table().FieldCount(); ++column)
      if (PrgDisplayList texts = table->FieldTexts(dtsToUse->Table().Fields(column).FieldName()); !texts.IsEmpty())
        model_->SetColumnTexts(column, std::move(texts));
  ShowFieldLabels(*model_, dtsToUse->Table(), EcrPrg);
  DBGrid1->setModel(model_);
  // A column is never narrower than its title.
  QHeaderView* titles = DBGrid1->horizontalHeader();
  if (const auto* table = dynamic_cast<const tEcrPrgCrs3000Table*>(EcrPrg)) {
    // Each listed field is moved to the last visual place in turn, so the fields end in their
    // listed order. For example, with A then B, A goes last, then B goes last after it, giving …,
    // A, B.
    for (const QString& field : table->GridLastFields())
      titles->moveSection(titles->visualIndex(dtsToUse->Table().FieldByName(field).Index()),
                          dtsToUse->Table().FieldCount() - 1);
    // Fields the table keeps only for another family's record are not this family's.
    for (const char* field : table->Definition().othersFields)
      DBGrid1->setColumnHidden(dtsToUse->Table().FieldByName(QLatin1String(field)).Index(), true);
    // Nor are the register's bytes a table keeps beside its fields.
    for (const char* field : table->Definition().keptFields)
      DBGrid1->setColumnHidden(dtsToUse->Table().FieldByName(QLatin1String(field)).Index(), true);
  }
  // This runs after setModel so the header knows each title. It widens a column to its title's
  // size hint but never narrows it.
  for (int column = 0; column < model_->columnCount(); ++column)
    DBGrid1->setColumnWidth(column, std::max(DBGrid1->columnWidth(column), titles->sectionSizeHint(column)));
  DBGrid1->setItemDelegate(new TPrgBoolDelegate(*model_, DBGrid1));
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  // With single-cell selection, the current index names one column, which column_ records.
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->horizontalHeader()->setSectionsClickable(true);
  connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { Guarded([this, column] { DBGrid1TitleClick(column); }); });
  // The column of the cell last made current: a move to another row posts the row left,
  // which reads the grid's rows again and forgets the current cell.
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (current.isValid()) column_ = current.column();
  });
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    // following_ is true while FollowCursor moves the grid itself, so a move that came from the
    // data source is not sent back to it.
    if (!following_ && current.isValid()) Guarded([this, current] { model_->GoToRow(current.row()); });
  });
  connect(dtsToUse, &TPrgDataSource::RecordChanged, this, &TFrmEcrPrgMntGrd::FollowCursor);
  // The grid is put back on the source's record both when the source moves and when the model
  // resets, since a reset forgets the current cell.
  connect(model_, &QAbstractItemModel::modelReset, this, &TFrmEcrPrgMntGrd::FollowCursor);
  connect(dtsToUse, &TPrgDataSource::Posted, this, &TFrmEcrPrgMntGrd::tblToUseAfterPost);

  // The navigator is made only here because it needs the data source. DBNavigator stays null until
  // Bind runs.
  DBNavigator = new TPrgNavigator(*dtsToUse, PnlCtrl);
  static_cast<TFlowLayout*>(PnlCtrl->layout())->InsertWidget(1, DBNavigator);
  FollowCursor();
}

void TFrmEcrPrgMntGrd::FollowCursor() {
  const int row = model_->CurrentRow();
  // A negative row means the model has no current record, and the grid is left as it is.
  if (row < 0) return;
  following_ = true;
  // column_ is clamped to the last column. For example, with column_ 7 and 5 columns, the cell
  // goes to column 4.
  DBGrid1->setCurrentIndex(model_->index(row, std::min(column_, model_->columnCount() - 1)));
  following_ = false;
}

// An empty class name, or no EcrPrg, means there is no detail window. FormActivate then hides
// btnDetail, and btnDetailClick returns at once.
QString TFrmEcrPrgMntGrd::DetailClass() const { return EcrPrg ? EcrPrg->GetDetailFormClass() : QString(); }

void TFrmEcrPrgMntGrd::FormActivate() {
  TFrmEcrPrgMnt::FormActivate();
  // The choices are filled only once, so later activations keep the user's choice.
  if (searchBy_->buttons().isEmpty()) FillSearchBy();
  // Refreshes the count on every activation, not only after a post.
  tblToUseAfterPost();
  btnDetail->setVisible(!DetailClass().isEmpty());
}

void TFrmEcrPrgMntGrd::FillSearchBy() {
  const QList<TIndexDef>& indexes = tblToUse->Structure().indexes;
  // Each radio button's id is its index's position in indexes, so checkedId in btnSearchClick
  // picks from the same list. The first index starts out chosen.
  for (int i = 0; i < indexes.size(); ++i) {
    auto* choice = new QRadioButton(indexes[i].FieldList(), rgpSearchBy);
    rgpSearchBy->layout()->addWidget(choice);
    searchBy_->addButton(choice, i);
    if (i == 0) choice->setChecked(true);
  }
}

QStringList TFrmEcrPrgMntGrd::SearchEntries() const {
  QStringList entries;
  for (QAbstractButton* button : searchBy_->buttons()) entries << button->text();
  return entries;
}

void TFrmEcrPrgMntGrd::ChooseSearchEntry(int entry) {
  // An entry number with no button is ignored.
  if (QAbstractButton* button = searchBy_->button(entry)) button->setChecked(true);
}

void TFrmEcrPrgMntGrd::tblToUseAfterPost() {
  // An inactive table shows 0 rather than being asked for a count.
  lblCount->setText(QString::number(tblToUse->Active() ? tblToUse->RecordCount() : 0));
  // repaint draws the new count at once instead of at the next event pass.
  lblCount->repaint();
}

void TFrmEcrPrgMntGrd::DBGrid1TitleClick(int column) {
  if (column >= tblToUse->FieldCount()) return; // a look-up column has no index
  const QString field = tblToUse->Fields(column).FieldName();
  for (const TIndexDef& index : tblToUse->Structure().indexes)
    if (index.FieldList() == field) return dtsToUse->SetIndexName(index.name);
}

void TFrmEcrPrgMntGrd::btnSearchClick() {
  const QString value = edtSearchValue->text();
  const int entry = searchBy_->checkedId();
  // Without a value or a chosen entry, the search does nothing.
  if (value.isEmpty() || entry < 0) return;
  const TIndexDef& index = tblToUse->Structure().indexes.at(entry);
  dtsToUse->Post();
  // The value splits on ";" into one part per field in the index's order. For example, "12;X"
  // gives the parts 12 and X for an index on two fields.
  dtsToUse->LocatePrefix(index.fields, value.split(QLatin1Char(';')));
  // Editing reopens on whatever record the cursor is on after the search.
  dtsToUse->Edit();
}

void TFrmEcrPrgMntGrd::btnCopyClick() {
  // The stored values, not the shown texts: a column may show its own texts ("Yes").
  QVariantList values;
  // Without a current row every copied value is null, so the new row keeps only what Insert gives
  // it.
  const bool row = model_->CurrentRow() >= 0;
  for (int column = 0; column < tblToUse->FieldCount(); ++column)
    values << (row ? tblToUse->Fields(column).Value() : QVariant());
  // The values are read before Insert, because after Insert the fields belong to the new record.
  dtsToUse->Insert();
  for (int column = 0; column < values.size(); ++column)
    if (!values[column].isNull()) tblToUse->Fields(column).SetValue(values[column]);
  dtsToUse->Reloaded();
  DBGrid1->setFocus();
  // The editor opens on column 0 of the new row.
  const QModelIndex first = model_->index(model_->CurrentRow(), 0);
  DBGrid1->setCurrentIndex(first);
  DBGrid1->edit(first);
}

void TFrmEcrPrgMntGrd::btnDetailClick() {
  const QString detailClass = DetailClass();
  if (detailClass.isEmpty()) return;
  if (!detail_) {
    // The detail window is made once and kept in detail_. It is built by class name on dtsToUse,
    // so it shares the grid's record.
    detail_ = CreateMnt(detailClass, this, EcrPrg, *dtsToUse);
    // A class name with no registered form throws here.
    if (!detail_) throw EFormNotRegistered(QStringLiteral("Form not available: ") + detailClass);
    // The detail window is its own non-modal top-level window, so the grid and the detail can be
    // used side by side.
    detail_->setWindowFlag(Qt::Window);
    detail_->setModal(false);
    detail_->adjustSize();
    WdgPlaceBeside(*detail_, *this);
  }
  // Each click shows, raises and focuses the same window again, also after it has been closed.
  detail_->show();
  detail_->raise();
  detail_->activateWindow();
}

void TFrmEcrPrgMntGrd::btnPrintClick() {
  const QString listing = EcrPrg ? EcrPrg->GetPrintFormClass() : QString();
  // Without a listing class, the base form's print runs instead.
  if (listing.isEmpty()) return TFrmEcrPrgMnt::btnPrintClick();
  // Posting first puts a pending edit into the listing.
  dtsToUse->Post();
  PrgListingRequest request{*EcrPrg, *tblToUse};
  FormRegistry::Show(request, listing);
}

void TFrmEcrPrgMntGrd::btnExportClick() { ExportTableText(); }

void TFrmEcrPrgMntGrd::btnImportClick() {
  // Importing runs only after the user confirms.
  if (Prompter::Confirm(windowTitle(), QStringLiteral("Are you sure you want to Import from file?"))) ImportTableText();
}

void TFrmEcrPrgMntGrd::closeEvent(QCloseEvent* event) {
  // The detail window closes together with the grid.
  if (detail_) detail_->close();
  // The grid has no OK: a cell the user changed is kept, as a move to another row would.
  if (tblToUse->Active() && tblToUse->State() == TDataSetState::Edit) Guarded([this] { dtsToUse->Post(); });
  TFrmEcrPrgMnt::closeEvent(event);
}
