#pragma once

namespace carom {

// The developer aids behind configuration key "showDebugButtons" (board checks, forced boost
// lessons, the clock's manipulation panel, the compound analytics level id). Configuration may come
// from remote values, so the key counts only where the app has said this is a developer build.
class DebugButtons {
 public:
  static constexpr const char* kKey = "showDebugButtons";

  // Set by the app in a developer build; a release build leaves it off.
  static inline bool developmentBuild = false;

  static bool areOn();
};

}  // namespace carom
