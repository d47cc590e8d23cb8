#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace carom {

class GameStateController;
class ICloudSaveProvider;
class PersistentStorage;

// The state store's side of the cloud save: registers the providers at boot, takes in the copies
// they report, merges a copy of the same game through the per-key handlers once boot has
// completed, holds a copy of another game for the player's choice, and switches to it when the
// player picks it. A copy that is too long or fails its checksum counts as no cloud save. Owned by
// its state store. Main thread only.
class CloudSaveHandOver {
 public:
  static constexpr const char* kChoicePanelName = "SaveGamePanel";
  // Longer copies are refused before parsing; real saves are a few kilobytes.
  static constexpr std::size_t kMaxCloudSaveLength = 4u << 20;

  explicit CloudSaveHandOver(GameStateController& store);
  ~CloudSaveHandOver();

  // The backend client, a provider when it exists; registered after the platform store.
  static void setBackendProvider(ICloudSaveProvider* provider);
  static ICloudSaveProvider* backendProvider();

  // The last step of the store's load: fills the provider list and calls `completion` once the
  // platform store (when enabled and not yet booted) has answered for the first time.
  void registerProviders(std::function<void()> completion);
  // After "BootstrapDidCompleteNotification": the pending choice opens, pending merges run.
  void bootstrapDidComplete();

  void cloudDidUpdate(ICloudSaveProvider* provider);
  void callCloudSaveMergeHandlers();
  void showCloudSaveChoicePanel();
  // The player kept the local save or closed the choice; uploads may go on.
  void cloudSaveChoiceWasClosed();
  void switchToCloudSave();

  std::int32_t getHighestLevelCompleted(bool useCloudSave) const;
  // "cloud_save_last_saved" with the time since the store's "tclkg"; none without that store or text.
  std::optional<std::string> localLastSaveTime() const;
  std::optional<std::string> cloudLastSaveTime() const;
  PersistentStorage* cloudState() const { return cloudState_.get(); }

 private:
  // The provider's copy as a store; none (logged) when it is too long or fails its checksum.
  static std::unique_ptr<PersistentStorage> readCopy(const std::string& text);
  static std::optional<std::string> lastSaveTime(const PersistentStorage* store);

  GameStateController& store_;
  std::unique_ptr<PersistentStorage> cloudState_;
};

}  // namespace carom
