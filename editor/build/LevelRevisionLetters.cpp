/*
 * Steps through the fixed order of revision letters by finding a letter's place and taking its
 * neighbour. An unknown letter has no neighbour either way.
 */
#include "editor/build/LevelRevisionLetters.h"

#include <array>

namespace carom {
namespace {

constexpr std::array<std::string_view, 4> kLetters{"", "a", "b", "c"};

std::optional<std::size_t> placeOf(std::string_view letter) {
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    if (kLetters[i] == letter) return i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> LevelRevisionLetters::next(std::string_view letter) {
  const auto at = placeOf(letter);
  // "c" stands at place 3, and 3 + 1 reaches the size of 4, so nothing follows it.
  if (!at || *at + 1 >= kLetters.size()) return std::nullopt;
  return std::string(kLetters[*at + 1]);
}

std::optional<std::string> LevelRevisionLetters::previous(std::string_view letter) {
  const auto at = placeOf(letter);
  if (!at || *at == 0) return std::nullopt;
  return std::string(kLetters[*at - 1]);
}

}  // namespace carom
