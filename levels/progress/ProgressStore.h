#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace carom {

// What the level progress and the dynamic difficulty need of the game-state store: one text per
// short state key, the unlock flags, and the per-key cloud merge handlers. The game-state store
// provides it; until one is installed a memory store stands in (nothing reaches the disk). Main thread.
class ProgressStore {
 public:
  // Receives the cloud copy's raw text of its key.
  using MergeHandler = std::function<void(const std::string& cloudText)>;

  virtual ~ProgressStore() = default;

  virtual std::optional<std::string> playerStringForKey(std::string_view key) const = 0;
  virtual void setPlayerStringForKey(std::string_view key, std::string value) = 0;
  virtual int playerIntForKey(std::string_view key, int defaultValue) const = 0;
  virtual bool itemIsLocked(std::string_view unlockFlag) const = 0;
  // A later handler for the same key replaces the earlier one.
  virtual void addCloudSaveMergeHandler(std::string_view key, MergeHandler handler) = 0;

  // The installed store; a memory store is created on first use when none was installed.
  static ProgressStore& shared();
  static void install(std::shared_ptr<ProgressStore> store);

 private:
  static std::shared_ptr<ProgressStore>& installed();
};

}  // namespace carom
