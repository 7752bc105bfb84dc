/*
 * Builds the 62-byte coupon window in three columns: the main fields with the two date pickers,
 * the flag boxes, and the five link rows. The binder carries most controls to the row. The dates
 * take their own path: LoadDates reads them when the window shows and on RecordChanged, and
 * AcceptRecord writes them before the base accepts. plus_, a PLU cursor taken from the machine
 * program in Bind and again on each activation, feeds the descriptor label that RefreshLinkLabel
 * sets from each link's type and number.
 */
#include "programming/tables/forms/coupons/TFrmEcrPrgCrs3000Coupon.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/forms/coupons/CouponNullDefaults.h"
#include "programming/tables/plu/PluLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }
QString Numbered(const char* field, int link) { return S(field) + QString::number(link + 1); }

template <class Control>
Control* Named(Control* control, const QString& name) {
  control->setObjectName(name);
  return control;
}

// Any stored value but 1 shows "Any"; any but 2 shows "PLU".
PrgDisplayList AllAnyTexts() {
  return {{S("All"), S("Any")}, {tEcrPrgCrs3000Coupon::kAll, tEcrPrgCrs3000Coupon::kAny}, 1};
}
PrgDisplayList LinkTypeTexts() {
  return {{S("PLU"), S("DC")}, {tEcrPrgCrs3000Coupon::kPluLink, tEcrPrgCrs3000Coupon::kDcLink}, 0};
}

struct Check {
  const char* name;
  const char* caption;
  const char* field;
};
// Flags adds one box per entry, in this order, bound to the entry's field; "Display Qty" has its
// box in the CLU group instead.
constexpr Check kChecks[] = {{"chkTax1", "Tax 1", "Tax1"},          {"chkTax2", "Tax 2", "Tax2"},
                             {"chkTax3", "Tax 3", "Tax3"},          {"chkTax4", "Tax 4", "Tax4"},
                             {"chkPreset", "Preset", "Preset"},     {"chkManager", "Manager", "Manager"},
                             {"chkNet", "Net", "Net"},              {"chkInactive", "Inactive", "Inactive"},
                             {"chkExclusive", "Exclusive", "Exclusive"}, {"chkReplacePrice", "Repl. $", "Replace Price"}};
} // namespace

TFrmEcrPrgCrs3000Coupon::TFrmEcrPrgCrs3000Coupon(QWidget* owner)
    : TFrmEcrPrgMntCtrlDtl(owner), StartDate(std::make_unique<CouponDatePicker>(Client(), S("Start"))),
      EndDate(std::make_unique<CouponDatePicker>(Client(), S("End"))) {
  setWindowTitle(S("Coupon"));
}

// The window hides as it goes, and a link edit it leaves then must not look for its PLU in
// a cursor that is gone.
TFrmEcrPrgCrs3000Coupon::~TFrmEcrPrgCrs3000Coupon() {
  for (int link = 0; link < kLinks; ++link) {
    // A null entry means Links never ran; otherwise dropping these controls' connections to this
    // window stops the Links lambdas from calling RefreshLinkLabel.
    if (edtLinkNumber[link]) edtLinkNumber[link]->disconnect(this);
    if (cmbLinkType[link]) cmbLinkType[link]->disconnect(this);
  }
}

void TFrmEcrPrgCrs3000Coupon::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  auto* columns = new QHBoxLayout(Client());
  columns->addWidget(MainFields());
  columns->addWidget(Flags());
  // Stretch 1 gives any extra width to the link column, where the descriptor labels sit.
  columns->addWidget(Links(), 1);
  for (CouponDatePicker* date : {StartDate.get(), EndDate.get()})
    connect(date->disable, &QCheckBox::clicked, this, [date] { date->DisableClick(); });
  connect(dtsToUse, &TPrgDataSource::RecordChanged, this, [this] { Guarded([this] { LoadDates(); }); });
  // Without EcrPrg, plus_ stays null and every link label stays empty.
  if (EcrPrg) plus_ = PluLookup::MachinePlus(*EcrPrg);
  RefreshLinkLabels();
}

QWidget* TFrmEcrPrgCrs3000Coupon::MainFields() {
  auto* panel = new QWidget(Client());
  auto* grid = new QGridLayout(panel);
  const auto edit = [&](int row, const char* caption, const char* name, const char* field, int length) {
    auto* control = Named(new QLineEdit(panel), S(name));
    grid->addWidget(new QLabel(S(caption), panel), row, 0);
    grid->addWidget(control, row, 1);
    Binder().Bind(control, S(field), {}, length);
  };
  // The field holds 12 characters: a thirteenth would be lost when the row is stored.
  edit(0, "Descriptor", "edtDescriptor", "Descriptor", 12);
  edit(1, "Price/Halo", "edtPrice", "Price/Halo", 7);
  // Each date row puts its "Disable" box in column 2, which is why the CLU group below spans three
  // columns.
  AddDateRow(*grid, 2, "Start Date", *StartDate);
  AddDateRow(*grid, 3, "End Date", *EndDate);
  cmbAllAny = Named(new QComboBox(panel), S("cmbAllAny"));
  grid->addWidget(new QLabel(S("All/Any"), panel), 4, 0);
  grid->addWidget(cmbAllAny, 4, 1);
  Binder().Bind(cmbAllAny, S("AllAny"), AllAnyTexts());
  edit(5, "Repeat", "edtRepeat", "Repeat", 3);
  edit(6, "Discount %", "edtDiscount", "Discount", 0);
  auto* clu = new QGroupBox(S("CLU Number"), panel);
  auto* cluRow = new QHBoxLayout(clu);
  auto* cluEdit = Named(new QLineEdit(clu), S("edtCLU"));
  auto* displayQty = Named(new QCheckBox(S("Display Qty Error"), clu), S("chkDisplayQty"));
  cluRow->addWidget(cluEdit);
  cluRow->addWidget(displayQty);
  grid->addWidget(clu, 7, 0, 1, 3);
  Binder().Bind(cluEdit, S("CLU"), {}, 7);
  Binder().Bind(displayQty, S("Display Qty"));
  // The stretch on row 8, past the last control, keeps the rows packed at the top.
  grid->setRowStretch(8, 1);
  return panel;
}

void TFrmEcrPrgCrs3000Coupon::AddDateRow(QGridLayout& grid, int row, const char* caption, CouponDatePicker& date) {
  grid.addWidget(new QLabel(S(caption), date.picker->parentWidget()), row, 0);
  grid.addWidget(date.picker, row, 1);
  grid.addWidget(date.disable, row, 2);
  Binder().Bind(date.disable, date.DisableField());
}

QWidget* TFrmEcrPrgCrs3000Coupon::Flags() {
  auto* panel = new QWidget(Client());
  auto* column = new QVBoxLayout(panel);
  for (const Check& check : kChecks) {
    auto* box = Named(new QCheckBox(S(check.caption), panel), S(check.name));
    column->addWidget(box);
    Binder().Bind(box, S(check.field));
  }
  column->addStretch(1);
  return panel;
}

QWidget* TFrmEcrPrgCrs3000Coupon::Links() {
  auto* box = new QGroupBox(S("Link Type"), Client());
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel(S("PLU/DC #"), box), 0, 2);
  grid->addWidget(new QLabel(S("Req Qty"), box), 0, 3);
  for (int link = 0; link < kLinks; ++link) {
    const int row = link + 1;
    const QString number = QString::number(row);
    cmbLinkType[link] = Named(new QComboBox(box), S("cmbLinkType") + number);
    edtLinkNumber[link] = Named(new QLineEdit(box), S("edtLinkNumber") + number);
    edtReqQty[link] = Named(new QLineEdit(box), S("edtReqQty") + number);
    lblLinkPlu[link] = Named(new QLabel(box), S("lblLinkPlu") + number);
    // Twelve wide letters match the 12-character descriptor, so the label keeps its width as
    // descriptors come and go.
    lblLinkPlu[link]->setMinimumWidth(lblLinkPlu[link]->fontMetrics().horizontalAdvance(S("WWWWWWWWWWWW")));
    grid->addWidget(new QLabel(number, box), row, 0);
    grid->addWidget(cmbLinkType[link], row, 1);
    grid->addWidget(edtLinkNumber[link], row, 2);
    grid->addWidget(edtReqQty[link], row, 3);
    grid->addWidget(lblLinkPlu[link], row, 4);
    // Numbered adds 1, so link 0 binds "PluDc1", "DC1" and "ReqQty1".
    Binder().Bind(cmbLinkType[link], Numbered("PluDc", link), LinkTypeTexts());
    Binder().Bind(edtLinkNumber[link], Numbered("DC", link), {}, 6);
    Binder().Bind(edtReqQty[link], Numbered("ReqQty", link));
    // A change of either type or number refreshes the label: switching to DC clears it, and
    // switching back looks the number up again.
    connect(cmbLinkType[link], &QComboBox::currentIndexChanged, this, [this, link] { RefreshLinkLabel(link); });
    connect(edtLinkNumber[link], &QLineEdit::textChanged, this, [this, link] { RefreshLinkLabel(link); });
  }
  grid->setRowStretch(kLinks + 1, 1);
  return box;
}

void TFrmEcrPrgCrs3000Coupon::showEvent(QShowEvent* event) {
  TFrmEcrPrgMntCtrlDtl::showEvent(event);
  // After the base's own show handling, the pickers take the current row's dates.
  Guarded([this] { LoadDates(); });
}

void TFrmEcrPrgCrs3000Coupon::LoadDates() {
  if (!tblToUse->Active()) return; // a row without fields shows no dates
  StartDate->Load(*tblToUse);
  EndDate->Load(*tblToUse);
}

void TFrmEcrPrgCrs3000Coupon::FormActivate() {
  TFrmEcrPrgMntCtrlDtl::FormActivate();
  if (EcrPrg) plus_ = PluLookup::MachinePlus(*EcrPrg);
  // Only an open table in edit mode with at least one empty field is touched; FieldsChanged
  // announces the new values and Binder().Load shows them in the controls.
  if (tblToUse->Active() && dtsToUse->Editing() && FillCouponNulls(*tblToUse)) {
    dtsToUse->FieldsChanged();
    Binder().Load();
    LoadDates(); // the "Disable" boxes of a row without dates, which the load cleared
  }
  RefreshLinkLabels();
}

bool TFrmEcrPrgCrs3000Coupon::AcceptRecord() {
  // Store writes fields, so the row is put into edit mode first, even when it was only being
  // browsed.
  if (!dtsToUse->Editing()) dtsToUse->Edit();
  StartDate->Store(*tblToUse);
  EndDate->Store(*tblToUse);
  // The dates are written and announced before the base accepts, so they are stored with the rest
  // of the row.
  dtsToUse->FieldsChanged();
  return TFrmEcrPrgMntCtrlDtl::AcceptRecord();
}

void TFrmEcrPrgCrs3000Coupon::RefreshLinkLabels() {
  for (int link = 0; link < kLinks; ++link) RefreshLinkLabel(link);
}

// A PLU link names the PLU of the code typed; a DC link, a number that is not a whole
// number, and a code no PLU has show nothing.
void TFrmEcrPrgCrs3000Coupon::RefreshLinkLabel(int link) {
  QString text;
  bool whole = false;
  // Empty text or text such as "12a" gives whole false, and the label then stays empty.
  const qint64 code = edtLinkNumber[link]->text().trimmed().toLongLong(&whole);
  // Index 1 is "DC" in LinkTypeTexts; any other index, including -1 with nothing selected, counts
  // as a PLU link.
  const bool plu = cmbLinkType[link]->currentIndex() != 1;
  // For example, a PLU link holding "42" moves plus_ to a row with PluCode 42 and shows that row's
  // descriptor.
  if (plu && whole && plus_ && plus_->Locate({S("PluCode")}, {code}))
    text = plus_->FieldByName(S("Descriptor")).AsString();
  lblLinkPlu[link]->setText(text);
}
