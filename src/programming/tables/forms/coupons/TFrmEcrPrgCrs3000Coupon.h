#pragma once
// The detail window of a coupon of the 62-byte layout: descriptor, price, flags, CLU
// number, the start and end dates with their "Disable" boxes, the all-or-any rule, the
// repeat count, the discount and the five links, each with its type ("PLU" or "DC"), its
// number, the quantity it requires and, for a PLU link, the descriptor of the PLU whose
// code it holds.
//
// OK, Next and Prev store everything the window shows, the drop-downs and the dates
// included; Cancel and the close box store nothing. The dates are read when the window
// shows and when its row changes, not on every activation, so a date being changed is
// not lost when the user comes back from another window.
#include "programming/framework/forms/TFrmEcrPrgMntCtrlDtl.h"
#include "programming/tables/coupons/tEcrPrgCrs3000Coupon.h"
#include "programming/tables/forms/coupons/CouponDatePicker.h"

#include <array>
#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class TTable;

class TFrmEcrPrgCrs3000Coupon : public TFrmEcrPrgMntCtrlDtl {
  Q_OBJECT
public:
  explicit TFrmEcrPrgCrs3000Coupon(QWidget* owner);
  ~TFrmEcrPrgCrs3000Coupon() override;

  static constexpr int kLinks = tEcrPrgCrs3000Coupon::kLinks;

  std::unique_ptr<CouponDatePicker> StartDate;
  std::unique_ptr<CouponDatePicker> EndDate;
  QComboBox* cmbAllAny = nullptr;
  std::array<QComboBox*, kLinks> cmbLinkType{};
  std::array<QLineEdit*, kLinks> edtLinkNumber{};
  std::array<QLineEdit*, kLinks> edtReqQty{};
  std::array<QLabel*, kLinks> lblLinkPlu{};

  // The row into edit mode, its empty fields filled, the PLU table looked at afresh.
  void FormActivate() override;
  bool AcceptRecord() override;
  // The descriptor beside each link.
  void RefreshLinkLabels();

protected:
  void Bind() override;
  void showEvent(QShowEvent* event) override;

private:
  QWidget* MainFields();
  QWidget* Flags();
  QWidget* Links();
  void AddDateRow(QGridLayout& grid, int row, const char* caption, CouponDatePicker& date);
  void RefreshLinkLabel(int link);
  void LoadDates();

  // A cursor of the machine's PLU table, for the labels; none without a PLU program.
  std::unique_ptr<TTable> plus_;
};
