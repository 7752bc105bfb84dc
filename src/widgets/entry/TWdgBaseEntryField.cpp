/*
 * Turns key presses, mouse input and text set from outside into numbered commands that pass
 * through DoCommand to the descendant's EditCommand, and keeps the field's options, modified marks
 * and display properties. The controller's command tables map keys to codes. Return, Enter and
 * Escape without Ctrl or Alt are left to the window, and a ShortcutOverride claims the field's own
 * keys before the window's shortcuts. DoCommand makes the field ready first, then refuses
 * text-changing commands on a read-only field with a beep. Each property setter stores its value
 * and refreshes the shown text only when the value actually changed.
 */
#include "widgets/entry/TWdgBaseEntryField.h"

#include "widgets/TWdgCaretPair.h"
#include "widgets/TWdgController.h"
#include "widgets/core/WdgCommandCodes.h"
#include "widgets/core/WdgExceptions.h"
#include "widgets/entry/TWdgEfColors.h"
#include "widgets/entry/WdgEntryFieldMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace {
// Commands that change the text: a read-only field refuses them.
bool EntryCommandChangesText(quint16 code) {
  // Any code not listed, including kSelectAll, copy and the mouse codes, returns false and so
  // still runs on a read-only field.
  switch (code) {
  case ccBack: case ccCtrlChar: case ccCut: case ccDec: case ccDel: case ccDelBol: case ccDelEol:
  case ccDelLine: case ccDelWord: case ccInc: case ccPaste: case ccRestore:
  case TWdgBaseEntryField::kTypedChar:
    return true;
  default:
    return false;
  }
}

// Keys the window handles: the default and cancel buttons.
bool IsEntryDialogKey(const QKeyEvent* event) {
  const int key = event->key();
  // Shift does not count, so Shift+Return is still a dialog key, while Ctrl+Return or Alt+Escape
  // go through the field's tables.
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  return plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape);
}

// Keys the field claims before the window's shortcuts: its command keys and typed characters.
// Tab, the dialog keys and Alt with a letter (a label's or button's mnemonic) stay the window's.
bool IsEntryFieldKey(const QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  // Tab, Backtab and the dialog keys are refused before the modifiers are looked at, so Ctrl+Tab
  // stays the window's as well.
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab || IsEntryDialogKey(event)) return false;
  // With Alt held, only Alt+Backspace without Ctrl is claimed; Alt with a letter falls through to
  // the window.
  if (mods & Qt::AltModifier) return key == Qt::Key_Backspace && !(mods & Qt::ControlModifier);
  // Every key without Ctrl or Alt is claimed, so a plain letter is typed rather than firing a
  // single-key shortcut.
  if (!(mods & Qt::ControlModifier)) return true;
  // With Ctrl, only the listed editing and moving keys are claimed; Ctrl+S, for example, stays the
  // window's.
  switch (key) {
  case Qt::Key_A: case Qt::Key_Z: case Qt::Key_X: case Qt::Key_C: case Qt::Key_V: case Qt::Key_Insert:
  case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
    return true;
  default:
    return false;
  }
}
} // namespace

TWdgBaseEntryField::TWdgBaseEntryField(QWidget* parent)
    : TWdgCustomControlEx(parent), colors_(new TWdgEfColors(QApplication::palette(this), this)),
      carets_(new TWdgCaretPair(this)), blink_(new QTimer(this)) {
  options_ = TWdgEntryFieldOptions(efoCaretToEnd) | efoTrimBlanks;
  connect(carets_, &TWdgSingleCaret::Changed, this, [this] { update(); });
  connect(colors_, &TWdgEfColors::Changed, this, &TWdgBaseEntryField::ShowColors);
  // paintEvent draws the caret only while caretOn_ is true, so each timeout toggles it and
  // repaints.
  connect(blink_, &QTimer::timeout, this, [this] {
    caretOn_ = !caretOn_;
    update();
  });
  // With input methods off, characters reach the field only as key events' text.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::IBeamCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  ShowColors();
  // The height of 25 is replaced at once by the font's height; adjustingHeight_, set inside
  // AdjustHeight, keeps that resize from ending AutoSize.
  resize(130, 25);
  AdjustHeight();
}

// The carets are no child of the field (a caret pair also stands alone), so the field frees
// them, without the repaint their hiding would ask of it.
TWdgBaseEntryField::~TWdgBaseEntryField() {
  disconnect(carets_, nullptr, this, nullptr);
  delete carets_;
}

// The base allows every option; descendants narrow the set.
TWdgEntryFieldOptions TWdgBaseEntryField::AdjustOptions(TWdgEntryFieldOptions options) const {
  return options;
}

void TWdgBaseEntryField::SetOptions(TWdgEntryFieldOptions options) {
  // When both are asked for, forced insert wins and forced overtype is dropped.
  if (options.testFlag(efoForceInsert)) options &= ~TWdgEntryFieldOptions(efoForceOvertype);
  if (Subtype() == TWdgDataSubtype::String) {
    // A right-justified text is trimmed; a picture text that is not trimmed is not justified.
    if (options.testFlag(efoRightJustify)) options |= efoTrimBlanks;
    if (FieldClassOfCode(dataTypeCode_) == TWdgFieldClass::Picture && !options.testFlag(efoTrimBlanks))
      options &= ~TWdgEntryFieldOptions(efoRightJustify);
  }
  // The descendant sees the set after the rules above, and may still change it.
  options = AdjustOptions(options);
  // An unchanged set causes no OptionsChanged and no repaint.
  if (options == options_) return;
  options_ = options;
  OptionsChanged();
  Refresh();
  // ScrollToCaret does nothing without the focus, so this only matters for a focused field.
  if (options_.testFlag(efoRightAlign)) ScrollToCaret(true);
}

void TWdgBaseEntryField::SetModified(bool modified) {
  if (modified) {
    modified_ = true;
    everModified_ = true;
  } else {
    modified_ = false;
  }
  // The shown text can change here, because zdHideUntilModified blanks a zero value only while
  // both marks are clear.
  Refresh();
}

void TWdgBaseEntryField::Beep() const { UsedController()->Beep(); }

// ---- the text from outside

void TWdgBaseEntryField::setText(const QString& text) {
  selectAll();
  DoCommand(ccPaste, QChar(), text);
}

// ---- commands

void TWdgBaseEntryField::DoCommand(quint16 code, QChar typed, const QString& pasted) {
  // A typed command without a character returns before MakeReady and changes nothing.
  if (code == kTypedChar && typed.isNull()) return;
  // Making the field ready before the read-only test means the first command runs WindowCreated
  // even when it is refused.
  MakeReady();
  if (IsReadOnly() && EntryCommandChangesText(code)) {
    Beep();
    return;
  }
  // Codes of 256 or more belong to the program: OnUserCommand receives the code, and the
  // descendant then gets CmdBadSequence in its place.
  if (code >= 256) {
    if (OnUserCommand) OnUserCommand(this, code);
    code = CmdBadSequence;
  }
  EditCommand(code, typed, pasted);
}

void TWdgBaseEntryField::keyPressEvent(QKeyEvent* event) {
  // Ignoring the event passes these keys on to the parent, where the window's buttons handle them.
  if (IsEntryDialogKey(event) || event->key() == Qt::Key_Shift) {
    event->ignore();
    return;
  }
  // Select All is the platform's key, as in every other box, whatever the tables say.
  if (event->matches(QKeySequence::SelectAll)) {
    DoCommand(kSelectAll);
    return event->accept();
  }
  quint16 code = UsedController()->EntryCommands().KeyToCommand(event->key(), event->modifiers());
  // A key bound to undo runs Restore instead.
  if (code == ccUndo) code = ccRestore;
  if (code == ccNone) return;
  // While insert or overtype is forced, the Ins key changes nothing.
  if (code == ccIns && (options_ & (efoForceInsert | efoForceOvertype))) return;
  switch (code) {
  case ccCopy: CopyToClipboard(); break;
  case ccCut:
    // The text is copied before the cut runs, so on a read-only field the copy succeeds and only
    // the removal beeps.
    CopyToClipboard();
    DoCommand(ccCut);
    break;
  case ccPaste: PasteFromClipboard(); break;
  case CmdPlainKey: {
    // An ordinary key: its character, if it has one, is typed.
    const QString chars = event->text();
    // A key whose text is empty, such as a bare modifier or function key, types nothing.
    if (!chars.isEmpty()) DoCommand(kTypedChar, chars.front());
    break;
  }
  default: DoCommand(code); break;
  }
  event->accept();
}

void TWdgBaseEntryField::CopyToClipboard() {
  if (!hasSelectedText()) return;
  // The selected part as shown, each control character put back as itself.
  QString copied = selectedText();
  const QString& edit = editString_;
  // Positions in shown_ match editString_ only when the two have the same length; otherwise the
  // shown text is copied as it is. For example, edit code 1 (shown as "A") is copied as code 1.
  if (shown_.size() == edit.size())
    for (int i = 0; i < copied.size(); ++i)
      if (edit.at(selStart_ + i).unicode() < 32) copied[i] = edit.at(selStart_ + i);
  QGuiApplication::clipboard()->setText(copied);
}

void TWdgBaseEntryField::PasteFromClipboard() {
  const QString pasted = QGuiApplication::clipboard()->text();
  // An empty clipboard leaves the selection untouched.
  if (!pasted.isEmpty()) DoCommand(ccPaste, QChar(), pasted);
}

// ---- mouse: a click deselects, a drag does nothing, a double click selects everything

void TWdgBaseEntryField::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  if (!hasFocus()) {
    mouseFocus_ = true;
    // The selection is cleared before the focus arrives, so a click that focuses the field starts
    // from a plain caret.
    deselect();
    setFocus(Qt::MouseFocusReason);
  }
  // The focus is tested again because setFocus does not always succeed.
  if (hasFocus()) DoCommand(kMousePress);
  event->accept();
}

void TWdgBaseEntryField::mouseMoveEvent(QMouseEvent* event) {
  if (hasFocus() && (event->buttons() & Qt::LeftButton)) DoCommand(kMouseDrag);
  event->accept();
}

void TWdgBaseEntryField::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void TWdgBaseEntryField::mouseDoubleClickEvent(QMouseEvent* event) {
  if (hasFocus() && event->button() == Qt::LeftButton) DoCommand(kDoubleClick);
  event->accept();
}

void TWdgBaseEntryField::contextMenuEvent(QContextMenuEvent* event) {
  if (!hasFocus() && isEnabled()) setFocus(Qt::MouseFocusReason);
  // The menu is freed when this call returns, after its one showing.
  std::unique_ptr<QMenu> menu(CreateDefaultMenu());
  menu->exec(event->globalPos());
  // Events posted while the menu ran are delivered before the menu is freed.
  QCoreApplication::sendPostedEvents();
}

QMenu* TWdgBaseEntryField::CreateDefaultMenu() { return CreateEntryFieldMenu(*this); }

bool TWdgBaseEntryField::event(QEvent* event) {
  // Alt+Backspace is the field's Restore, not a shortcut of the window.
  if (event->type() == QEvent::ShortcutOverride && IsEntryFieldKey(static_cast<QKeyEvent*>(event))) {
    // Accepting ShortcutOverride makes Qt deliver the key to keyPressEvent rather than fire a
    // window shortcut.
    event->accept();
    return true;
  }
  // Polish comes before the first showing, which makes the field ready at the latest there.
  if (event->type() == QEvent::Polish) MakeReady();
  return TWdgCustomControlEx::event(event);
}

void TWdgBaseEntryField::MakeReady() {
  if (madeReady_) return;
  // The flag is set before WindowCreated runs, so a command issued from inside it does not run
  // WindowCreated a second time.
  madeReady_ = true;
  WindowCreated();
}

void TWdgBaseEntryField::WindowCreated() {
  const TWdgDataSubtype subtype = Subtype();
  // The range test relies on the subtypes' declared order from Char to Comp.
  if (options_.testFlag(efoInputRequired) && subtype >= TWdgDataSubtype::Char && subtype <= TWdgDataSubtype::Comp)
    SetUninitialized(true);
}

// ---- moving on

bool TWdgBaseEntryField::MoveToNext() { return focusNextChild(); }
bool TWdgBaseEntryField::MoveToPrevious() { return focusPreviousChild(); }

bool TWdgBaseEntryField::AutoAdvance(bool forward, bool typedChar) {
  const TWdgBaseEFOptions entry = UsedController()->EntryOptions();
  // Moving backward needs the left/right option; moving forward needs the character option after
  // typing, or the left/right one after an arrow key. The result is false when the move is not
  // allowed or no control took the focus.
  if (!forward) return entry.testFlag(efoAutoAdvanceLeftRight) && MoveToPrevious();
  const bool allowed = typedChar ? entry.testFlag(efoAutoAdvanceChar)
                                 : entry.testFlag(efoAutoAdvanceLeftRight);
  return allowed && MoveToNext();
}

// ---- properties

void TWdgBaseEntryField::SetZeroDisplay(TZeroDisplay display) {
  if (display == zeroDisplay_) return;
  zeroDisplay_ = display;
  Refresh();
}

void TWdgBaseEntryField::SetZeroDisplayValue(double value) {
  if (value == zeroDisplayValue_) return;
  zeroDisplayValue_ = value;
  Refresh();
}

void TWdgBaseEntryField::SetTextMargin(int margin) {
  // A margin of 0 or 1 keeps the old margin.
  if (margin <= 1 || margin == textMargin_) return;
  textMargin_ = margin;
  // sizeHint uses the margin, so layouts must ask for it again.
  updateGeometry();
  Refresh();
}

void TWdgBaseEntryField::SetUninitialized(bool uninitialized) {
  if (uninitialized == uninitialized_) return;
  uninitialized_ = uninitialized;
  Refresh();
}

void TWdgBaseEntryField::SetDecimalPlaces(int places) {
  // Values are clamped: 300 becomes 255 and -1 becomes 0.
  places = qBound(0, places, 255);
  if (places == decimalPlaces_) return;
  decimalPlaces_ = places;
  Refresh();
}

void TWdgBaseEntryField::MarkModified() {
  modified_ = true;
  everModified_ = true;
  // OnChange stays silent while a value setter writes the text.
  DoOnChange();
}

void TWdgBaseEntryField::ClearModified() {
  modified_ = false;
  // Unlike SetModified(false), this clears both marks.
  everModified_ = false;
}

void TWdgBaseEntryField::DoOnChange() {
  if (!settingValue_ && OnChange) OnChange(this);
}

int TWdgBaseEntryField::RunUserValidation(int code) {
  // The guard stops a validation started from inside the handler from calling it again; the code
  // then comes back as given.
  if (inUserValidation_ || !OnUserValidation) return code;
  inUserValidation_ = true;
  OnUserValidation(this, code);
  inUserValidation_ = false;
  // The handler takes code by reference, so any value it sets is the one returned.
  return code;
}
