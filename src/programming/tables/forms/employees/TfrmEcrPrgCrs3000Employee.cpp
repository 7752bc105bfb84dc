/*
 * Builds the employee detail window. Bound edits and two entry drop-downs form the left column,
 * and two group boxes of kJobs rows pair a number box with a text box. The code boxes are not
 * bound through the Binder. FormActivate reads the job-code and pay-rate programs of the same
 * register and fills the boxes, and AcceptRecord writes the chosen codes into the row.
 * rowChanged_, set on RecordChanged and cleared after filling, decides whether Fill shows the
 * stored codes or keeps the user's choices. warned_ limits the read-failure message and is reset
 * when the window hides.
 */
#include "programming/tables/forms/employees/TfrmEcrPrgCrs3000Employee.h"

#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Prompter.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/tables/forms/employees/NamedControl.h"
#include "programming/tables/employees/tEcrPrgCrs3000Employee.h"
#include "programming/tables/forms/employees/EmployeeCodeList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <tuple>

namespace {
using NamedControl::Named;
using NamedControl::S;

// false shows "Optional" and true shows "Compulsory".
PrgDisplayList EntryTexts() { return PrgDisplayList({S("Optional"), S("Compulsory")}, {false, true}); }

// The programs that hold the register's job codes and pay rates.
struct SiblingClasses {
  const char* jobs;
  const char* rates;
};

// Any other ROM name, including the empty one used when no register is found, selects the plain
// class names.
SiblingClasses SiblingsFor(const QString& rom) {
  if (rom == QLatin1String("3.04") || rom == QLatin1String("3.05"))
    return {"tEcrPrgCrs3000JobCodes304", "tEcrPrgCrs3000PayRates304"};
  return {"tEcrPrgCrs3000JobCodes", "tEcrPrgCrs3000PayRates"};
}
} // namespace

TfrmEcrPrgCrs3000Employee::TfrmEcrPrgCrs3000Employee(QWidget* owner) : TFrmEcrPrgMntCtrlDtl(owner) {}

void TfrmEcrPrgCrs3000Employee::Bind() {
  TFrmEcrPrgMntCtrlDtl::Bind();
  setWindowTitle(S("Employee"));
  auto* grid = new QGridLayout(Client());
  BuildFields(*grid);
  BuildCodeGroups(*grid);
  connect(dtsToUse, &TPrgDataSource::RecordChanged, this, [this] { rowChanged_ = true; });
}

void TfrmEcrPrgCrs3000Employee::BuildFields(QGridLayout& grid) {
  const struct {
    const char* label;
    const char* name;
    const char* field;
    int maxLength;
  } edits[] = {{"Descriptor", "DBEdit1", "Name", 12},         {"Code", "DBEdit2", "Number", 11},
               {"Key", "edtKey", "Key", 10},                  {"SSN", "DBEdit11", "SS Num", 10},
               {"Cashier Code", "DBEdit12", "Cashier Code", 3}, {"Authority Level", "DBEdit13", "Authority Level", 2}};
  int row = 0;
  for (const auto& e : edits) {
    auto* edit = Named(new QLineEdit(Client()), S(e.name));
    grid.addWidget(new QLabel(S(e.label), Client()), row, 0);
    grid.addWidget(edit, row++, 1);
    Binder().Bind(edit, S(e.field), {}, e.maxLength);
  }
  // Each tuple gives a label, a box name and a logical field, bound with EntryTexts.
  for (const auto& [label, name, field] : {std::tuple{"Job Code Entry", "cbxEntry", "Job Entry"},
                                           std::tuple{"Tips", "cbxTips", "Tips Entry"}}) {
    auto* box = Named(new QComboBox(Client()), S(name));
    grid.addWidget(new QLabel(S(label), Client()), row, 0);
    grid.addWidget(box, row++, 1);
    Binder().Bind(box, S(field), EntryTexts());
  }
  grid.setRowStretch(row, 1);
}

void TfrmEcrPrgCrs3000Employee::BuildCodeGroups(QGridLayout& grid) {
  const struct {
    const char* title;
    const char* rowLabel;
    const char* numberName;
    const char* textName;
    QList<QComboBox*>* numbers;
    QList<QComboBox*>* texts;
    // Member pointers let one loop wire both groups: a choice in a number box calls JobChange or
    // RCodeChange, and one in a text box calls DescChange or RateChange.
    void (TfrmEcrPrgCrs3000Employee::*numberChange)();
    void (TfrmEcrPrgCrs3000Employee::*textChange)();
  } groups[] = {{"Job Code Numbers", "Job %1", "cbxJob%1", "cbxDesc%1", &cbxJob, &cbxDesc,
                 &TfrmEcrPrgCrs3000Employee::JobChange, &TfrmEcrPrgCrs3000Employee::DescChange},
                {"Pay Rate Numbers", "Rate %1", "cbxRCode%1", "cbxRate%1", &cbxRCode, &cbxRate,
                 &TfrmEcrPrgCrs3000Employee::RCodeChange, &TfrmEcrPrgCrs3000Employee::RateChange}};
  int place = 0;
  for (const auto& g : groups) {
    // Object names come out as "JobCodeNumbers" and "PayRateNumbers".
    auto* box = Named(new QGroupBox(S(g.title), Client()), QString(S(g.title)).remove(u' '));
    auto* lines = new QGridLayout(box);
    // The pay-rate group uses kJobs rows too, so AcceptRecord can index both lists with one loop.
    for (int i = 1; i <= tEcrPrgCrs3000Employee::kJobs; ++i) {
      auto* number = Named(new QComboBox(box), S(g.numberName).arg(i));
      auto* text = Named(new QComboBox(box), S(g.textName).arg(i));
      number->setMinimumContentsLength(3);
      text->setMinimumContentsLength(12);
      lines->addWidget(new QLabel(S(g.rowLabel).arg(i), box), i - 1, 0);
      lines->addWidget(number, i - 1, 1);
      lines->addWidget(text, i - 1, 2);
      *g.numbers << number;
      *g.texts << text;
      // activated fires only on user choices, so filling the boxes does not trigger the aligning.
      connect(number, &QComboBox::activated, this, [this, change = g.numberChange] { (this->*change)(); });
      connect(text, &QComboBox::activated, this, [this, change = g.textChange] { (this->*change)(); });
    }
    // Each group spans four rows of column 2: the job codes start at row 0 and the pay rates at
    // row 4.
    grid.addWidget(box, place, 2, 4, 1);
    place += 4;
  }
}

void TfrmEcrPrgCrs3000Employee::FormActivate() {
  TFrmEcrPrgMntCtrlDtl::FormActivate();
  EmployeeCodeList jobs, rates;
  // Read fresh on every activation. When reading fails, the lists stay empty, so Fill clears every
  // box and leaves none chosen.
  ReadLists(jobs, rates);
  Fill(cbxJob, cbxDesc, jobs, true);
  Fill(cbxRCode, cbxRate, rates, false);
  // Until the next record change, later activations keep what the user chose.
  rowChanged_ = false;
}

void TfrmEcrPrgCrs3000Employee::ReadLists(EmployeeCodeList& jobs, EmployeeCodeList& rates) {
  // Null when there is no EcrPrg or its owner is not a tEcr; every lookup below then yields null.
  const auto* driver = EcrPrg ? dynamic_cast<const tEcr*>(EcrPrg->Owner()) : nullptr;
  const SiblingClasses classes = SiblingsFor(driver ? driver->GetRomName() : QString());
  tEcrPrg* jobCodes = driver ? driver->FindPrgByClass(S(classes.jobs)) : nullptr;
  tEcrPrg* payRates = driver ? driver->FindPrgByClass(S(classes.rates)) : nullptr;
  try {
    // Both programs are needed; with either missing, both lists stay as given and the message
    // follows.
    if (jobCodes && payRates) {
      jobs = EmployeeCodeList::Read(*jobCodes, S("Descriptor"));
      rates = EmployeeCodeList::Read(*payRates, S("Rate"));
      return;
    }
  } catch (const std::exception&) {
    // A failed read drops any partly read list and falls through to the message.
    jobs = rates = EmployeeCodeList();
  }
  // Once while the window shows: the box's closing activates the window again.
  if (warned_) return;
  warned_ = true;
  Prompter::ShowMessage(S("Could not open Job Codes table and/or Pay Rates table"), Prompter::Kind::Error);
}

qint64 TfrmEcrPrgCrs3000Employee::StoredCode(bool job, int i) const {
  const QString field = job ? tEcrPrgCrs3000Employee::JobCodeField(i) : tEcrPrgCrs3000Employee::PayRateField(i);
  // With no current row the code is 0.
  const bool row = tblToUse->Active() && (tblToUse->RecNo() > 0 || tblToUse->State() == TDataSetState::Insert);
  return row ? tblToUse->FieldByName(field).AsInteger() : 0;
}

void TfrmEcrPrgCrs3000Employee::Fill(const QList<QComboBox*>& numbers, const QList<QComboBox*>& texts,
                                     const EmployeeCodeList& list, bool job) {
  for (int k = 0; k < numbers.size(); ++k) {
    QComboBox* number = numbers[k];
    QVariant chosen = number->currentData();
    // The user's choice is kept unless the row changed or the box has none. On the first
    // activation rowChanged_ starts true, so every box takes the stored code.
    if (rowChanged_ || !chosen.isValid()) chosen = StoredCode(job, k + 1);
    number->clear();
    texts[k]->clear();
    for (int e = 0; e < list.codes.size(); ++e) {
      number->addItem(list.numbers[e], list.codes[e]);
      texts[k]->addItem(list.texts[e], list.codes[e]);
    }
    // findData gives -1 for a code not in the list, leaving the box empty. The text box can take
    // the same index because both boxes get the entries in the same order.
    number->setCurrentIndex(number->findData(chosen));
    texts[k]->setCurrentIndex(number->currentIndex());
  }
}

void TfrmEcrPrgCrs3000Employee::Align(const QList<QComboBox*>& from, const QList<QComboBox*>& to) {
  // Works by index because Fill adds the same entries in the same order to each pair.
  for (int k = 0; k < from.size(); ++k) to[k]->setCurrentIndex(from[k]->currentIndex());
}

void TfrmEcrPrgCrs3000Employee::JobChange() { Align(cbxJob, cbxDesc); }
void TfrmEcrPrgCrs3000Employee::DescChange() { Align(cbxDesc, cbxJob); }
void TfrmEcrPrgCrs3000Employee::RCodeChange() { Align(cbxRCode, cbxRate); }
void TfrmEcrPrgCrs3000Employee::RateChange() { Align(cbxRate, cbxRCode); }

bool TfrmEcrPrgCrs3000Employee::AcceptRecord() {
  if (!tblToUse->Active()) return TFrmEcrPrgMntCtrlDtl::AcceptRecord();
  for (int i = 1; i <= tEcrPrgCrs3000Employee::kJobs; ++i) {
    const struct {
      QComboBox* box;
      QString field;
    } pairs[] = {{cbxJob[i - 1], tEcrPrgCrs3000Employee::JobCodeField(i)},
                 {cbxRCode[i - 1], tEcrPrgCrs3000Employee::PayRateField(i)}};
    for (const auto& pair : pairs) {
      if (pair.box->currentIndex() < 0) continue; // no choice: the stored code stays
      // Enters edit mode once, only if some box has a choice.
      if (!dtsToUse->Editing()) dtsToUse->Edit();
      tblToUse->FieldByName(pair.field).SetAsInteger(pair.box->currentData().toLongLong());
    }
  }
  // Called whether or not any code was written.
  dtsToUse->FieldsChanged();
  return TFrmEcrPrgMntCtrlDtl::AcceptRecord();
}

void TfrmEcrPrgCrs3000Employee::hideEvent(QHideEvent* event) {
  TFrmEcrPrgMntCtrlDtl::hideEvent(event);
  // Lets the next showing of the window warn again.
  warned_ = false;
}
