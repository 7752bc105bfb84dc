/*
 * Builds the consolidation ranges dialog: two date pickers starting on the Clock's current date,
 * four number edits made through AddNumber, inside framed groups, and two choice boxes. btnOKClick
 * parses the numbers, runs ConsolidationRanges::Faults on the result, and copies it into ranges_
 * only when nothing is wrong. Until then, Ranges() returns ranges_ as it was default-constructed.
 */
#include "reports/forms/TfrmConsolidate.h"

#include "platform/sys/Clock.h"
#include "platform/sys/Prompter.h"
#include "reports/engine/RptDateTimeText.h"
#include "widgets/WdgOkCancelRow.h"
#include "widgets/WdgPickerLayout.h"
#include "widgets/WdgSeparatorStop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QDateEdit* DateEdit(QWidget* parent, const char* name) {
  // Both dates start on the clock's current date and use the layout reports show dates in.
  auto* edit = new QDateEdit(Clock::Current().Now().date(), parent);
  edit->setObjectName(QLatin1String(name));
  edit->setCalendarPopup(true);
  WdgPickerLayout(*edit, RptDateTimeText::ShownDateLayout());
  return edit;
}

QComboBox* Choice(QWidget* parent, const char* name, const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  // The first item, ALL, is the current one after adding, so both choices start on ALL.
  box->addItems(items);
  return box;
}

} // namespace

TfrmConsolidate::TfrmConsolidate(QWidget* parent)
    : QDialog(parent), beginDate_(DateEdit(this, "BeginDate")), stopDate_(DateEdit(this, "StopDate")),
      type_(Choice(this, "cbxType", {QStringLiteral("ALL"), QStringLiteral("X"), QStringLiteral("Z")})),
      area_(Choice(this, "cbxArea",
                   {QStringLiteral("ALL"), QStringLiteral("AREA 1"), QStringLiteral("AREA 2"), QStringLiteral("AREA 3"),
                    QStringLiteral("AREA 4"), QStringLiteral("AREA 5")})),
      export_(new QCheckBox(QStringLiteral("Export To File"), this)) {
  setObjectName(QStringLiteral("frmConsolidate"));
  setWindowTitle(QStringLiteral("Consolidation Ranges"));
  export_->setObjectName(QStringLiteral("cbxExport"));
  auto* layout = new QVBoxLayout(this);
  QFormLayout* dates = AddGroup(*layout, "Date Range");
  dates->addRow(QStringLiteral("Start Date"), beginDate_);
  dates->addRow(QStringLiteral("End Date"), stopDate_);
  QFormLayout* stores = AddGroup(*layout, "Store Range");
  firstStore_ = AddNumber(*stores, "edtFirstStore", "First Store");
  lastStore_ = AddNumber(*stores, "edtLastStore", "Last Store");
  QFormLayout* machines = AddGroup(*layout, "Machine Range");
  firstMachine_ = AddNumber(*machines, "edtFirstMachine", "First Machine");
  lastMachine_ = AddNumber(*machines, "edtLastMachine", "Last Machine");
  QFormLayout* poll = AddGroup(*layout, "Poll Info");
  poll->addRow(QStringLiteral("Poll Type"), type_);
  poll->addRow(QStringLiteral("Poll Area"), area_);
  layout->addWidget(export_);
  layout->addLayout(WdgOkCancelRow(*this, [this] { btnOKClick(); }));
}

QFormLayout* TfrmConsolidate::AddGroup(QVBoxLayout& layout, const char* caption) {
  auto* group = new QGroupBox(QLatin1String(caption), this);
  layout.addWidget(group);
  return new QFormLayout(group);
}

QLineEdit* TfrmConsolidate::AddNumber(QFormLayout& form, const char* name, const char* caption) {
  // The edit is a child of the group box the form lays out.
  auto* edit = new QLineEdit(form.parentWidget());
  edit->setObjectName(QLatin1String(name));
  WdgSeparatorStop::Hold(*edit); // a store's or machine's number is whole
  form.addRow(QLatin1String(caption), edit);
  return edit;
}

bool TfrmConsolidate::ExportToFile() const { return export_->isChecked(); }

// The message names every field that is wrong, and the first of them takes the focus.
void TfrmConsolidate::btnOKClick() {
  ConsolidationRanges entered;
  entered.startDate = beginDate_->date();
  entered.endDate = stopDate_->date();
  entered.pollType = type_->currentText();
  entered.area = area_->currentText();
  // Each entry binds an edit to its field of entered by reference, so the loop below writes the
  // parsed numbers straight into entered.
  const struct {
    QLineEdit* edit;
    const char* caption;
    qint64& value;
  } numbers[] = {{firstStore_, "First Store", entered.firstStore},
                 {lastStore_, "Last Store", entered.lastStore},
                 {firstMachine_, "First Machine", entered.firstMachine},
                 {lastMachine_, "Last Machine", entered.lastMachine}};
  QStringList faults;
  QWidget* wrong = nullptr;
  for (const auto& number : numbers) {
    bool ok = false;
    // Surrounding spaces are trimmed before parsing. " 12 " gives 12, while an empty field, "1.5"
    // or "12a" fails and is reported. Example: "abc" in First Store and an empty Last Machine give
    // two lines, and First Store takes the focus.
    number.value = number.edit->text().trimmed().toLongLong(&ok);
    if (ok) continue;
    faults << QLatin1String(number.caption) + QStringLiteral(" is not a whole number");
    if (!wrong) wrong = number.edit;
  }
  if (faults.isEmpty()) {
    faults = entered.Faults();
    // The range checks run only when all four numbers parse. The focus goes to End Date for a
    // backward date range, else to Last Store for a backward store range, else to Last Machine.
    wrong = entered.endDate < entered.startDate ? static_cast<QWidget*>(stopDate_)
            : entered.lastStore < entered.firstStore ? lastStore_
                                                      : lastMachine_;
  }
  if (!faults.isEmpty()) {
    Prompter::ShowMessage(QStringLiteral("Options Not OK\n") + faults.join(QLatin1Char('\n')));
    if (wrong) wrong->setFocus();
    return;
  }
  // ranges_ changes only on acceptance, so a cancelled dialog leaves the earlier ranges in place.
  ranges_ = entered;
  accept();
}
