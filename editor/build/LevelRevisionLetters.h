#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

// The revisions of a level number in order: "" (the level itself), "a", "b", "c".
struct LevelRevisionLetters {
  static std::optional<std::string> next(std::string_view letter);
  static std::optional<std::string> previous(std::string_view letter);
};

}  // namespace carom
