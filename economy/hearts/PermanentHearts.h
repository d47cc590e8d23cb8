#pragma once

namespace carom {

// The hearts the player's durable items add to the maximum. The catalogue defines the items
// "wumble_permanent_heart_1", "_2" and so on (the first missing number ends the series); owning
// "wumble_permanent_heart_pack" counts as owning the whole series. Main thread only.
class PermanentHearts {
 public:
  static constexpr const char* kItemPrefix = "wumble_permanent_heart_";
  static constexpr const char* kPackItem = "wumble_permanent_heart_pack";

  // Asks the installed item catalogue.
  static int extraHearts();
};

}  // namespace carom
