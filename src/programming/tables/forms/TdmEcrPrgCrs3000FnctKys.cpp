/*
 * The catalogue object makes one TFunctionKey per catalogue entry and owns it as a child. Every
 * key routes its DoMaintain to Key000Maintain. KeysByTitle reorders the same key objects by
 * looking up the numbers of the title-sorted catalogue. Key000Maintain turns a key's pattern into
 * a registered form class and runs that form modally over the window's data source.
 */
#include "programming/tables/forms/TdmEcrPrgCrs3000FnctKys.h"

#include "platform/sys/Prompter.h"
#include "programming/tables/forms/TFrmFuncKeyEditor.h"
#include "programming/tables/forms/TFunctionKey.h"
#include "programming/tables/functionkeys/FunctionKeyCatalogue.h"

#include <QHash>
#include <memory>

TdmEcrPrgCrs3000FnctKys::TdmEcrPrgCrs3000FnctKys(QObject* owner) : QObject(owner) {
  for (const FunctionKey& entry : FunctionKeyCatalogue::Entries()) {
    auto* key = new TFunctionKey(this);
    key->Title = entry.Title;
    key->KeyNumber = entry.KeyNumber;
    key->Pattern = entry.Pattern;
    // Capturing this is bounded by ownership: each key is a child of the catalogue and goes with
    // it.
    key->OnMaintain = [this](TFunctionKey& sender) { Key000Maintain(sender); };
    keys_ << key;
  }
}

QList<TFunctionKey*> TdmEcrPrgCrs3000FnctKys::KeysByTitle() const {
  QHash<int, TFunctionKey*> byNumber;
  // If two keys had the same number, insert would keep the later one, and both title positions
  // would receive that key.
  for (TFunctionKey* key : keys_) byNumber.insert(key->KeyNumber, key);
  QList<TFunctionKey*> sorted;
  for (const FunctionKey& entry : FunctionKeyCatalogue::SortedByTitle()) sorted << byNumber.value(entry.KeyNumber);
  return sorted;
}

void TdmEcrPrgCrs3000FnctKys::Key000Maintain(TFunctionKey& sender) {
  // For example, pattern 11 gives the class name "TfrmEcrPrgCrs3000FuncKeysPattern11".
  const QString formClass = QStringLiteral("TfrmEcrPrgCrs3000FuncKeysPattern%1").arg(sender.Pattern);
  // A pattern outside 1 to 14 is refused even when a class with its name is registered.
  if (sender.Pattern < 1 || sender.Pattern > 14 || !TFrmEcrPrgMnt::HasClass(formClass)) {
    Prompter::ShowMessage(QStringLiteral("Unsupported Pattern"));
    return;
  }
  // The form is deleted when exec returns. dtsToUse is dereferenced here, so it must already be
  // set.
  const std::unique_ptr<TFrmEcrPrgMnt> form(TFrmEcrPrgMnt::CreateMnt(formClass, Window, OwnerPrg, *dtsToUse));
  form->setWindowTitle(sender.Title);
  // Only editors derived from TFrmFuncKeyEditor receive the key number. Any other registered form
  // opens without it.
  if (auto* editor = dynamic_cast<TFrmFuncKeyEditor*>(form.get())) editor->Tag = sender.KeyNumber;
  form->exec();
}
