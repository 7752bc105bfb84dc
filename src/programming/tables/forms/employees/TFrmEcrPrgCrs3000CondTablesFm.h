#pragma once
// The detail window of one condiment table: its number, the number of choices, "Zero
// Entry =" ("Done " or "Not Done"), multiplication, and its 13 PLU numbers, each with the
// descriptor of that PLU in the register's PLU table beside it. A description follows the
// typing: it changes with every key, before the number is stored in the row; a number of
// no PLU, or text that is no whole number, shows none.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"

#include <QList>
#include <memory>

class QLabel;
class QLineEdit;
class TTable;

class TFrmEcrPrgCrs3000CondTablesFm : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  explicit TFrmEcrPrgCrs3000CondTablesFm(QWidget* owner);
  ~TFrmEcrPrgCrs3000CondTablesFm() override;

  // Choices 1..13 at 0..12.
  QList<QLineEdit*> edtPluNum;
  QList<QLabel*> lblDesc;

  void FormActivate() override;
  // A key released in the PLU edit of choice k (from 1).
  void edtPluNumKeyUp(int k);

protected:
  void Bind() override;

private:
  void NameAll();
  void Name(int k);

  std::unique_ptr<TTable> plu_;
};
