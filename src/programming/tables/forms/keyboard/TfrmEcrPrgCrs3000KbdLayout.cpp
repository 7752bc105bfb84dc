#include "programming/tables/forms/keyboard/TfrmEcrPrgCrs3000KbdLayout.h"

#include "model/EcrErrors.h"
#include "platform/sys/ScopeGuard.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/tables/keyboard/KbdLevelCells.h"
#include "programming/tables/keyboard/tEcrPrgCrs3000KbdTable.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
const QString kLevelButton = QStringLiteral("btnLevel");
} // namespace

TfrmEcrPrgCrs3000KbdLayout::TfrmEcrPrgCrs3000KbdLayout(QWidget* owner) : TFrmEcrPrgMntCtrl(owner) {
  auto* row = new QHBoxLayout(Client());
  for (int level = 1; level <= int(btnLevel.size()); ++level) {
    auto* button = new QPushButton(QStringLiteral("Level %1").arg(level), Client());
    button->setObjectName(kLevelButton + QString::number(level));
    button->setAutoDefault(false);
    button->setMinimumHeight(2 * button->sizeHint().height());
    connect(button, &QPushButton::clicked, this, [this, button] { Guarded([&] { btnLevel1Click(*button); }); });
    row->addWidget(button);
    btnLevel[size_t(level - 1)] = button;
  }
}

void TfrmEcrPrgCrs3000KbdLayout::btnLevel1Click(const QPushButton& sender) {
  const QString name = sender.objectName();
  const int level = name.startsWith(kLevelButton) ? name.mid(kLevelButton.size()).toInt() : 0;
  if (level < 1 || level > tEcrPrgCrs3000KbdTable::kLevels) return;
  auto* program = dynamic_cast<tEcrPrgCrs3000KbdTable*>(EcrPrg);
  if (!program) throw EAssertionFailed(QStringLiteral("The keyboard layout window needs a keyboard program"));
  // The window keeps its row in edit mode; the editor's level is written through the same
  // cursor, and the windows are told afterwards.
  if (dtsToUse->Editing()) dtsToUse->Post();
  const auto reload = OnScopeExit([this] { dtsToUse->Reloaded(); });
  KbdLevelCells::Edit(*program, *tblToUse, level);
}

// The levels were stored as the editor closed: there is nothing to post.
void TfrmEcrPrgCrs3000KbdLayout::btnOKClick() {
  Guarded([this] {
    if (dtsToUse->Editing()) dtsToUse->Cancel();
    accept();
  });
}
