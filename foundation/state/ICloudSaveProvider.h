#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace carom {

// A cloud store that keeps a copy of the whole game state: the plain save text under "gamestate"
// and its game id under "gameid". Providers are process-wide and outlive the state store that
// lists them. Main thread only.
class ICloudSaveProvider {
 public:
  virtual ~ICloudSaveProvider() = default;

  // Whether the provider can take an upload now.
  virtual bool CloudSaveIsReady() = 0;
  // Stores a text in the provider's local copy of its cloud data.
  virtual void SetCloudSaveStringForKey(std::string_view key, std::string_view text) = 0;
  virtual std::optional<std::string> GetCloudSaveStringForKey(std::string_view key) = 0;
  // Sends the local copy; `completion` (may be empty) receives whether it arrived.
  virtual void UploadCloudSave(std::function<void(bool success)> completion) = 0;
};

}  // namespace carom
