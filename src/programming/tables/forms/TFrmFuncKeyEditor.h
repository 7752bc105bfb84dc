#pragma once
// What every function-key parameter editor shares. The editor edits the row of the
// function-key table whose "KeyNumber" is its Tag: when it first shows, it finds that
// row (appending it, posted, when the table lacks it), puts it into edit mode, stamps
// "KeyType" with its own pattern number and loads its parameter controls. OK stores the
// bound controls and the parameters, then posts and closes; Cancel drops the changes (a
// row the editor had to append stays, with key type 0).
//
// The parameters are loaded once a showing: loading again on every activation would
// put back the row's values over what the user had typed but not yet stored, whenever a
// message box closed over the editor.
//
// The key's flag byte and parameter bytes travel as one image (FnKeyPatterns).
#include "model/EcrBlock.h"
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"

class QFormLayout;
class tEcrFnct;

class TFrmFuncKeyEditor : public TFrmEcrPrgMntCtrl {
  Q_OBJECT
public:
  int Tag = 0; // the key's number

  int Pattern() const { return pattern_; }
  // Finds or appends the key's row, edits it and stamps the key type.
  void FormShow();
  bool AcceptRecord() override;
  void reject() override;

  virtual void LoadParams() = 0;
  // Refuses (false) when a field check corrected a value; raises when a value cannot be
  // stored (not a number, wider than its field).
  virtual bool StoreParams() = 0;

protected:
  TFrmFuncKeyEditor(QWidget* owner, int pattern, bool manager, bool descriptor);
  void Bind() override;
  void showEvent(QShowEvent* event) override;

  // The rows under the common controls in which an editor puts its own.
  QFormLayout* ParamRows() const { return paramRows_; }
  // The row's flag byte and 24 parameter bytes (null bytes count as zeros) as one image.
  TEcrBlock ReadImage() const;
  void WriteImage(const TEcrBlock& image, bool flag1, bool params);
  // The register's codecs: the program's when the editor has one.
  tEcrFnct& Codecs() const;

private:
  int pattern_;
  bool manager_;
  bool descriptor_;
  bool shown_ = false;
  QFormLayout* paramRows_ = nullptr;
};
