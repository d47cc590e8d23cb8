#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace carom {

// The set ids of a level entry ("a,b,c") and the distinct ids of a whole level.
struct LevelSetIds {
  static std::vector<std::string> split(std::string_view entry);
  static std::string join(const std::vector<std::string>& ids);
  // In order of first appearance over all entries.
  static std::vector<std::string> distinct(const std::vector<std::string>& entries);
};

}  // namespace carom
