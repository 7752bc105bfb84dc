#include "programming/tables/forms/pricing/TFrmEcrPrgCrs3000PriceTableFm.h"

#include "platform/engine/TTable.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/forms/pricing/PricingControls.h"
#include "programming/tables/pricing/tEcrPrgCrs3000PriceTable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace PricingControls;

namespace {
constexpr qint64 kMaxPrice = 9999999; // 99,999.99 in hundredths: seven BCD digits
} // namespace

TFrmEcrPrgCrs3000PriceTableFm::TFrmEcrPrgCrs3000PriceTableFm(QWidget* owner) : TFrmEcrPrgMntCtrlDtl(owner) {
  setWindowTitle(S("Price Table"));
}

void TFrmEcrPrgCrs3000PriceTableFm::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  QWidget* client = Client();
  auto* column = new QVBoxLayout(client);
  auto* top = new QGridLayout;
  column->addLayout(top);
  AddRow(*top, "Table Number", edtNumber = Named(new QLineEdit(client), "edtNumber"));
  Binder().Bind(edtNumber, S("Number"), {}, 2);
  auto* group = Named(new QGroupBox(S("Price Level"), client), "grpPriceLevel");
  column->addWidget(group);
  column->addStretch(1);
  auto* grid = new QGridLayout(group);
  for (int level = 1; level <= tEcrPrgCrs3000PriceTable::LevelCount; ++level) {
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QStringLiteral("edtLevel%1").arg(level));
    AddRow(*grid, QStringLiteral("Level %1").arg(level).toLatin1().constData(), edit);
    Binder().Bind(edit, tEcrPrgCrs3000PriceTable::LevelField(level), {}, 12);
    Binder().ChecksOwnRange(tEcrPrgCrs3000PriceTable::LevelField(level));
    // After the binder's own handler, which stores what was typed.
    connect(edit, &QLineEdit::editingFinished, this, [this] { Guarded([this] { CheckLevels(); }); });
    Levels << edit;
  }
}

TFrmEcrPrgCrs3000PriceTableFm::~TFrmEcrPrgCrs3000PriceTableFm() {
  // The levels lose the cursor while the window's parts go: that is no leaving to check.
  for (QLineEdit* edit : std::as_const(Levels)) edit->disconnect(this);
}

bool TFrmEcrPrgCrs3000PriceTableFm::CheckLevel(int level) {
  const QString name = tEcrPrgCrs3000PriceTable::LevelField(level);
  TField& field = tblToUse->FieldByName(name);
  const qint64 price = field.AsMoney();
  // A level left as the row held it is kept: what the register sent beyond the limit (bytes
  // with a digit nibble above 9) goes back as it came.
  if ((price >= -kMaxPrice && price <= kMaxPrice) || Binder().Untouched(name)) return true;
  // Below, the field's own limit: the sign takes the eighth place.
  Prompter::ShowMessage(price > kMaxPrice ? S("Max value is 99,999.99") : S("Min Value is -99999.99"),
                        Prompter::Kind::Warning);
  if (!dtsToUse->Editing()) dtsToUse->Edit();
  field.SetAsMoney(price > kMaxPrice ? kMaxPrice : -kMaxPrice);
  return false;
}

bool TFrmEcrPrgCrs3000PriceTableFm::CheckLevels() {
  if (!tblToUse->Active() || tblToUse->IsEmpty()) return true;
  bool held = CheckLevel(1) && CheckLevel(2);
  // A correction of level 1 or 2 ends the check; levels 3 to 8 are each checked.
  if (held)
    for (int level = 3; level <= tEcrPrgCrs3000PriceTable::LevelCount; ++level) held = CheckLevel(level) && held;
  if (!held) {
    dtsToUse->FieldsChanged();
    Binder().Load();
  }
  return held;
}

bool TFrmEcrPrgCrs3000PriceTableFm::CheckAllLevels() {
  bool held = true;
  for (int level = 1; level <= tEcrPrgCrs3000PriceTable::LevelCount; ++level) held = CheckLevel(level) && held;
  if (!held) {
    dtsToUse->FieldsChanged();
    Binder().Load();
  }
  return held;
}

bool TFrmEcrPrgCrs3000PriceTableFm::AcceptRecord() {
  const bool stored = TFrmEcrPrgMntCtrlDtl::AcceptRecord();
  return CheckAllLevels() && stored;
}
