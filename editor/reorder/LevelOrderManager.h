#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

// Moves levels between ids: the texts of a level under a new id, and the copies and swaps of the
// reorder panel, with their revisions a, b and c. Every result goes into the level store, so it is
// defined at once and again at the editor's next start.
class LevelOrderManager {
 public:
  static constexpr const char* kRevisionLetters = "abc";

  static std::optional<std::string> getUpdatedLevelContents(std::string_view levelId, std::string_view newLevelId);
  static std::optional<std::string> getUpdateBakedLevelContents(std::string_view levelId, std::string_view newLevelId);

  static bool copyLevel(std::string_view source, std::string_view dest);
  static void copyLevelWithAlts(std::string_view sourceID, std::string_view destID);
  static bool swapLevels(std::string_view levelA, std::string_view levelB);
  static void swapLevelsWithAlts(std::string_view sourceID, std::string_view destID);
  static void trySwapAltLevels(std::string_view altA, std::string_view altB);
  static bool renameLevel(std::string_view levelName, std::string_view newName);

 private:
  static bool store(std::string_view level, const std::optional<std::string>& contents,
                    const std::optional<std::string>& baked);
};

}  // namespace carom
