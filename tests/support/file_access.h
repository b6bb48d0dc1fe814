// Makes file permissions bite in a test that runs as root: while an instance lives, the calling
// thread holds no capability that overrides them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), as a
// player's own process would not. Outside root it changes nothing.
#pragma once

class PermissionsApply {
 public:
  PermissionsApply();
  ~PermissionsApply();
  PermissionsApply(const PermissionsApply&) = delete;
  PermissionsApply& operator=(const PermissionsApply&) = delete;

 private:
  bool dropped_ = false;
  unsigned effective_[2] = {0, 0};
};
