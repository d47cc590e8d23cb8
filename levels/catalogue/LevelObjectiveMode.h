#pragma once

#include <optional>
#include <string_view>

namespace carom {

// What wins a level. The values are stored and sent as numbers.
enum class LevelObjectiveMode { clearAll = 0, gems = 1, pinatas = 2, pineapples = 3, oozes = 4, painting = 5 };

// The member name as written in exported level lines ("clearAll", "gems", ...).
std::string_view levelObjectiveModeName(LevelObjectiveMode mode);

}  // namespace carom
