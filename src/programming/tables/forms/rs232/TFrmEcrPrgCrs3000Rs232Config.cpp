/*
 * Builds the serial-port configuration window in three columns of sections, either as group boxes
 * or, in the debit variant, as bold headings with an extra debit card section. Edit, Combo and
 * Check create each bound control and record it in fields_ (control to field); Edit and Combo also
 * record its caption in labels_. FormActivate then enables each control only when the program
 * carries its field. It shows the credit section, the weight rows, the settlement copies and the
 * batch detail row according to the ROM, with all of them allowed in the debit variant.
 */
#include "programming/tables/forms/rs232/TFrmEcrPrgCrs3000Rs232Config.h"

#include "model/tEcr.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/rs232/Rs232FormVisibility.h"
#include "programming/tables/rs232/Rs232OptionTexts.h"
#include "programming/tables/rs232/tEcrPrgCrs3000RS232Config.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }

// The scale's weight settings, shown from ROM 2.22Z1 on.
const char* const kWeightControls[] = {"cbxWeight", "cbxRounding", "edtDecimalPoint", "edtRptDecPosition"};
} // namespace

// The plain window is the non-debit variant.
TFrmEcrPrgCrs3000Rs232Config::TFrmEcrPrgCrs3000Rs232Config(QWidget* owner)
    : TFrmEcrPrgCrs3000Rs232Config(owner, false) {}

TFrmEcrPrgCrs3000Rs232Config::TFrmEcrPrgCrs3000Rs232Config(QWidget* owner, bool debit)
    : TFrmEcrPrgMntCtrl(owner), debit_(debit) {
  setWindowTitle(S("RS232 Configuration"));
}

// column is 0, 1 or 2, an index into columns_, which Bind fills before opening the first section.
QFormLayout* TFrmEcrPrgCrs3000Rs232Config::OpenSection(const char* boxName, const char* title, int column) {
  QWidget* section = nullptr;
  auto* rows = new QFormLayout;
  if (debit_) {
    section = new QWidget(Client());
    auto* stack = new QVBoxLayout(section);
    auto* heading = new QLabel(S(title), section);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    stack->addWidget(heading);
    stack->addLayout(rows);
  } else {
    auto* box = new QGroupBox(S(title), Client());
    box->setLayout(rows);
    section = box;
  }
  section->setObjectName(S(boxName));
  columns_[column]->addWidget(section);
  return rows;
}

// The caption is the control's buddy and is recorded against the control, so ShowRow can hide both
// together.
void TFrmEcrPrgCrs3000Rs232Config::Place(QFormLayout* rows, QWidget* control, const char* labelName, const char* label) {
  auto* caption = new QLabel(S(label), control->parentWidget());
  caption->setObjectName(S(labelName));
  caption->setBuddy(control);
  rows->addRow(caption, control);
  labels_.insert(control, caption);
}

// The caption's name is "lbl" plus the name after its first three characters: "edtPort" gives
// "lblPort", "DBEdit1" gives "lblEdit1". A length of 0 gets a minimum width of sixteen 'W' glyphs
// instead.
QWidget* TFrmEcrPrgCrs3000Rs232Config::Edit(QFormLayout* rows, const char* name, const char* label, const char* field,
                                            int maxLength) {
  auto* edit = new QLineEdit(rows->parentWidget());
  edit->setObjectName(S(name));
  Place(rows, edit, (S("lbl") + S(name).mid(3)).toLatin1().constData(), label);
  Binder().Bind(edit, S(field), {}, maxLength);
  if (maxLength == 0) edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 16);
  fields_.insert(edit, S(field));
  return edit;
}

// The items come from Rs232OptionTexts for the field; the caption is named the same way as in Edit
// ("cbxType1" gives "lblType1").
QWidget* TFrmEcrPrgCrs3000Rs232Config::Combo(QFormLayout* rows, const char* name, const char* label, const char* field) {
  auto* combo = new QComboBox(rows->parentWidget());
  combo->setObjectName(S(name));
  Place(rows, combo, (S("lbl") + S(name).mid(3)).toLatin1().constData(), label);
  Binder().Bind(combo, S(field), Rs232OptionTexts::ListOf(S(field)));
  fields_.insert(combo, S(field));
  return combo;
}

// A check box carries its own text and has no caption in labels_, so ShowRow hides only the box.
QWidget* TFrmEcrPrgCrs3000Rs232Config::Check(QFormLayout* rows, const char* name, const char* label, const char* field) {
  auto* check = new QCheckBox(S(label), rows->parentWidget());
  check->setObjectName(S(name));
  rows->addRow(check);
  Binder().Bind(check, S(field));
  fields_.insert(check, S(field));
  return check;
}

void TFrmEcrPrgCrs3000Rs232Config::Bind() {
  TFrmEcrPrgMntCtrl::Bind();
  auto* row = new QHBoxLayout(Client());
  // The columns exist before any OpenSection adds to them.
  for (QVBoxLayout*& column : columns_) row->addLayout(column = new QVBoxLayout, 1);
  QFormLayout* rows = OpenSection("GroupBox1", debit_ ? "Printer Type" : "Printer Types", 0);
  Combo(rows, "cbxType1", "One", "Printer Type1");
  Combo(rows, "cbxType2", "Two", "printer Type2");
  Combo(rows, "cbxType3", "Three", "printer Type3");
  rows = OpenSection("GroupBox2", "Retries", 0);
  Edit(rows, "edtFirstRetry", "Primary", "Print First Retry");
  Edit(rows, "edtBackupRetry", "Backup", "Print Back-Up Retry");
  rows = OpenSection("GroupBox3", "Kitchen Video Routing", 0);
  Combo(rows, "cbxKVMehtod", "Method", "KVS Method");
  Edit(rows, "edtPrimaryKVSPort", "Primary Port", "KVS Data Port", 4);
  Edit(rows, "edtBackupKVSPort", "Backup Port", "KVS Back-Up Port", 4);
  rows = OpenSection("GroupBox4", "Pole Display", 1);
  Edit(rows, "edtPort", "Port", "Port", 1);
  Edit(rows, "edtMessageSec1", "Message Second 1", "Message1Secs", 2);
  Edit(rows, "edtMessageSec2", "Message Second 2", "Message2Secs", 2);
  Edit(rows, "edtMessage11", "Message 1-1", "Message1-1");
  Edit(rows, "edtMessage12", "Message 1-2", "Message1-2");
  Edit(rows, "edtMessage21", "Message 2-1", "Message2-1");
  Edit(rows, "edtMessage22", "Message 2-2", "Message2-2");
  rows = OpenSection("GroupBox5", "Scale", 1);
  Edit(rows, "DBEdit1", "Port", "Scale Port", 1);
  Combo(rows, "cbxScaleEnable", debit_ ? "Enable" : "Scale", "ScaleEnable");
  Combo(rows, "cbxScaleAuto", debit_ ? "Auto" : "Scale", "ScaleAuto");
  Combo(rows, "cbxManualEntry", "Manual Entry", "ManualEntry");
  // Each helper returns its control, so labels_ gives back the caption it just placed, which is
  // then renamed.
  labels_.value(Combo(rows, "cbxWeight", "Weight", "BaseWeight"))->setObjectName(S("Label20"));
  labels_.value(Combo(rows, "cbxRounding", "Rounding", "Rounding"))->setObjectName(S("Label21"));
  labels_.value(Edit(rows, "edtDecimalPoint", "Decimal Point", "Decimal Point for Weight", 1))->setObjectName(S("Label22"));
  labels_.value(Edit(rows, "edtRptDecPosition", "Rpt Decimal Pos", "Dec Pos on Reports", 1))->setObjectName(S("Label23"));
  rows = OpenSection("GroupBox6", "Credit Card Control", 2);
  Edit(rows, "edtCrdtCrdPort", "Credit Card Port", "CrdtCrdPort", 3);
  Check(rows, "chkEnableCredit", "Enable Credit", "EnableCredit");
  Edit(rows, "edtLogPort", "Log Port", "LogPort", 1);
  Check(rows, "chkPrntCustCopy", "Print Customer Copy", "PrntCustCpy");
  Edit(rows, "edtRspTimOut", "Response Time Out", "RspTimOut", 2);
  Check(rows, "chkPrntItmsOnRcpt", "Print Items on Receipt", "PrntItmsOnRcpt");
  Check(rows, "chkRestaurant", "Restaurant", "Restaurant");
  labels_.value(Edit(rows, "edtStlmntCps", "Settlement Copies", "StlmntCps", 5))->setObjectName(S("Label27"));
  Check(rows, "chkPrntDtlAtBatch", "Print Detail at Batch", "PrntDtlAtBatch");
  // Only the debit variant has the debit card section, in the third column.
  if (debit_) {
    rows = OpenSection("GroupBox7", "Debit Card Control", 2);
    Edit(rows, "DBEdit2", "Reader Port", "DbtCrdPort");
    Edit(rows, "DBEdit3", "Log Port", "DbtLogPort");
  }
  for (QVBoxLayout* column : columns_) column->addStretch(1);
}

// Empty when there is no program or its owner is not a tEcr.
QString TFrmEcrPrgCrs3000Rs232Config::RomName() const {
  const auto* driver = EcrPrg ? dynamic_cast<const tEcr*>(EcrPrg->Owner()) : nullptr;
  return driver ? driver->RomName() : QString();
}

// A name not found does nothing; otherwise the control and any caption recorded for it are shown
// or hidden together.
void TFrmEcrPrgCrs3000Rs232Config::ShowRow(const char* controlName, bool shown) {
  auto* control = Client()->findChild<QWidget*>(S(controlName));
  if (!control) return;
  control->setVisible(shown);
  if (QWidget* label = labels_.value(control)) label->setVisible(shown);
}

void TFrmEcrPrgCrs3000Rs232Config::FormActivate() {
  TFrmEcrPrgMntCtrl::FormActivate();
  // When the program is not a tEcrPrgCrs3000RS232Config, carried is true for every field and all
  // controls stay enabled.
  const auto* program = dynamic_cast<const tEcrPrgCrs3000RS232Config*>(EcrPrg);
  const auto carried = [&](const QString& field) { return !program || program->Carries(field); };
  for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) it.key()->setEnabled(carried(it.value()));
  Rs232FormVisibility rom;
  // The debit variant shows all four ROM-dependent parts.
  if (debit_) rom = {true, true, true, true};
  else rom = Rs232FormVisibility::ForRom(RomName());
  bool anyCredit = false;
  // The credit section is shown only when at least one of its fields is carried and the ROM allows
  // it.
  for (const QString& field : Rs232FormFields::Credit()) anyCredit = anyCredit || carried(field);
  Client()->findChild<QWidget*>(S("GroupBox6"))->setVisible(rom.creditShown && anyCredit);
  // The four weight rows share one flag; the settlement and detail rows have one flag each.
  for (const char* name : kWeightControls) ShowRow(name, rom.weightShown);
  ShowRow("edtStlmntCps", rom.settlementShown);
  ShowRow("chkPrntDtlAtBatch", rom.detailShown);
}
