/*
 * The Preferences dialog, with two tabs. The General tab holds the report export type, the retry
 * fields and the calendar switch; the CRS Options tab holds the financial-report switch, the
 * column-headers switch and the listing choice. The constructor loads the stored preferences into
 * shown_ and puts them in the widgets through Show. On OK, Chosen reads the widgets back into a
 * Preferences, and StorePreferences gets both the loaded and the chosen values. The dialog closes
 * only when the retry fields are in range.
 */
#include "app/setup/forms/TfrmFiles.h"

#include "app/setup/forms/RetryFields.h"
#include "app/setup/forms/TRadioGroup.h"
#include "widgets/WdgOkCancelRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Wraps one widget in a captioned group box, reparenting it so that the box owns it.
QGroupBox* Group(const QString& caption, QWidget* content, QWidget* parent) {
  auto* group = new QGroupBox(caption, parent);
  auto* layout = new QVBoxLayout(group);
  content->setParent(group);
  layout->addWidget(content);
  return group;
}

// Created without a parent: it gets one when Group or a layout places it.
QCheckBox* Check(const char* name, const QString& caption) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}
} // namespace

TfrmFiles::TfrmFiles(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFiles"));
  setWindowTitle(QStringLiteral("Preferences"));
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("Notebook"));
  pages_->addTab(GeneralPage(), QStringLiteral("General"));
  pages_->addTab(CrsOptionsPage(), QStringLiteral("CRS Options"));

  QHBoxLayout* buttons = WdgOkCancelRow(*this, [this] { Ok(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(buttons);

  // shown_ keeps the loaded values for the dialog's lifetime. Chosen falls back on it, and
  // StorePreferences receives it next to the new values.
  shown_ = LoadPreferences();
  Show(shown_);
  // The General tab is the one shown at opening.
  pages_->setCurrentIndex(0);
}

QWidget* TfrmFiles::GeneralPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tabGeneral"));
  exportType_ = new TRadioGroup(QStringLiteral("Report File Export Type"),
                                {QStringLiteral("Poll ID"),
                                 QStringLiteral("Location - (Store #, Machine #, Date and Z Counter)"),
                                 QStringLiteral("Report Type - (Report Type, Location)"),
                                 QStringLiteral("Area - (Location, Report Area)"), QStringLiteral("Food-Trak")},
                                page);
  exportType_->setObjectName(QStringLiteral("rgpExportType"));
  retries_ = new RetryFields(page);
  calendar_ = Check("cbxCal", QStringLiteral("Calendar Is Active"));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(exportType_);
  auto* lower = new QHBoxLayout;
  lower->addWidget(retries_);
  // AlignTop stops the calendar box from stretching to the height of the row.
  lower->addWidget(Group(QStringLiteral("Calendar"), calendar_, page), 0, Qt::AlignTop);
  layout->addLayout(lower);
  layout->addStretch();
  return page;
}

QWidget* TfrmFiles::CrsOptionsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tabCrsOptions"));
  crsFinancial_ = Check("cbxCRS", QStringLiteral("Show only 1 record per CRS 3000 Financial report"));
  crsHeaders_ = Check("chkCrsHead", QStringLiteral("File has Column Headers"));
  listing_ = new TRadioGroup(QStringLiteral("Listing Options"),
                             {QStringLiteral("Item Listing 1: AutoNum, PLU Num, PLU Name, Price 1"),
                              QStringLiteral("Item Listing 2: PLU Num, PLU Name, Price 1"),
                              QStringLiteral("Item Listing 3: PLU Num, PLU Name, Price 1, Sub Group Num")},
                             page);
  listing_->setObjectName(QStringLiteral("grpCrsExpOpt"));
  auto* listingFile = new QGroupBox(QStringLiteral("Listing File"), page);
  auto* listingLayout = new QVBoxLayout(listingFile);
  // The header switch and the listing group are reparented into the Listing File box before that
  // box's layout takes them.
  crsHeaders_->setParent(listingFile);
  listingLayout->addWidget(crsHeaders_);
  listing_->setParent(listingFile);
  listingLayout->addWidget(listing_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Group(QStringLiteral("Reporting"), crsFinancial_, page));
  layout->addWidget(listingFile);
  layout->addStretch();
  return page;
}

// The inverse of Chosen: each Preferences field goes to its widget.
void TfrmFiles::Show(const Preferences& values) {
  exportType_->SetItemIndex(values.exportFormat);
  retries_->SetValues(values.initRetry, values.defRetry, values.waitTime);
  calendar_->setChecked(values.calendarActive);
  crsFinancial_->setChecked(values.crs3000Fncl);
  crsHeaders_->setChecked(values.crsHeaders);
  listing_->SetItemIndex(values.listingIndex);
}

Preferences TfrmFiles::Chosen() const {
  // A group whose stored index none of its items has keeps that index.
  const auto index = [](const TRadioGroup* group, qint32 shown) {
    return group->ItemIndex() < 0 ? shown : group->ItemIndex();
  };
  Preferences p;
  p.exportFormat = index(exportType_, shown_.exportFormat);
  p.initRetry = retries_->InitRetry();
  p.defRetry = retries_->DefRetry();
  p.waitTime = retries_->WaitTime();
  p.calendarActive = calendar_->isChecked();
  p.crs3000Fncl = crsFinancial_->isChecked();
  p.crsHeaders = crsHeaders_->isChecked();
  p.listingIndex = index(listing_, shown_.listingIndex);
  return p;
}

void TfrmFiles::Ok() {
  // The retry edits stand on the General page: it shows while one of them refuses its value.
  if (!retries_->InRanges()) pages_->setCurrentIndex(0);
  // Runs after the page switch, so whatever it reports concerns a visible field; nothing is stored
  // while it fails.
  if (!retries_->CheckRanges()) return;
  // Both the loaded and the chosen values are passed, so the store can tell what changed.
  StorePreferences(shown_, Chosen());
  accept();
}
