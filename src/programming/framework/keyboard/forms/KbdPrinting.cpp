/*
 * Keeps the printer hooks in one function-local static that Current and Scoped share. The defaults
 * list the system's printers and run a QPrintDialog.
 */
#include "programming/framework/keyboard/forms/KbdPrinting.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace KbdPrinting {
namespace {
Hooks& Installed() {
  static Hooks hooks{[] { return !QPrinterInfo::availablePrinters().isEmpty(); },
                     [](QPrinter& printer, QWidget* parent) {
                       QPrintDialog dialog(&printer, parent);
                       return dialog.exec() == QDialog::Accepted;
                     }};
  return hooks;
}
} // namespace

const Hooks& Current() { return Installed(); }

// The hooks in force are saved and replaced, and the destructor puts them back, so nested scopes
// unwind in reverse order.
Scoped::Scoped(Hooks hooks) : previous_(Installed()) { Installed() = std::move(hooks); }

Scoped::~Scoped() { Installed() = std::move(previous_); }
} // namespace KbdPrinting
