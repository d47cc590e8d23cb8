#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace carom {

// The level-set files the editor writes, one "<set id>.txt" per set in the editor's level folder of
// the data folder. A set id becomes a file name and configuration text, so only lower-case
// letters, digits, "_" and "-" are allowed in it.
class LevelSetFiles {
 public:
  // Lower case, every " " replaced by "_".
  static std::string normalisedID(std::string_view typed);
  static bool isSafeID(std::string_view id);
  static std::filesystem::path folder();
  static std::filesystem::path pathFor(std::string_view id);
  // Written atomically; false (logged) for an unsafe id or a failed write.
  static bool save(std::string_view id, std::string_view text);
  // The saved text of a set; none when there is no such file or the id is unsafe.
  static std::optional<std::string> savedText(std::string_view id);
  // Runs every saved set file as configuration lines, each set cleared first, so the sets are
  // defined as they were saved.
  static void defineSavedSets(const std::function<void(std::string_view setID)>& clearSet);
};

}  // namespace carom
