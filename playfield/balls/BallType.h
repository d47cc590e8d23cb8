#pragma once

#include <cstdint>
#include <string>

namespace carom {

// The kinds of ball; the values order the inventory (higher flies first).
enum class BallType : std::int32_t { standard = 1, super = 2, bomb = 5 };

// The member name, used in sound event keys.
std::string ballTypeName(BallType type);

}  // namespace carom
