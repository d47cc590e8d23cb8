#pragma once

#include <functional>
#include <string>
#include <vector>

namespace carom {

// Which levels use each level set: the sets no level uses first, then the used ones, each line
// "id:" and the level ids in quotes inside brackets, or "[NONE] ***".
class LevelSetReport {
 public:
  using LevelsUsingSet = std::function<std::vector<std::string>(const std::string& setID)>;
  static std::string build(std::vector<std::string> setIDs, const LevelsUsingSet& levelsUsing);
};

}  // namespace carom
