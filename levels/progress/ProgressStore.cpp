/*
 * Holds the process-wide progress store and fills the slot with a memory store if it is needed
 * while empty.
 */
#include "levels/progress/ProgressStore.h"

#include "engine/logging/KDebug.h"
#include "levels/progress/MemoryProgressStore.h"

namespace carom {

std::shared_ptr<ProgressStore>& ProgressStore::installed() {
  static std::shared_ptr<ProgressStore> store;
  return store;
}

ProgressStore& ProgressStore::shared() {
  std::shared_ptr<ProgressStore>& store = installed();
  if (!store) {
    KDebug::LogWarning("[ProgressStore] No game-state store installed; progress is kept in memory only");
    store = std::make_shared<MemoryProgressStore>();
  }
  return *store;
}

// Replaces the shared store without copying its contents; references from shared() stay valid only
// while something still owns the old store.
void ProgressStore::install(std::shared_ptr<ProgressStore> store) { installed() = std::move(store); }

}  // namespace carom
