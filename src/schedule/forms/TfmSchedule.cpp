#include "schedule/forms/TfmSchedule.h"

#include "platform/sys/Clock.h"
#include "platform/sys/ScopeGuard.h"
#include "platform/sys/TDateTime.h"
#include "reports/engine/RptDateTimeText.h"
#include "schedule/TScheduleRun.h"
#include "schedule/WaitingRuns.h"
#include "schedule/forms/WindowCascade.h"
#include "widgets/ColorValue.h"

#include <QBoxLayout>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
constexpr qint64 kStatusColors[] = {0, 16711680, 32768, 128, 255};
constexpr qint64 kHighlight = 65535;
constexpr int kFirstTickMs = 100;
// A status text may grow by this many letters ("Pending" to "Successfull").
constexpr int kStatusGrowth = 4;

// The printout's letters: those of the list, made smaller where the longest line would not
// fit between the page's margins (2 cm each side, as a text document prints), so that no
// line is cut.
QFont PrintFont(QFont font, const QStringList& lines, const QPaintDevice& device) {
  if (font.pointSizeF() <= 0) font.setPointSizeF(QFontInfo(font).pointSizeF());
  const double available = device.width() - 2 * 2 / 2.54 * device.logicalDpiX();
  double needed = 0;
  for (const QString& line : lines) needed = std::max(needed, QFontMetricsF(font, &device).horizontalAdvance(line));
  if (needed > available && available > 0) font.setPointSizeF(font.pointSizeF() * available / needed * 0.97);
  return font;
}
} // namespace

TfmSchedule::TfmSchedule(std::unique_ptr<TScheduleRun> run, QWidget* parent)
    : QDialog(parent), lbSchedule(new QListWidget(this)), Label2(new QLabel(QStringLiteral("Next Poll in: "), this)),
      lbNextPollTime(new QLabel(this)), btnPrint(new QPushButton(QStringLiteral("Print"), this)),
      btnCancel(new QPushButton(QStringLiteral("Cancel"), this)), StatusBar1(new QStatusBar(this)),
      lbStatusText(new QLabel(StatusBar1)), PollTimer(new QTimer(this)), run_(std::move(run)) {
  setWindowTitle(QStringLiteral("Schedule"));
  setObjectName(QStringLiteral("TfmSchedule"));
  lbSchedule->setObjectName(QStringLiteral("lbSchedule"));
  lbSchedule->setSelectionMode(QAbstractItemView::NoSelection);
  QFont fixed = lbSchedule->font();
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFamily(QStringLiteral("monospace"));
  lbSchedule->setFont(fixed);
  auto* top = new QHBoxLayout;
  top->addWidget(Label2);
  top->addWidget(lbNextPollTime, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(btnPrint);
  bottom->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(lbSchedule, 1);
  layout->addLayout(bottom);
  layout->addWidget(StatusBar1);
  // A status bar's own message is one line, cut at the window's edge: a calendar's line
  // naming a dropped run is longer than that.
  lbStatusText->setObjectName(QStringLiteral("lbStatusText"));
  lbStatusText->setWordWrap(true);
  lbStatusText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->addWidget(lbStatusText, 1);
  // Wide enough for the longest line, whatever its status, as far as the screen allows.
  int letters = 0;
  for (int row = 0; row < run_->RowCount(); ++row) letters = std::max(letters, int(run_->ShownLine(row).size()));
  int width = std::max(560, QFontMetrics(fixed).horizontalAdvance(QString(letters + kStatusGrowth, QLatin1Char('M'))) + 60);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) width = std::min(width, screen->availableGeometry().width());
  resize(width, 320);

  btnPrint->setAutoDefault(false);
  connect(btnPrint, &QPushButton::clicked, this, &TfmSchedule::btnPrintClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::close);
  PollTimer->setSingleShot(true);
  connect(PollTimer, &QTimer::timeout, this, &TfmSchedule::PollTimerTimer);
  run_->changed = [this] { ShowLines(); };
  run_->eventEnded = [this] {
    ShowLines();
    lbSchedule->setFocus();
  };
  run_->report = [this](const QString& text) { lbStatusText->setText(text); };
  ShowLines();
  PollTimer->start(kFirstTickMs);
  waitingKey_ = WaitingRuns::Add({[this] { return run_->HoldsSchedule() ? run_->ScheduleId() : QString(); },
                                  [this] { Stop(); }, [this] { Withdraw(); }});
}

TfmSchedule::~TfmSchedule() {
  WaitingRuns::Remove(waitingKey_);
  // The run may outlive nothing here, but its hooks must not reach a window being freed.
  run_->changed = nullptr;
  run_->eventEnded = nullptr;
  run_->report = nullptr;
}

// Several runs' windows at once are cascaded, so that none hides another.
void TfmSchedule::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  static TWindowCascade cascade;
  if (!std::exchange(placed_, true)) cascade.Place(*this);
}

// Closed by the user (Cancel, the close box or Escape, all ending here) the run has ended;
// freed without closing (the program's Exit stopping it) it has not.
void TfmSchedule::reject() {
  if (busy_ > 0) {
    closeAsked_ = true; // the close event is ignored while the window stays visible
    return;
  }
  run_->EndedByUser();
  QDialog::reject();
}

// Withdrawn inside a tick of its own (the tick let events run), the tick shows it when it
// returns.
void TfmSchedule::Withdraw() {
  run_->Withdraw();
  if (busy_ > 0) return;
  if (run_->NextIndex() >= run_->RowCount()) lbNextPollTime->clear();
  ShowLines();
}

void TfmSchedule::Stop() {
  if (busy_ == 0) {
    delete this;
    return;
  }
  stopAsked_ = true;
  run_->Stop();
  PollTimer->stop();
  hide();
}

bool TfmSchedule::EndIfAsked() {
  if (busy_ > 0) return false;
  if (stopAsked_) {
    deleteLater(); // delivered once the handler that called this has returned
    return true;
  }
  if (!std::exchange(closeAsked_, false)) return false;
  close();
  return true;
}

QColor TfmSchedule::StatusColor(int status) {
  return ColorValue::ToColor(status >= 0 && status < 5 ? kStatusColors[status] : 0);
}

void TfmSchedule::ShowLines() {
  while (lbSchedule->count() < run_->RowCount()) lbSchedule->addItem(QString());
  for (int row = 0; row < run_->RowCount(); ++row) {
    QListWidgetItem* item = lbSchedule->item(row);
    item->setText(run_->ShownLine(row));
    item->setForeground(StatusColor(run_->Status(row)));
    const bool next = row == run_->NextIndex();
    item->setBackground(next ? QBrush(ColorValue::ToColor(kHighlight)) : QBrush());
  }
}

void TfmSchedule::PollTimerTimer() {
  // A tick called while the timer is pending (Run pressed, a wait inside the tick that lets
  // events through) must not be entered again by that timer: two ticks would start one event twice.
  PollTimer->stop();
  TScheduleRun::TStep step;
  {
    ++busy_;
    const auto done = OnScopeExit([this] { --busy_; });
    step = run_->Tick(TDateTime::Now());
  }
  if (EndIfAsked() || stopAsked_) return;
  if (!step.countdown.isEmpty()) lbNextPollTime->setText(step.countdown);
  if (run_->NextIndex() >= run_->RowCount()) lbNextPollTime->clear();
  ShowLines();
  if (step.intervalMs >= 0) PollTimer->start(step.intervalMs);
}

void TfmSchedule::btnPrintClick() {
  {
    ++busy_;
    const auto done = OnScopeExit([this] { --busy_; });
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) PrintTo(printer);
  }
  EndIfAsked();
}

// Under a heading that names the schedule and when it was printed.
void TfmSchedule::PrintTo(QPagedPaintDevice& device) const {
  QStringList lines;
  for (int row = 0; row < run_->RowCount(); ++row) lines << run_->ShownLine(row);
  const QFont font = PrintFont(lbSchedule->font(), lines, device);
  for (QString& line : lines) line = line.toHtmlEscaped();
  QTextDocument document;
  document.setDefaultFont(lbSchedule->font());
  document.setHtml(QStringLiteral("<h3>Schedule %1</h3><p>Printed %2</p><pre style=\"font-family: '%3'; font-size: %4pt\">%5</pre>")
                       .arg(run_->ScheduleId().toHtmlEscaped(), RptDateTimeText::Shown(Clock::Current().Now()),
                            QFontInfo(font).family(), QString::number(font.pointSizeF()), lines.join(QLatin1Char('\n'))));
  document.print(&device);
}
