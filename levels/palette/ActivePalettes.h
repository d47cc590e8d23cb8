#pragma once

#include <string_view>

namespace carom {

// Whether a timed palette is on now, answered by the level catalogue; false (logged by the caller)
// when there is no catalogue yet.
struct ActivePalettes {
  static bool catalogueExists();
  static bool isActive(std::string_view paletteId);
};

}  // namespace carom
