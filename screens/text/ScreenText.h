#pragma once

#include <string>
#include <string_view>

namespace carom {

// The texts of the level screens by localisation key with "<1>".."<3>" filled in. A key the
// localisation lacks shows as itself, so a missing line is visible on screen rather than blank.
class ScreenText {
 public:
  static std::string text(std::string_view key);
  static std::string dynamic(std::string_view key, std::string_view one, std::string_view two = {},
                             std::string_view three = {});
  // A whole number with digit grouping ("12,345").
  static std::string groupedNumber(long long value);
};

}  // namespace carom
