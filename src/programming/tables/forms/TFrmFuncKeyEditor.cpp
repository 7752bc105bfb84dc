/*
 * Every function-key editor is built on the shared maintenance window here. Bind adds the key
 * number, the pattern and, on request, the descriptor and manager controls, then an empty
 * parameter panel that a subclass fills. The first show opens and positions the row before the
 * subclass's LoadParams runs. OK runs the base's accept before the subclass's StoreParams.
 * ReadImage and WriteImage move the key's bytes between the row's "Flag1" and "Params" fields and
 * one block.
 */
#include "programming/tables/forms/TFrmFuncKeyEditor.h"

#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/framework/forms/TPrgDeclaredForm.h"
#include "programming/tables/forms/FnKeyPatterns.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString S(const char* text) { return QString::fromLatin1(text); }
} // namespace

TFrmFuncKeyEditor::TFrmFuncKeyEditor(QWidget* owner, int pattern, bool manager, bool descriptor)
    : TFrmEcrPrgMntCtrl(owner), pattern_(pattern), manager_(manager), descriptor_(descriptor) {
  btnExport->hide();
  btnImport->hide();
}

void TFrmFuncKeyEditor::Bind() {
  TFrmEcrPrgMntCtrl::Bind();
  PrgFormLayout layout;
  layout.controls = {LabelControl(S("dbtKeyNumber"), S("Function Code:"), S("KeyNumber")),
                     LabelControl(S("dbtKeyType"), S("Pattern:"), S("KeyType"))};
  // The constructor's flags decide whether these controls exist at all: pattern 11 asks for the
  // manager box only, while the declared patterns always get a descriptor and a manager box only
  // when their pattern says so.
  if (descriptor_) layout.controls << EditControl(S("edtDescriptor"), S("Descriptor:"), S("Descriptor"));
  if (manager_) layout.controls << CheckControl(S("DBCheckBox1"), S("Manager"), S("Mgr"));
  BuildDeclaredControls(*this, layout);
  auto* params = new QWidget(Client());
  params->setObjectName(S("pnlParams"));
  paramRows_ = new QFormLayout(params);
  paramRows_->setContentsMargins(0, 0, 0, 0);
  // Index 1 puts the parameter panel right after the declared controls in the client's layout. The
  // cast takes that layout to be a QVBoxLayout.
  static_cast<QVBoxLayout*>(Client()->layout())->insertWidget(1, params);
}

void TFrmFuncKeyEditor::showEvent(QShowEvent* event) {
  TFrmEcrPrgMntCtrl::showEvent(event);
  // showEvent comes on every show, but shown_ is never cleared, so finding the row and loading the
  // parameters happen once for the life of the editor object.
  if (shown_) return;
  shown_ = true;
  Guarded([this] {
    FormShow();
    LoadParams();
  });
}

void TFrmFuncKeyEditor::FormShow() {
  TTable& table = *tblToUse;
  if (!table.Active()) table.Open();
  const QString key = QString::number(Tag);
  // When no row has this key number, one is inserted, posted and located again, so the cursor is
  // on the new row before Edit.
  if (!dtsToUse->LocatePrefix({S("KeyNumber")}, {key})) {
    dtsToUse->Insert();
    table.FieldByName(S("KeyNumber")).SetAsInteger(Tag);
    dtsToUse->Post();
    dtsToUse->LocatePrefix({S("KeyNumber")}, {key});
  }
  dtsToUse->Edit();
  // The pattern is stamped on every opening, so a row that held another key type takes this
  // editor's pattern once OK posts it.
  table.FieldByName(S("KeyType")).SetAsInteger(pattern_);
  Binder().Load();
}

void TFrmFuncKeyEditor::reject() {
  // Cancel only drops the unposted edits, such as the stamped KeyType. A row that FormShow
  // appended was already posted.
  Guarded([this] { dtsToUse->Cancel(); });
  TFrmEcrPrgMntCtrl::reject();
}

// With &&, StoreParams runs only when the base accept succeeds, and either one returning false
// refuses OK.
bool TFrmFuncKeyEditor::AcceptRecord() { return TFrmEcrPrgMntCtrl::AcceptRecord() && StoreParams(); }

TEcrBlock TFrmFuncKeyEditor::ReadImage() const {
  TEcrBlock image{};
  // Only the low byte of Flag1 fits in image[0]. The image starts zeroed, so a Params field
  // shorter than kParamsSize, for example 10 bytes, leaves image bytes 11 and up at zero.
  image[0] = quint8(tblToUse->FieldByName(S("Flag1")).AsInteger() & 0xFF);
  const QByteArray params = tblToUse->FieldByName(S("Params")).AsBytes();
  for (int i = 0; i < FnKeyPatterns::kParamsSize && i < params.size(); ++i) image[size_t(i) + 1] = quint8(params[i]);
  return image;
}

void TFrmFuncKeyEditor::WriteImage(const TEcrBlock& image, bool flag1, bool params) {
  if (flag1) tblToUse->FieldByName(S("Flag1")).SetAsInteger(image[0]);
  // The Params field always gets the full kParamsSize bytes that follow image[0], whatever its
  // length was when read.
  if (params)
    tblToUse->FieldByName(S("Params"))
        .SetAsBytes(QByteArray(reinterpret_cast<const char*>(image.data()) + 1, FnKeyPatterns::kParamsSize));
}

tEcrFnct& TFrmFuncKeyEditor::Codecs() const {
  if (EcrPrg) return *EcrPrg;
  // Without a program, every editor shares one tEcrFnct made with nullptr on the first call and
  // kept until exit.
  static const std::unique_ptr<tEcrFnct> plain = tEcrFnct::New<tEcrFnct>(nullptr);
  return *plain;
}
