/*
 * Finds a difficulty by comparing the text with a fixed table of names.
 */
#include "levels/difficulty/PlayerDifficulty.h"

#include <array>
#include <utility>

namespace carom {

PlayerDifficulty fastParsePlayerDifficulty(std::optional<std::string_view> text, PlayerDifficulty defaultValue) {
  // The size is written out: raising it without adding an entry would leave a pair with an empty
  // name, which an empty text would then match.
  static constexpr std::array<std::pair<std::string_view, PlayerDifficulty>, 5> parseMap{{
      {"veryeasy", PlayerDifficulty::veryEasy},
      {"easy", PlayerDifficulty::easy},
      {"normal", PlayerDifficulty::normal},
      {"hard", PlayerDifficulty::hard},
      {"veryhard", PlayerDifficulty::veryHard},
  }};
  if (!text) return defaultValue;
  for (const auto& [name, difficulty] : parseMap) {
    if (name == *text) return difficulty;
  }
  return defaultValue;
}

}  // namespace carom
