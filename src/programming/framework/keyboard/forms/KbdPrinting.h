#pragma once
// Where the keyboard printout asks about printers: whether any is installed, and the
// print dialog that sets one up. Tests put a PDF printer in their place.
#include <functional>

class QPrinter;
class QWidget;

namespace KbdPrinting {
struct Hooks {
  std::function<bool()> hasPrinters;                  // any printer installed
  std::function<bool(QPrinter&, QWidget*)> choose;    // the print dialog; false: cancelled
};
// The hooks in force: the system's printers and print dialog unless a test replaced them.
const Hooks& Current();

// For tests: other hooks for a scope.
class Scoped {
public:
  explicit Scoped(Hooks hooks);
  ~Scoped();
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;

private:
  Hooks previous_;
};
} // namespace KbdPrinting
