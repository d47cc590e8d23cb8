#pragma once

namespace carom {

// Whether this build is older than the oldest one the configuration still supports.
class UpdateNeededCheck {
 public:
  static constexpr const char* kBuildNumberKey = "buildNumber";
  static constexpr const char* kMinimumBuildNumberKey = "minimum build number";
  static constexpr int kDefaultMinimumBuildNumber = 9379;

  // A build without a build number counts as 0.
  static bool needsToShowUpdatePanel();
};

}  // namespace carom
