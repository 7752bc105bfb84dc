// The form's controller: two numeric fields with their caption labels attached above them, and
// a button that reports an entry error through the controller, one box at a time.
#include "DemoPages.h"
#include "widgets/TWdgAttachedLabel.h"
#include "widgets/TWdgController.h"
#include "widgets/entry/TWdgNumericField.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
// The field keeps its own height and takes only position and width from bounds; its attached
// caption label is made visible and lifted 2 pixels.
TWdgNumericField* Entry(QWidget* page, const QString& name, const QString& caption, const QRect& bounds) {
  auto* field = new TWdgNumericField(page);
  field->setObjectName(name);
  field->SetDataType(nftByte);
  field->SetPictureMask(QStringLiteral("999"));
  field->setGeometry(bounds.x(), bounds.y(), bounds.width(), field->height());
  field->LabelInfo().SetVisible(true);
  field->AttachedLabel()->SetCaption(caption);
  field->LabelInfo().SetOffsets(0, -2);
  return field;
}
} // namespace

QWidget* ControllerPage() {
  auto* page = new QWidget;
  page->setMinimumSize(320, 210);
  auto* controller = new TWdgController(page);
  controller->setObjectName(QStringLiteral("WdgController1"));
  auto* from = Entry(page, QStringLiteral("WdgNFromReg"), QStringLiteral("From Register"), {20, 40, 120, 26});
  auto* to = Entry(page, QStringLiteral("WdgNToReg"), QStringLiteral("To Register"), {170, 40, 120, 26});

  auto* codeCaption = new QLabel(QStringLiteral("Error code"), page);
  codeCaption->setGeometry(20, 100, 70, 26);
  auto* code = new QSpinBox(page);
  // Any code from -1 to 999 can be posted; the box starts at 256.
  code->setRange(-1, 999);
  code->setValue(256);
  code->setGeometry(90, 100, 70, 26);
  auto* post = new QPushButton(QStringLiteral("Post entry error"), page);
  post->setGeometry(170, 100, 130, 26);
  auto* status = new QLabel(page);
  status->setGeometry(20, 140, 280, 60);
  status->setWordWrap(true);

  // Rebuilds the status from the controller's pending flag, error text and epoch; the two-argument
  // arg fills %1 and %2, the next arg fills %3.
  const auto showState = [=] {
    status->setText(QStringLiteral("Error pending: %1\nError text: %2\nEpoch: %3")
                        .arg(controller->ErrorPending() ? QStringLiteral("yes") : QStringLiteral("no"),
                             controller->ErrorText().isEmpty() ? QStringLiteral("(none)") : controller->ErrorText())
                        .arg(controller->Epoch()));
  };
  // Both fields refresh the status through their AfterEnter hook.
  for (TWdgNumericField* field : {from, to}) field->AfterEnter = [=](QObject*) { showState(); };
  QObject::connect(post, &QPushButton::clicked, page, [=] {
    // The control to show is posted before the error, both on the From field, and the state is
    // read straight after, so the label shows what the controller holds once both calls return.
    controller->PostShowControl(from);
    controller->PostEntryError(from, code->value());
    showState();
  });
  // Fills the status before any event, so the page opens with the controller's starting state.
  showState();
  return page;
}
