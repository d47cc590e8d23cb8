/*
 * Saves the live state, loads it again through a second store and compares both as text. The
 * checks run in order and the first that fails gives the message.
 */
#include "devtools/autoplay/SavedStateCheck.h"

#include <memory>
#include <optional>

#include "engine/storage/PersistentStorage.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/Objects.h"

namespace carom {

std::string SavedStateCheck::problem() {
  GameStateController* state = findObjectOfType<GameStateController>();
  PersistentStorage* live = state ? state->store() : nullptr;
  if (live == nullptr) return "no live state";
  live->save();
  std::unique_ptr<PersistentStorage> disk = PersistentStorage::storageFromSaveFile();
  // Empty until the callback runs, which tells a load that has not answered yet from one that
  // answered with failure.
  std::optional<bool> loaded;
  disk->loadFromDisk([&loaded](bool success) { loaded = success; });
  disk->saveLocationTerminate();
  if (!loaded) return "the save did not load at once";
  if (!*loaded) return "the newest save does not load";
  if (disk->storeAsString() != live->storeAsString()) return "the save on disk differs from the state in play";
  return {};
}

}  // namespace carom
