#pragma once

#include <cstdint>
#include <string_view>

namespace carom {

// The boosts a level can start with; stored as a 32-bit integer.
enum class BoostType : std::int32_t {
  none = 0,
  canOfWumbles = 1,
  bounceVision = 2,
  superWumble = 3,
};

// The member's name, for log lines.
std::string_view boostTypeName(BoostType type);

}  // namespace carom
