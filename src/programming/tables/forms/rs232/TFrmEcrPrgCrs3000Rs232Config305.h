#pragma once
// The 3.05 serial-port configuration window: the same controls without boxes, headed by
// bold labels, and the debit card's reader and log ports; every control is shown.
#include "programming/tables/forms/rs232/TFrmEcrPrgCrs3000Rs232Config.h"

class TFrmEcrPrgCrs3000Rs232Config305 : public TFrmEcrPrgCrs3000Rs232Config {
  Q_OBJECT
public:
  explicit TFrmEcrPrgCrs3000Rs232Config305(QWidget* owner) : TFrmEcrPrgCrs3000Rs232Config(owner, true) {}
};
