#pragma once

#include "engine/buildflags/DebugButtons.h"

namespace carom {

// A developer build's flag for the debug buttons' aids while it lives, as the app sets it at boot.
class DeveloperBuildFlag {
 public:
  DeveloperBuildFlag() { DebugButtons::developmentBuild = true; }
  ~DeveloperBuildFlag() { DebugButtons::developmentBuild = false; }
  DeveloperBuildFlag(const DeveloperBuildFlag&) = delete;
  DeveloperBuildFlag& operator=(const DeveloperBuildFlag&) = delete;
};

}  // namespace carom
