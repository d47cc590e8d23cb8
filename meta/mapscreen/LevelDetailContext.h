#pragma once

#include <optional>
#include <string>

namespace carom {

// What the level detail screen ("LevelDetailPanel") is opened with: the level, and the revision and
// map it comes from when known.
struct LevelDetailContext {
  int levelNumber = 0;
  std::optional<std::string> levelRevision{};
  std::optional<std::string> map{};
};

}  // namespace carom
