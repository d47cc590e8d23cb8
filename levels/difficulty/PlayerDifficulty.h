#pragma once

#include <optional>
#include <string_view>

namespace carom {

enum class PlayerDifficulty { veryEasy = 0, easy = 1, normal = 2, hard = 3, veryHard = 4 };

// "veryeasy", "easy", "normal", "hard", "veryhard" (exact, lower case); the default otherwise.
PlayerDifficulty fastParsePlayerDifficulty(std::optional<std::string_view> text, PlayerDifficulty defaultValue);

}  // namespace carom
