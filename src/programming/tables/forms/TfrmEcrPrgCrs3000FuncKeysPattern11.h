#pragma once
// The editor of a table look-up key: seven PLU numbers or seven function codes, as its
// "PLU Key" box says. Beside each PLU number stands the descriptor of that PLU in the
// driver's PLU table; in function mode the Function Finder lists the catalogue's codes.
//
// A PLU number the user changed is checked when its edit is left and on OK, never while
// it is typed (the user must be able to type 12 when no PLU 1 exists): a number no PLU has
// shows "Not in PLU File" and the edit goes back to "0". A stored number that the local
// PLU table lacks (one the register sent as FF FF FF too) is kept as it is, its label
// saying "Not in PLU File", unless the user changes it: the cursor passes through it and
// OK keeps it. Without a PLU table to look in, no number is refused.
//
// The edits take typing up to the key's limits (3 digits for a function, 6 for a PLU) and
// show a stored number whole (the register's FF FF reads 65535); OK writes only the
// entries the user changed, so an entry left alone goes back with the bytes it came with.
#include "programming/tables/forms/TFrmFuncKeyEditor.h"

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class TFunctionFinder;

class TfrmEcrPrgCrs3000FuncKeysPattern11 : public TFrmFuncKeyEditor {
  Q_OBJECT
public:
  static constexpr int kEntries = 7;

  explicit TfrmEcrPrgCrs3000FuncKeysPattern11(QWidget* owner);
  ~TfrmEcrPrgCrs3000FuncKeysPattern11() override;

  QCheckBox* cbxPLU = nullptr;
  QWidget* pnlPLU = nullptr;
  QWidget* pnlFunction = nullptr;
  std::array<QLineEdit*, kEntries> PLU{};
  std::array<QLabel*, kEntries> lblDesc{};
  std::array<QLineEdit*, kEntries> Func{};
  TFunctionFinder* grdFunctions = nullptr;

  // The descriptor of the PLU of a code, nullopt for none; the driver's PLU table unless
  // replaced. Without a PLU table (HasPluTable false) nothing is looked up.
  std::function<std::optional<QString>(qint64 code)> PluDescriptor;
  std::function<bool()> HasPluTable;

  void LoadParams() override;
  bool StoreParams() override;
  void cbxPLUClick();

protected:
  void Bind() override;

private:
  QWidget* MakePluPanel();
  QWidget* MakeFunctionPanel();
  // Shows the PLU's descriptor beside the edit, or "Not in PLU File".
  void ShowDescriptor(int entry);
  // A number no PLU has: says so, puts "0" back and answers false.
  bool CheckPlu(int entry);
  // The entry's edit no longer shows what was loaded, or the mode changed.
  bool Changed(int entry) const;

  // The mode loaded: OK checks and writes only the entries changed.
  bool loadedPluMode_ = false;
};
