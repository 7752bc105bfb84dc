/*
 * A preview dialog that holds one page model and shows one page at a time in a scrollable
 * RptPageView. It pages with toolbar buttons and keys, zooms among fixed steps, saves the model as
 * PDF, and prints. Every page change goes through GoTo, which clamps the index and lets ShowPage
 * refresh the view, the label and which buttons are enabled. Every zoom change goes through
 * SetZoom, which clamps the value and keeps the combo box in step. Printing asks report_ to
 * Generate a fresh model rather than reusing model_, while saving writes model_ as previewed.
 * Output errors are caught and shown as error messages; they are never passed on.
 */
#include "reports/engine/forms/TRptPreviewForm.h"

#include "platform/sys/Prompter.h"
#include "reports/engine/RptOutputErrors.h"
#include "reports/engine/RptPdfWriter.h"
#include "reports/engine/RptPrinter.h"
#include "reports/engine/RptReport.h"
#include "reports/engine/forms/RptPageView.h"
#include "widgets/WdgFileDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

const QList<double>& TRptPreviewForm::ZoomSteps() {
  static const QList<double> steps{0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
  return steps;
}

TRptPreviewForm::TRptPreviewForm(RptReport& report, RptPageModel model, QWidget* parent)
    : QDialog(parent), report_(report), model_(std::move(model)) {
  setObjectName(QStringLiteral("RptPreviewForm"));
  setWindowTitle(model_.title.isEmpty() ? tr("Print Preview") : tr("Print Preview - %1").arg(model_.title));
  // Build must come first, because SetZoom and GoTo use the view, combo box, label and buttons it
  // creates.
  Build();
  SetZoom(1.0);
  GoTo(0);
  resize(900, 700);
  scroll_->setFocus();  // the arrow keys scroll the page
}

// Each button is auto-raised. When it has a key, its tooltip shows the caption and the key in
// native text, for example "Next > (PgDown)".
QToolButton* TRptPreviewForm::AddButton(const QString& name, const QString& text, const QKeySequence& key) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setText(text);
  button->setAutoRaise(true);
  if (!key.isEmpty()) {
    // A shortcut of its own, not the button's: that one clicks only after an animation.
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
    button->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
  }
  return button;
}

void TRptPreviewForm::Build() {
  auto* bar = new QHBoxLayout;
  first_ = AddButton(QStringLiteral("FirstButton"), tr("|< First"), QKeySequence(Qt::Key_Home));
  prior_ = AddButton(QStringLiteral("PriorButton"), tr("< Previous"), QKeySequence(Qt::Key_PageUp));
  next_ = AddButton(QStringLiteral("NextButton"), tr("Next >"), QKeySequence(Qt::Key_PageDown));
  last_ = AddButton(QStringLiteral("LastButton"), tr("Last >|"), QKeySequence(Qt::Key_End));
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName(QStringLiteral("PageLabel"));
  pageLabel_->setMinimumWidth(110);
  pageLabel_->setAlignment(Qt::AlignCenter);
  auto* zoomOut = AddButton(QStringLiteral("ZoomOutButton"), tr("-"), QKeySequence(QKeySequence::ZoomOut));
  zoomBox_ = new QComboBox(this);
  zoomBox_->setObjectName(QStringLiteral("ZoomBox"));
  // Each item is labelled with the step as a percentage (0.75 shows "75%") and carries the step
  // itself as its data, which SetZoom looks up with findData.
  for (double step : ZoomSteps()) zoomBox_->addItem(QStringLiteral("%1%").arg(std::lround(step * 100)), step);
  auto* zoomIn = AddButton(QStringLiteral("ZoomInButton"), tr("+"), QKeySequence(QKeySequence::ZoomIn));
  auto* print = AddButton(QStringLiteral("PrintButton"), tr("Print"), QKeySequence(QKeySequence::Print));
  auto* printDialog = AddButton(QStringLiteral("PrintDialogButton"), tr("Print..."), QKeySequence());
  auto* save = AddButton(QStringLiteral("SavePdfButton"), tr("Save as PDF..."), QKeySequence(QKeySequence::Save));
  auto* close = AddButton(QStringLiteral("CloseButton"), tr("Close"), QKeySequence());
  for (QWidget* widget : std::initializer_list<QWidget*>{first_, prior_, pageLabel_, next_, last_})
    bar->addWidget(widget);
  bar->addSpacing(16);
  for (QWidget* widget : std::initializer_list<QWidget*>{zoomOut, zoomBox_, zoomIn}) bar->addWidget(widget);
  bar->addSpacing(16);
  for (QWidget* widget : std::initializer_list<QWidget*>{print, printDialog, save}) bar->addWidget(widget);
  bar->addStretch();
  bar->addWidget(close);

  view_ = new RptPageView;
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("PageScroll"));
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setWidget(view_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(scroll_, 1);

  connect(first_, &QToolButton::clicked, this, [this] { GoTo(0); });
  // On the first page this asks for page -1, which GoTo clamps back to 0.
  connect(prior_, &QToolButton::clicked, this, [this] { GoTo(page_ - 1); });
  connect(next_, &QToolButton::clicked, this, [this] { GoTo(page_ + 1); });
  // With no pages this asks for page -1, which GoTo clamps to 0.
  connect(last_, &QToolButton::clicked, this, [this] { GoTo(PageCount() - 1); });
  connect(zoomOut, &QToolButton::clicked, this, &TRptPreviewForm::ZoomOut);
  connect(zoomIn, &QToolButton::clicked, this, &TRptPreviewForm::ZoomIn);
  connect(zoomBox_, &QComboBox::activated, this,
          [this](int index) { SetZoom(zoomBox_->itemData(index).toDouble()); });
  connect(print, &QToolButton::clicked, this, [this] { PrintDirect(); });
  connect(printDialog, &QToolButton::clicked, this, &TRptPreviewForm::AskAndPrint);
  connect(save, &QToolButton::clicked, this, &TRptPreviewForm::AskAndSave);
  connect(close, &QToolButton::clicked, this, &QDialog::accept);
}

double TRptPreviewForm::Zoom() const { return view_->Zoom(); }

void TRptPreviewForm::GoTo(int pageIndex) {
  // With 5 pages, GoTo(7) lands on 4 and GoTo(-1) on 0; with no pages the upper bound is max(-1,
  // 0) = 0, so page_ is 0.
  page_ = std::clamp(pageIndex, 0, std::max(PageCount() - 1, 0));
  ShowPage();
}

void TRptPreviewForm::ShowPage() {
  const bool any = PageCount() > 0;
  // With no pages the view is given nullptr, so it has no page to show.
  view_->SetPage(any ? &model_.pages.at(page_) : nullptr, model_.setup);
  // Every page change starts at the top of the new page.
  scroll_->verticalScrollBar()->setValue(0);
  pageLabel_->setText(any ? tr("Page %1 of %2").arg(page_ + 1).arg(PageCount()) : tr("No pages"));
  first_->setEnabled(page_ > 0);
  prior_->setEnabled(page_ > 0);
  next_->setEnabled(page_ + 1 < PageCount());
  last_->setEnabled(page_ + 1 < PageCount());
}

void TRptPreviewForm::SetZoom(double zoom) {
  const QList<double>& steps = ZoomSteps();
  // The zoom is held to 0.5 to 2.0. A value between two steps, such as 1.1, still reaches the
  // view, but findData matches no item, so the combo box keeps its previous selection.
  zoom = std::clamp(zoom, steps.first(), steps.last());
  view_->SetZoom(zoom);
  const int index = zoomBox_->findData(zoom);
  if (index >= 0) zoomBox_->setCurrentIndex(index);
}

void TRptPreviewForm::ZoomIn() {
  // This takes the first step above the current zoom; the 1e-9 margin keeps a step equal to the
  // zoom from counting as above it. From 1.0 it goes to 1.25; at 2.0 no step qualifies and nothing
  // changes.
  for (double step : ZoomSteps())
    if (step > Zoom() + 1e-9) return SetZoom(step);
}

void TRptPreviewForm::ZoomOut() {
  const QList<double>& steps = ZoomSteps();
  // This walks the steps from the top and takes the first one below the current zoom. From 1.1 it
  // goes to 1.0; at 0.5 nothing changes.
  for (auto it = steps.rbegin(); it != steps.rend(); ++it)
    if (*it < Zoom() - 1e-9) return SetZoom(*it);
}

bool TRptPreviewForm::SaveAsPdf(const QString& fileName) {
  try {
    RptPdfWriter::Write(model_, fileName);
    return true;
  } catch (const Exception& e) {
    Prompter::ShowMessage(e.Message(), Prompter::Kind::Error);
    return false;
  }
}

bool TRptPreviewForm::PrintDirect() {
  try {
    // An empty result from Generate returns false without any message.
    const std::optional<RptPageModel> fresh = report_.Generate();
    if (!fresh) return false;
    RptPrinter::Print(*fresh);
    return true;
  } catch (const Exception& e) {
    Prompter::ShowMessage(e.Message(), Prompter::Kind::Error);
    return false;
  }
}

bool TRptPreviewForm::PrintOn(QPrinter& printer) {
  try {
    const std::optional<RptPageModel> fresh = report_.Generate();
    if (!fresh) return false;
    RptPrinter::Print(*fresh, printer);
    return true;
  } catch (const Exception& e) {
    Prompter::ShowMessage(e.Message(), Prompter::Kind::Error);
    return false;
  }
}

void TRptPreviewForm::AskAndPrint() {
  // A HighResolution printer, so the print dialog and the print run use the printer's own
  // resolution.
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(tr("Print %1").arg(model_.title));
  if (dialog.exec() == QDialog::Accepted) PrintOn(printer);
}

void TRptPreviewForm::AskAndSave() {
  // A title of "Sales" suggests "Sales.pdf"; an empty title suggests "report.pdf".
  const QString suggested = (model_.title.isEmpty() ? QStringLiteral("report") : model_.title) + QStringLiteral(".pdf");
  QFileDialog dialog(this, tr("Save as PDF"), QString(), tr("PDF files (*.pdf)"));
  dialog.setObjectName(QStringLiteral("dlgSavePdf"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  QString file = WdgFileDialog::Ask(dialog, suggested);
  if (file.isEmpty()) return;
  // The suffix test ignores case: "Q1.PDF" is kept as it is, while "Q1" becomes "Q1.pdf".
  if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
  // The result is not needed here, because SaveAsPdf has already shown any failure.
  SaveAsPdf(file);
}
