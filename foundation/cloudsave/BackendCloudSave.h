#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/state/ICloudSaveProvider.h"
#include "platform/services/LocalBackendService.h"

namespace carom {

// The backend client's part as a cloud-save provider, over the local backend stand-in: each
// successful login takes the answer's cloud copy and tells the state store; uploads go out as the
// custom event "UpdateCloudSave", one at a time. Install it with CloudSaveHandOver's
// setBackendProvider before the state store boots. Main thread only.
class BackendCloudSave : public ICloudSaveProvider {
 public:
  BackendCloudSave();

  void login();
  bool IsLoggedIn() const { return loggedIn; }

  bool CloudSaveIsReady() override { return IsLoggedIn(); }
  void SetCloudSaveStringForKey(std::string_view key, std::string_view value) override;
  std::optional<std::string> GetCloudSaveStringForKey(std::string_view key) override;
  void UploadCloudSave(std::function<void(bool success)> completion) override;

  bool loggedIn = false;
  bool isUploadingCloudSave = false;
  std::optional<LocalBackendService::Data> cloudSaveData;

 private:
  // Answers that arrive after this provider is gone are dropped.
  std::shared_ptr<bool> alive_;
};

}  // namespace carom
