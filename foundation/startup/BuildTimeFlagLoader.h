#pragma once

#include <string>
#include <vector>

#include "engine/boot/BootableComponent.h"

namespace carom {

class BuildTimeConfig;

// Copies the build's flag words, then the command line's, into the configuration key store, once
// per process (the key store outlives a reload of the start-up scene), and counts the boot in the
// device preferences.
class BuildTimeFlagLoader : public BootableComponent {
 public:
  static constexpr const char* kDidBootKey = "BuildTimeFlagLoaderDidBoot";
  static constexpr const char* kBootCounterKey = "bootCounter";
  static constexpr const char* kFlagsAddedNotification = "BuildTimeFlagsAddedToEnvironment";

  // The build's word list; scene data.
  const BuildTimeConfig* buildTimeConfigTemplate = nullptr;

  void bootstrap(BootCompletion completion) override;

 private:
  // Copies each flag with a value; answers them as "key = value" texts, in order.
  std::vector<std::string> copyFlags(const BuildTimeConfig& config) const;
};

}  // namespace carom
