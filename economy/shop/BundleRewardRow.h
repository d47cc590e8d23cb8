#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

// The picture and amount a shop entry shows for one non-coin reward "id:count": ingredients,
// fully crafted patterns, infinite hearts, boosts and powerups get a row, anything else none. A
// reward that is not exactly two fields is logged and gets none.
struct BundleRewardRow {
  std::string iconArt;
  std::string amount;

  static std::optional<BundleRewardRow> forReward(std::string_view reward);
};

}  // namespace carom
