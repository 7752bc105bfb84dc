/*
 * Takes CAP_CHOWN, CAP_FOWNER and CAP_FSETID, and unless ReadAndWritten the two DAC capabilities
 * too, out of the calling thread's effective set with raw capget and capset. The destructor writes
 * the saved effective words back. Without effective uid 0 the thread counts as plain at once; a
 * failed capget or capset leaves Plain() false.
 */
#include "PlainUser.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// The capabilities a thread's effective set holds apply to that thread alone.
bool Capabilities(__user_cap_data_struct (&data)[2], bool set) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

constexpr unsigned kChangingOthersFiles = (1u << CAP_CHOWN) | (1u << CAP_FOWNER) | (1u << CAP_FSETID);
constexpr unsigned kUsingOthersFiles = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
} // namespace

ScopedPlainUser::ScopedPlainUser(Files files) {
  if (::geteuid() != 0) {
    plain_ = true;
    return;
  }
  __user_cap_data_struct data[2] = {};
  if (!Capabilities(data, false)) return;
  kept_[0] = data[0].effective;
  kept_[1] = data[1].effective;
  // Every capability named here is below 32, so only the first word needs changing.
  data[0].effective &= ~(kChangingOthersFiles | (files == Files::ReadAndWritten ? 0u : kUsingOthersFiles));
  dropped_ = Capabilities(data, true);
  plain_ = dropped_;
}

ScopedPlainUser::~ScopedPlainUser() {
  if (!dropped_) return;
  __user_cap_data_struct data[2] = {};
  if (!Capabilities(data, false)) return;
  data[0].effective = kept_[0];
  data[1].effective = kept_[1];
  Capabilities(data, true);
}
