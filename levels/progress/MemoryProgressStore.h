#pragma once

#include <map>
#include <set>
#include <string>

#include "levels/progress/ProgressStore.h"

namespace carom {

// Progress kept in memory: the stand-in until the game-state store is installed, and the store of
// tests, which run a cloud merge through mergeCloudCopy.
class MemoryProgressStore : public ProgressStore {
 public:
  std::optional<std::string> playerStringForKey(std::string_view key) const override;
  void setPlayerStringForKey(std::string_view key, std::string value) override;
  int playerIntForKey(std::string_view key, int defaultValue) const override;
  bool itemIsLocked(std::string_view unlockFlag) const override;
  void addCloudSaveMergeHandler(std::string_view key, MergeHandler handler) override;

  void unlockItem(std::string_view unlockFlag) { unlocked_.emplace(unlockFlag); }
  // Hands every key of the cloud copy that has a handler to that handler.
  void mergeCloudCopy(const std::map<std::string, std::string>& cloud);

 private:
  std::map<std::string, std::string, std::less<>> values_;
  std::set<std::string, std::less<>> unlocked_;
  std::map<std::string, MergeHandler, std::less<>> mergeHandlers_;
};

}  // namespace carom
