/*
 * Implements the progress store on ordinary maps and a set, so its contents last only as long as
 * the object. Their transparent comparison lets lookups use a string_view without building a
 * string.
 */
#include "levels/progress/MemoryProgressStore.h"

#include "engine/config/MathExtensions.h"

namespace carom {

std::optional<std::string> MemoryProgressStore::playerStringForKey(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void MemoryProgressStore::setPlayerStringForKey(std::string_view key, std::string value) {
  values_.insert_or_assign(std::string(key), std::move(value));
}

int MemoryProgressStore::playerIntForKey(std::string_view key, int defaultValue) const {
  return MathExtensions::parseInt(playerStringForKey(key), defaultValue);
}

// Flags are locked until unlockItem has been called for them, including unknown ones.
bool MemoryProgressStore::itemIsLocked(std::string_view unlockFlag) const { return !unlocked_.contains(unlockFlag); }

void MemoryProgressStore::addCloudSaveMergeHandler(std::string_view key, MergeHandler handler) {
  mergeHandlers_.insert_or_assign(std::string(key), std::move(handler));
}

// The stored values are not touched here; taking over a cloud text is up to its handler, and keys
// without one are skipped.
void MemoryProgressStore::mergeCloudCopy(const std::map<std::string, std::string>& cloud) {
  for (const auto& [key, text] : cloud) {
    const auto handler = mergeHandlers_.find(key);
    if (handler != mergeHandlers_.end()) handler->second(text);
  }
}

}  // namespace carom
