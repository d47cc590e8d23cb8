#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace carom {

// Old level patch files ("levelPatch..." in the level store's folder) hold version 1 level lines
// written before the starting ball count had its field: what stands at field 11 there is the start
// row advance. The repair puts the count 3 in front of it. A repaired line keeps the repair's mark,
// an empty field just before that 3, by which a second run knows it and leaves it alone.
class LevelPatchRepair {
 public:
  static constexpr std::string_view kFilePrefix = "levelPatch";
  static constexpr std::string_view kLevelCommand = "defineLevel";
  static constexpr std::size_t kBallCountField = 11;
  static constexpr std::string_view kBallCount = "3";

  // Every patch file of the level store's folder, in name order; the number of them that now read
  // repaired (a file that cannot be read or written is logged and not counted).
  static int fixLevelPatch();
  // Rewrites the file when the repair changes it; false (logged) when it cannot be read or written.
  static bool fixFile(const std::filesystem::path& filePath);

  // Each line ends with a line feed; a last line without one gains it, and no empty line is added.
  static std::string repairedText(std::string_view text);
  // Fields count as the command reader counts them, without the empty ones; a line of another
  // command, with fewer fields or with the mark is returned as it is.
  static std::string repairedLine(std::string_view line);
};

}  // namespace carom
