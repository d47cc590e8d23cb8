#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace carom {

// One entry of a level's row plan: which row of which level set.
class LevelSetIndicator {
 public:
  LevelSetIndicator(std::string levelSetID, std::int32_t row) : levelID(std::move(levelSetID)), setRow(row) {}

  const std::string levelID;
  const std::int32_t setRow;
};

}  // namespace carom
