/*
 * Takes the file-permission overrides out of the calling thread's effective capabilities for the
 * length of a scope. The constructor saves the old effective set and the destructor restores it
 * only if the drop succeeded, so both must run on the same thread.
 */
#include "support/file_access.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool capabilities(__user_cap_data_struct (&data)[2]) {
  // Version 3 spreads the capability bits over two 32-bit structs, hence the array of two; pid 0
  // means the calling thread.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

PermissionsApply::PermissionsApply() {
  __user_cap_data_struct data[2] = {};
  if (!capabilities(data) || (data[0].effective & kOverrides) == 0) return;
  effective_[0] = data[0].effective;
  effective_[1] = data[1].effective;
  // Only the effective set: the permitted set keeps them, so the destructor can take them back.
  data[0].effective &= ~kOverrides;
  dropped_ = setCapabilities(data);
}

PermissionsApply::~PermissionsApply() {
  if (!dropped_) return;
  __user_cap_data_struct data[2] = {};
  if (!capabilities(data)) return;
  data[0].effective = effective_[0];
  data[1].effective = effective_[1];
  setCapabilities(data);
}
