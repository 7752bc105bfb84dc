/*
 * Shows the registered wait window while the object lives and closes it in the destructor through
 * the function the form filled in, so an empty close means nothing was shown.
 */
#include "platform/sys/TWaitMessage.h"

#include "platform/sys/FormRegistry.h"
#include "platform/sys/PumpDelay.h"
#include "platform/sys/TBusyFlag.h"
#include "platform/sys/UnattendedWork.h"

TWaitMessage::TWaitMessage(const QString& text) {
  if (UnattendedWork::Active() || TBusyFlag::AnyHeld() || !FormRegistry::Has<WaitMessageRequest>()) return;
  WaitMessageRequest request{text, {}};
  FormRegistry::Show(request);
  close_ = std::move(request.close);
  if (close_) PumpMessage(); // lets it paint
}

TWaitMessage::~TWaitMessage() {
  if (close_) close_();
}
