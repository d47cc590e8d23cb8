/*
 * Keeps a local copy of the player's cloud data and exchanges it with the backend. A login fills
 * the copy and reports to the state store, setters change only the copy, and UploadCloudSave sends
 * it whole.
 */
#include "foundation/cloudsave/BackendCloudSave.h"

#include "engine/logging/KDebug.h"
#include "foundation/state/GameStateController.h"

namespace carom {

BackendCloudSave::BackendCloudSave() : alive_(std::make_shared<bool>(true)) {}

void BackendCloudSave::login() {
  std::weak_ptr<bool> alive = alive_;
  LocalBackendService::shared().deviceLogin(
      [this, alive](const LocalBackendService::Errors& errors, const std::optional<LocalBackendService::Data>& copy) {
        if (alive.expired()) return;
        if (!errors.empty()) {
          KDebug::LogError("[BackendCloudSave] login failed with error: " + errors.front());
          return;
        }
        // Both fields are set before the store is told, because cloudDidUpdate reads the data back
        // through this provider at once. A failed login returns earlier and leaves both as they
        // were.
        loggedIn = true;
        cloudSaveData = copy;
        if (GameStateController* store = GameStateController::instance()) store->cloudDidUpdate(this);
      });
}

void BackendCloudSave::SetCloudSaveStringForKey(std::string_view key, std::string_view value) {
  // Values set before a login are dropped, not queued.
  if (!loggedIn) return;
  if (!cloudSaveData) cloudSaveData.emplace();
  (*cloudSaveData)[std::string(key)] = std::string(value);
}

std::optional<std::string> BackendCloudSave::GetCloudSaveStringForKey(std::string_view key) {
  if (!cloudSaveData) return std::nullopt;
  const auto it = cloudSaveData->find(std::string(key));
  return it == cloudSaveData->end() ? std::nullopt : std::optional<std::string>(it->second);
}

void BackendCloudSave::UploadCloudSave(std::function<void(bool success)> completion) {
  // A request made during an upload is refused with false, not held for later.
  if (!loggedIn || isUploadingCloudSave) {
    if (completion) completion(false);
    return;
  }
  isUploadingCloudSave = true;
  if (!cloudSaveData) cloudSaveData.emplace();
  std::weak_ptr<bool> alive = alive_;
  LocalBackendService::shared().logEvent(
      "UpdateCloudSave", *cloudSaveData,
      [this, alive, completion = std::move(completion)](const LocalBackendService::Errors& errors) {
        if (alive.expired()) return;
        if (!errors.empty()) {
          std::string joined;
          for (const std::string& error : errors) joined += (joined.empty() ? "" : ", ") + error;
          KDebug::LogError("[GameSparksController] LogEventRequest_UpdateCloudSave failed with error: " + joined);
        }
        // Cleared before the completion runs, so the completion can start the next upload itself.
        isUploadingCloudSave = false;
        if (completion) completion(errors.empty());
      });
}

}  // namespace carom
