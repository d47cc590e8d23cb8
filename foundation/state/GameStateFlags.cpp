/*
 * Keeps 32 flags in one integer and hands the whole word to GameStateController after clear, or
 * after setFlag with an index in range. Without a key, save and removeFromState do nothing, so the
 * word lives only in the object. The key is read once, at construction, and setup replaces the
 * word without storing it.
 */
#include "foundation/state/GameStateFlags.h"

#include "foundation/state/GameStateController.h"

namespace carom {

const std::array<std::int32_t, 32>& GameStateFlags::upgradeMasks() {
  static const std::array<std::int32_t, 32> masks = [] {
    std::array<std::int32_t, 32> built{};
    for (std::size_t i = 0; i < built.size(); ++i) built[i] = static_cast<std::int32_t>(std::uint32_t{1} << i);
    return built;
  }();
  return masks;
}

GameStateFlags::GameStateFlags(std::int32_t raw) { setup(raw); }

GameStateFlags::GameStateFlags(std::string key) : stateKey(std::move(key)) {
  setup(GameStateController::playerIntForKey(*stateKey, 0));
}

void GameStateFlags::setup(std::int32_t raw) { flagInt = raw; }

bool GameStateFlags::flagIsSet(std::int32_t i) const {
  if (i < 0 || i >= 32) return false;
  // Tested against zero rather than for a positive result, because bit 31 alone gives a negative
  // number.
  return (flagInt & upgradeMasks()[static_cast<std::size_t>(i)]) != 0;
}

void GameStateFlags::setFlag(std::int32_t i, bool value) {
  if (i < 0 || i >= 32) return;
  const std::int32_t mask = upgradeMasks()[static_cast<std::size_t>(i)];
  // With the word at 1, setting flag 3 uses mask 8 and gives 9; clearing it again gives 1.
  flagInt = value ? (flagInt | mask) : (flagInt & ~mask);
  save();
}

void GameStateFlags::save() {
  if (stateKey) GameStateController::setPlayerIntForKey(*stateKey, flagInt);
}

void GameStateFlags::clear(std::int32_t value) {
  flagInt = value;
  save();
}

void GameStateFlags::removeFromState() {
  if (stateKey) GameStateController::removePlayerKey(*stateKey);
}

}  // namespace carom
