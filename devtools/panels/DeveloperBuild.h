#pragma once

#include <optional>
#include <string_view>

namespace carom {

// Whether this is a developer build: the build's own word "-developerBuild yes", compiled in, so
// neither the command line nor remote configuration can turn a release build into one. Every
// developer switch of the configuration asks here first.
class DeveloperBuild {
 public:
  static constexpr const char* kBuildWord = "-developerBuild";
  static constexpr const char* kDebugButtonsKey = "showDebugButtons";

  static bool isOn();
  // A developer switch: the configuration key's bool, honoured only in a developer build.
  static bool switchIsOn(std::string_view key);
  // Tests stand in for the build word; none returns to it.
  static void setForTests(std::optional<bool> on);
};

}  // namespace carom
