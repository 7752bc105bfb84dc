/*
 * Builds a grid over the driver's programs, rows numbered from 1 below a heading row, with ids_
 * holding each row's Program ID text. CellData gives the grid a pointer into ids_ for the Program
 * ID column and a shared scratch string for the others. So edits land in ids_, and StoreRow copies
 * a row's text into its program. That happens when a cell is left (RowEdited, which also moves the
 * row's group), for every row in SetAllToDefault, and for every row again in done.
 */
#include "model/forms/TfmEcrPrgOpts.h"

#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "platform/sys/TDateTime.h"
#include "reports/engine/RptDateTimeText.h"
#include "widgets/table/TWdgTCColHead.h"
#include "widgets/table/TWdgTCString.h"
#include "widgets/table/TWdgTable.h"

#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The Program ID column, the only one edited.
constexpr int kIdColumn = 1;
constexpr int kMaxIdLength = 255;
constexpr int kStampWidth = 220; // the stamps' columns at the least
constexpr int kNameWidth = 144;  // the names' column at the least

// A stamp column as wide as the widest stamp of a year's days, in the grid's font with the
// cell's margin, so that no day's stamp is cut.
int StampColumnWidth(const QFont& font, int margin) {
  const QFontMetrics metrics(font);
  int widest = 0;
  // Measures the stamp of every day of one year at noon, since the day and month names differ in
  // width.
  for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1))
    widest = std::max(widest, metrics.horizontalAdvance(
                                  TfmEcrPrgOpts::StampText(TDateTime::FromQDateTime(QDateTime(day, QTime(12, 0))))));
  // Never below kStampWidth; 4 pixels are added beyond the margin.
  return std::max(kStampWidth, widest + margin + 4);
}

// The names' column as wide as the longest program name, so that none is cut.
int NameColumnWidth(const QFont& font, int margin, const tEcr& ecr) {
  const QFontMetrics metrics(font);
  int widest = 0;
  // Programs are numbered from 1 to PrgCount.
  for (int i = 1; i <= ecr.PrgCount(); ++i) widest = std::max(widest, metrics.horizontalAdvance(ecr.Prg(i)->GetPrgName()));
  return std::max(kNameWidth, widest + margin + 4);
}

// Every row in view where the screen has room for it, else as many as nine tenths of the
// screen's height hold.
int WindowHeight(const QWidget& window, int rows, int rowHeight, int besides) {
  // For 10 rows 20 pixels high with 50 pixels besides, this is 220 + 50 = 270.
  const int wanted = (rows + 1) * rowHeight + besides; // the heading row too
  const QScreen* screen = window.screen();
  // Without a screen the full height is used, unclipped.
  if (!screen) return wanted;
  return std::min(wanted, screen->availableGeometry().height() * 9 / 10);
}
} // namespace

TfmEcrPrgOpts::TfmEcrPrgOpts(tEcr& ecr, QString defaultId, QWidget* parent)
    : QDialog(parent),
      ecr_(ecr),
      defaultId_(std::move(defaultId)),
      table_(new TWdgTable(this)),
      head_(new TWdgTCColHead(this)),
      cell_(new TWdgTCString(this)),
      note_(new QLabel(this)) {
  setObjectName(QStringLiteral("fmEcrPrgOpts"));
  setWindowTitle(QStringLiteral("Edit Ecr - Program ID's"));
  for (int i = 1; i <= ecr_.PrgCount(); ++i) {
    const QString id = ecr_.Prg(i)->GetProgramID();
    // A program with no Program ID shows the default, and since done stores every row, it keeps
    // the default once the window closes.
    ids_.push_back(id.isEmpty() ? defaultId_ : id);
  }

  table_->setObjectName(QStringLiteral("WdgTable1"));
  head_->setObjectName(QStringLiteral("WdgTCColHead1"));
  cell_->setObjectName(QStringLiteral("WdgTCString1"));
  head_->SetHeadings({QStringLiteral("Program Name"), QStringLiteral("Program ID"), QStringLiteral("Last Sent"),
                      QStringLiteral("Last Saved")});
  head_->SetShowLetters(false);
  cell_->SetMaxLength(kMaxIdLength);
  cell_->SetAutoAdvanceLeftRight(true);
  table_->SetColCount(4);
  table_->SetLockedRowsCell(head_);
  const int stamps = StampColumnWidth(table_->font(), cell_->Margin());
  const int names = NameColumnWidth(table_->font(), cell_->Margin(), ecr_);
  const int widths[] = {names, 150, stamps, stamps};
  for (int c = 0; c < 4; ++c) {
    table_->Columns().Column(c)->SetWidth(widths[c]);
    table_->SetColumnCell(c, cell_);
  }
  table_->OnGetCellData = [this](TWdgTable*, int row, int col, QString*& data, TWdgCellDataPurpose purpose) {
    // When the grid saves, the read-only columns give it no target; only the Program ID column is
    // written back.
    if (purpose == cdpSave && col != kIdColumn) return; // only the Program ID is edited
    CellData(row, col, data);
  };
  table_->OnDoneEdit = [this](TWdgTable*, int row, int col) {
    if (col == kIdColumn) RowEdited(row);
  };
  // One more than the programs, for the locked heading row 0.
  table_->SetRowLimit(int(ids_.size()) + 1);

  auto* setDefault = new QPushButton(QStringLiteral("Set All Program ID's to Default"), this);
  setDefault->setObjectName(QStringLiteral("btnSetPrgId"));
  // These buttons do not become the dialog's default, so Enter while editing the grid does not
  // press them.
  setDefault->setAutoDefault(false);
  auto* exit = new QPushButton(QStringLiteral("Exit"), this);
  exit->setObjectName(QStringLiteral("btnExit"));
  exit->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_, 1);
  note_->setObjectName(QStringLiteral("lblProgramIdNote"));
  note_->setWordWrap(true);
  note_->hide();
  layout->addWidget(note_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(setDefault);
  buttons->addStretch();
  buttons->addWidget(exit);
  layout->addLayout(buttons);
  connect(setDefault, &QPushButton::clicked, this, &TfmEcrPrgOpts::SetAllToDefault);
  // Exit accepts the dialog, which passes through done and stores every row.
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);
  // Every column in view, with room for the grid's frame and scroll bar, and the rows as
  // far as the screen lets them.
  const int besides = layout->contentsMargins().top() + layout->contentsMargins().bottom() + layout->spacing() +
                      setDefault->sizeHint().height() + 8;
  // At least 780 by 360; the 60 pixels allow for the grid's frame and scroll bar.
  resize(std::max(780, names + 150 + 2 * stamps + 60),
         std::max(360, WindowHeight(*this, int(ids_.size()), table_->Rows().DefaultHeight(), besides)));
  table_->setFocus();
}

QString TfmEcrPrgOpts::StampText(TDateTime stamp) {
  if (stamp.IsZero()) return QStringLiteral("Never");
  return RptDateTimeText::ShownStamp(stamp.ToQDateTime());
}

void TfmEcrPrgOpts::CellData(int row, int col, QString*& data) {
  // The heading row 0 and rows past the programs leave data as it was given.
  if (row < 1 || row > int(ids_.size())) return;
  const tEcrPrg* prg = ecr_.Prg(row);
  switch (col) {
  case 0: scratch_ = prg->GetPrgName(); break;
  // A pointer into ids_, so the grid's edit writes straight into it; the other columns share
  // scratch_, so their pointer holds only until the next call.
  case kIdColumn: data = &ids_[size_t(row - 1)]; return;
  case 2: scratch_ = StampText(prg->LastSnt()); break;
  case 3: scratch_ = StampText(prg->LastSvd()); break;
  default: return;
  }
  data = &scratch_;
}

void TfmEcrPrgOpts::StoreRow(int row) {
  if (row >= 1 && row <= int(ids_.size())) ecr_.Prg(row)->SetProgramID(ids_[size_t(row - 1)]);
}

void TfmEcrPrgOpts::RowEdited(int row) {
  if (row < 1 || row > int(ids_.size())) return;
  const tEcrPrg* prg = ecr_.Prg(row);
  const QString id = ids_[size_t(row - 1)];
  const QString group = prg->ProgramIdGroup();
  // Compared before StoreRow makes the two equal, so leaving a cell unchanged moves no group.
  if (!group.isEmpty() && id != prg->GetProgramID()) MoveGroup(group, id);
  StoreRow(row);
}

void TfmEcrPrgOpts::MoveGroup(const QString& group, const QString& id) {
  QStringList names;
  for (size_t i = 0; i < ids_.size(); ++i) {
    const tEcrPrg* prg = ecr_.Prg(int(i) + 1);
    // The edited row belongs to the group too, so names always holds at least one name when
    // takeLast runs.
    if (prg->ProgramIdGroup() != group) continue;
    names << prg->GetPrgName();
    ids_[i] = id;
    StoreRow(int(i) + 1);
  }
  const QString last = names.takeLast();
  // Names A, B and C read "A, B and C"; a single name stands alone.
  const QString joined = names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
  note_->setText(QStringLiteral("%1 are one transfer of the same tables and keep one Program ID: "
                                "all of them now use \"%2\".")
                     .arg(joined, id));
  note_->show();
  // Rows other than the edited one changed outside the grid, so the whole column is redrawn.
  table_->RepaintColumn(kIdColumn);
}

void TfmEcrPrgOpts::SetAllToDefault() {
  // Any open edit is ended before the rows change, and drawing is held off until every row has its
  // default.
  table_->StopCellEdit(false);
  table_->EnableRedraw(false);
  for (size_t i = 0; i < ids_.size(); ++i) {
    // Every row takes the default, so grouped rows still share one Program ID.
    ids_[i] = defaultId_;
    StoreRow(int(i) + 1);
  }
  table_->RepaintColumn(kIdColumn);
  table_->EnableRedraw(true);
}

void TfmEcrPrgOpts::done(int result) {
  // Any open edit is ended before the rows are stored, whichever way the dialog closes: Exit,
  // Escape or the window's close.
  table_->StopCellEdit(true);
  for (size_t i = 0; i < ids_.size(); ++i) StoreRow(int(i) + 1);
  QDialog::done(result);
}
