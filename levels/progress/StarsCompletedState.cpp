/*
 * Keeps earned stars as bits packed into a list of words that is loaded from and saved to a state
 * list. Level and star are turned into one running bit index, which then gives the word and the
 * bit within it. Single-star access grows the list as needed, while the const totals and dumps
 * stay within the words present. Changes to stars reach the state list only through saveState.
 */
#include "levels/progress/StarsCompletedState.h"

#include <algorithm>
#include <bit>

#include "foundation/state/GameStateList.h"

namespace carom {
namespace {

// Both numbers count from 1. Level 1 star 1 is bit 0; level 7 star 2 is 6 * 5 + 1 = 31, which is
// bit 0 of word 1, so a level's slots can span two words.
int bitIndex(int level, int star) { return (level - 1) * StarsCompletedState::starsPerLevel + (star - 1); }

}  // namespace

StarsCompletedState::StarsCompletedState(std::string stateKey) : stateKey_(std::move(stateKey)) { load(); }

void StarsCompletedState::load() {
  GameStateList stored(stateKey_);
  flags_ = stored.nextIntList();
}

// The word must exist: callers first run ensureWordFor or stay within levelsHeld.
bool StarsCompletedState::bitIsSet(int index) const {
  const std::uint32_t word = static_cast<std::uint32_t>(flags_[index / bitsPerInt]);
  return ((word >> (index % bitsPerInt)) & 1u) != 0;
}

void StarsCompletedState::ensureWordFor(int index) {
  const std::size_t needed = static_cast<std::size_t>(index / bitsPerInt) + 1;
  // Only ever grows, so asking about a low level keeps the words of higher ones.
  if (flags_.size() < needed) flags_.resize(needed, 0);
}

bool StarsCompletedState::starIsAchievedForLevel(int level, int star) {
  const int index = bitIndex(std::max(level, 1), std::clamp(star, 1, starsPerLevel));
  ensureWordFor(index);
  return bitIsSet(index);
}

void StarsCompletedState::setStarForLevel(int level, int star, bool didAchieve) {
  // A star outside the level's slots would write into a neighbouring level, or below bit 0.
  if (level < 1 || star < 1 || star > starsPerLevel) return;
  const int index = bitIndex(level, star);
  ensureWordFor(index);
  // The bit work is done unsigned and cast back, as the words are stored signed.
  std::uint32_t word = static_cast<std::uint32_t>(flags_[index / bitsPerInt]);
  const std::uint32_t mask = 1u << (index % bitsPerInt);
  word = didAchieve ? (word | mask) : (word & ~mask);
  flags_[index / bitsPerInt] = static_cast<std::int32_t>(word);
}

int StarsCompletedState::totalStarsEarnedOnLevel(int level) {
  int earned = 0;
  for (int star = 1; star <= starsPerLevel; ++star) earned += starIsAchievedForLevel(level, star) ? 1 : 0;
  return earned;
}

int StarsCompletedState::totalStars() const {
  // Masks out bit 31, which belongs to no star, so a stored negative word cannot add to the total.
  constexpr std::uint32_t usedBits = (1u << bitsPerInt) - 1;
  int total = 0;
  for (std::int32_t word : flags_) total += std::popcount(static_cast<std::uint32_t>(word) & usedBits);
  return total;
}

// Rounds down to levels whose five slots all fit, which keeps bitIsSet in range: 2 words hold 62
// bits, giving 12 levels and a highest index of 59.
int StarsCompletedState::levelsHeld() const {
  return static_cast<int>(flags_.size()) * bitsPerInt / starsPerLevel;
}

StarsCompletedState::LevelStats StarsCompletedState::calculateAllLevelStats() const {
  LevelStats stats;
  for (int level = 1; level <= levelsHeld(); ++level) {
    for (int star = 1; star <= starsPerLevel; ++star) {
      if (!bitIsSet(bitIndex(level, star))) continue;
      ++stats.allStars;
      if (star == 3) ++stats.thirdStars;
      if (star == 5) ++stats.fifthStars;
    }
  }
  return stats;
}

std::string StarsCompletedState::dumpAllLevels() const {
  std::string dump;
  for (int level = 1; level <= levelsHeld(); ++level) {
    dump += "\nL:" + std::to_string(level);
    // Prints only the first three stars of each level.
    for (int star = 1; star <= 3; ++star) dump += bitIsSet(bitIndex(level, star)) ? " True" : " False";
  }
  return dump;
}

// Saves at once, unlike setStarForLevel.
void StarsCompletedState::clearState() {
  flags_.clear();
  saveState();
}

void StarsCompletedState::saveState() {
  GameStateList stored(stateKey_);
  // The list is reset before the push so that the words replace what was stored instead of
  // following it.
  stored.reset();
  stored.pushListState(flags_);
  stored.save(false);
}

}  // namespace carom
