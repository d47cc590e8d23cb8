/*
 * Reads and writes the heart state as a list without field names, so load and save must handle the
 * items in the same order.
 */
#include "economy/hearts/LifeCountState.h"

#include "foundation/state/GameStateList.h"

namespace carom {
namespace {

constexpr int kItemsWithInfiniteStretch = 5;

}  // namespace

LifeCountState LifeCountState::load() {
  GameStateList list(gameStateKey);
  LifeCountState state;
  state.regenerationElapsed = list.nextFloat(0.0f);
  state.livesLeft = list.nextInt(kMissingLivesLeft);
  state.extraLife = list.nextInt(0);
  // The count tells whether a stretch was stored: three items leave infinite unset, five fill it.
  if (list.stateCount() == kItemsWithInfiniteStretch) {
    InfiniteStretch stretch;
    stretch.durationSeconds = list.nextFloat(0.0f);
    stretch.elapsedSeconds = list.nextFloat(0.0f);
    state.infinite = stretch;
  }
  return state;
}

void LifeCountState::save() const {
  GameStateList list(gameStateKey);
  // Emptied first, so that the pushes build a new list and no old stretch stays behind the three
  // basic items.
  list.reset();
  list.pushFloatState(regenerationElapsed);
  list.pushState(static_cast<std::int32_t>(livesLeft));
  list.pushState(static_cast<std::int32_t>(extraLife));
  if (infinite) {
    list.pushFloatState(infinite->durationSeconds);
    list.pushFloatState(infinite->elapsedSeconds);
  }
  list.save(false);
}

}  // namespace carom
