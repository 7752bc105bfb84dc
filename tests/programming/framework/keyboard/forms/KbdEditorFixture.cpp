/*
 * Builds a 10 by 12 level of 120 cells, lets a test place keys in it, opens the editor on it and
 * works the editor through real mouse clicks on cells, keys and buttons. Cell (column, row) is
 * entry row * 10 + column, so Put and Entry must agree with the pad's cells. Put is called before
 * Open, and Entry is read after CloseEditor. Messages go to the scripted prompter, which the test
 * can answer ahead and read afterwards.
 */
#include "KbdEditorFixture.h"

#include "programming/framework/keyboard/KbdPad.h"
#include "programming/framework/keyboard/forms/TKbdGrid.h"
#include "programming/framework/keyboard/forms/TKbdPadView.h"
#include "programming/framework/keyboard/forms/TPepBtn.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>

// The header declares prompter before scope_, so prompter is built before scope_ takes it and
// outlives it on destruction.
KbdEditorFixture::KbdEditorFixture() : scope_(std::make_unique<ScopedPrompter>(prompter)) {
  request.keyNames = {QStringLiteral("Undefined"), QStringLiteral("Clear"), QStringLiteral("Cash"), QStringLiteral("Void")};
  // 120 cells is 10 columns by 12 rows; every cell starts as "Undefined" with default props until
  // Put changes it.
  for (int n = 0; n < 120; ++n) request.buttons.append(TKbdCell{QStringLiteral("Undefined"), TButtonProps{}});
}

KbdEditorFixture::~KbdEditorFixture() {
  // A test that stopped before closing would otherwise leave the editor shown; the check on
  // visibility covers tests that never called Open.
  if (editor && editor->isVisible()) editor->reject();
}

void KbdEditorFixture::Put(int column, int row, int type, const QString& title, int keyIndex, qint64 colour) {
  // For example, column 4 and row 1 give entry 14. The font size is set to 10 on every Put,
  // whatever the entry held.
  TButtonProps& props = request.buttons[row * 10 + column].props;
  props.buttonType = type;
  props.title = title;
  props.keyIndex = keyIndex;
  props.colour = colour;
  props.font.size = 10;
}

TKeyboard& KbdEditorFixture::Open() {
  editor = std::make_unique<TKeyboard>(request);
  editor->show();
  // EXPECT rather than ASSERT, so a slow exposure is reported but the test still gets the editor.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
  return *editor;
}

void KbdEditorFixture::CloseEditor() { QTest::mouseClick(editor->btnOK, Qt::LeftButton); }

TPepBtn* KbdEditorFixture::KeyAt(int column, int row) const {
  // Covering answers for every cell a key spans, so each cell of a two-cell key maps to the same
  // widget through its id.
  const KbdButton* button = editor->Pad().Covering(column, row);
  return button ? editor->View()->Button(button->id) : nullptr;
}

QPoint KbdEditorFixture::CellPoint(int column, int row, int inside) const {
  return editor->Pad().CellOrigin(column, row) + QPoint(inside, inside);
}

void KbdEditorFixture::ClickCell(int column, int row, Qt::MouseButton button) {
  // The click goes to the grid behind the keys, so it reaches an empty cell; over a key the key
  // widget would be hit instead.
  QTest::mouseClick(editor->View()->Grid(), button, {}, CellPoint(column, row));
}

void KbdEditorFixture::RightClickKey(int column, int row) {
  TPepBtn* key = KeyAt(column, row);
  // A fatal failure here returns only from this helper; the caller keeps running.
  ASSERT_NE(key, nullptr) << column << "," << row;
  QTest::mouseClick(key, Qt::RightButton, {}, QPoint(5, 5));
}

void KbdEditorFixture::WhenModal(std::function<void(QWidget*)> step) {
  // The timer must be armed before the action that opens the dialog: that action blocks in the
  // dialog's own loop, and the 5 ms timeout fires inside it.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, step] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    // Stopped before the step runs, so a step that spins the event loop or opens another dialog is
    // not handed the same window twice.
    timer->stop();
    timer->deleteLater();
    // QPointer turns null if the step deletes the window, so the check below never touches a freed
    // widget.
    QPointer<QWidget> shown(modal);
    step(modal);
    // A step that failed before its answer would leave the window waiting for ever.
    if (shown && shown == QApplication::activeModalWidget() && shown->isVisible()) {
      ADD_FAILURE() << "the step left its window open";
      if (auto* dialog = qobject_cast<QDialog*>(shown.data())) dialog->reject();
    }
  });
  timer->start(5);
}

QStringList KbdEditorFixture::Titles(const QList<TButtonProps>& list) {
  QStringList titles;
  for (const TButtonProps& p : list) titles << p.title;
  return titles;
}

QStringList KbdEditorFixture::NoRoomMessages() const {
  QStringList texts;
  for (const ScriptedPrompter::Shown& shown : prompter.shown)
    if (shown.caption == QLatin1String("ERROR!")) texts << shown.text;
  return texts;
}
