/*
 * Builds the condiment table's detail window. Four head controls are bound to Table, Count, Done
 * and Mult, followed by kChoices PLU edits, each bound to its PluField with a description label
 * beside it. FormActivate obtains the register's PLU table through PluLookup. NameAll refreshes
 * every description on activation and whenever the data source's record changes. edtPluNumKeyUp
 * refreshes a single one as the user types. edtPluNum and lblDesc are filled in step, so choice k
 * is at index k - 1 in both.
 */
#include "programming/tables/forms/employees/TFrmEcrPrgCrs3000CondTablesFm.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/forms/employees/NamedControl.h"
#include "programming/tables/employees/tEcrPrgCrs3000CondTables.h"
#include "programming/tables/plu/PluLookup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
using NamedControl::Named;
using NamedControl::S;

constexpr int kLeftColumnRows = 7;
} // namespace

TFrmEcrPrgCrs3000CondTablesFm::TFrmEcrPrgCrs3000CondTablesFm(QWidget* owner) : TFrmEcrPrgMntCtrlDtl(owner) {}
TFrmEcrPrgCrs3000CondTablesFm::~TFrmEcrPrgCrs3000CondTablesFm() = default;

void TFrmEcrPrgCrs3000CondTablesFm::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  setWindowTitle(S("Condiment Table"));
  auto* grid = new QGridLayout(Client());
  auto* number = Named(new QLabel(Client()), S("dbtTableNum"));
  auto* count = Named(new QLineEdit(Client()), S("edtNumOfChoices"));
  auto* zero = Named(new QComboBox(Client()), S("cbxZeroEntry"));
  auto* mult = Named(new QComboBox(Client()), S("cbxMultiplication"));
  const struct {
    const char* label;
    QWidget* control;
  } head[] = {{"Condiment Table Number", number}, {"Number of Choices", count}, {"Zero Entry =", zero},
              {"Mulitiplication", mult}};
  int row = 0;
  for (const auto& h : head) {
    grid->addWidget(new QLabel(S(h.label), Client()), row, 0);
    grid->addWidget(h.control, row++, 1, 1, 2);
  }
  Binder().Bind(number, S("Table"));
  Binder().Bind(count, S("Count"), {}, 2);
  // "Done " stores true and "Not Done" stores false.
  Binder().Bind(zero, S("Done"), PrgDisplayList({S("Done "), S("Not Done")}, {true, false}));
  Binder().Bind(mult, S("Mult"), PrgDisplayList({S("No"), S("Yes")}, {false, true}));
  QFont bold = font();
  bold.setBold(true);
  for (int k = 1; k <= tEcrPrgCrs3000CondTables::kChoices; ++k) {
    const int line = row + (k - 1) % kLeftColumnRows;
    const int column = k <= kLeftColumnRows ? 0 : 3;
    auto* edit = Named(new QLineEdit(Client()), S("edtPluNum%1").arg(k));
    auto* desc = Named(new QLabel(Client()), S("lblDesc%1").arg(k));
    // Wide enough for six digits, matching the six-character limit bound below.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('9')) * 6 + 16);
    desc->setFont(bold);
    desc->setMinimumWidth(110);
    grid->addWidget(Named(new QLabel(S("PLU"), Client()), S("lblPluNum%1").arg(k)), line, column);
    grid->addWidget(edit, line, column + 1);
    grid->addWidget(desc, line, column + 2);
    Binder().Bind(edit, tEcrPrgCrs3000CondTables::PluField(k), {}, 6);
    edtPluNum << edit;
    lblDesc << desc;
    // textEdited fires only on user edits, not on text set by loading a row; the RecordChanged
    // connection below covers loaded rows.
    connect(edit, &QLineEdit::textEdited, this, [this, k] { Guarded([this, k] { edtPluNumKeyUp(k); }); });
  }
  // The row under the last left-column line takes the spare height.
  grid->setRowStretch(row + kLeftColumnRows, 1);
  connect(dtsToUse, &TPrgDataSource::RecordChanged, this, [this] { Guarded([this] { NameAll(); }); });
}

void TFrmEcrPrgCrs3000CondTablesFm::FormActivate() {
  TFrmEcrPrgMntCtrlDtl::FormActivate();
  // Replaced on every activation. The unique_ptr frees the previous table, and plu_ stays null
  // without EcrPrg.
  plu_ = EcrPrg ? PluLookup::MachinePlus(*EcrPrg) : nullptr;
  NameAll();
}

void TFrmEcrPrgCrs3000CondTablesFm::edtPluNumKeyUp(int k) {
  if (k < 1 || k > edtPluNum.size() || edtPluNum[k - 1]->text().isEmpty()) return;
  // Retries the lookup when activation found no PLU table.
  if (!plu_ && EcrPrg) plu_ = PluLookup::MachinePlus(*EcrPrg);
  Name(k);
}

void TFrmEcrPrgCrs3000CondTablesFm::NameAll() {
  for (int k = 1; k <= edtPluNum.size(); ++k) Name(k);
}

// The edits hold the row's numbers once loaded, and what the user typed since.
void TFrmEcrPrgCrs3000CondTablesFm::Name(int k) {
  bool whole = false;
  // trimmed() lets surrounding spaces pass, while text such as "12a" leaves whole false and the
  // label empty.
  const qint64 code = edtPluNum[k - 1]->text().trimmed().toLongLong(&whole);
  // Looks for the typed number in the PluCode field; without a table nothing is found.
  const bool found = whole && plu_ && plu_->Locate({S("PluCode")}, {code});
  lblDesc[k - 1]->setText(found ? plu_->FieldByName(S("Descriptor")).AsString() : QString());
}
