#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

// The stand-in for the hosted game backend's cloud data: a login answers with the player's stored
// "cloudSave" object, and the custom event "UpdateCloudSave" replaces that object with its "DATA".
// The remote store is "backend_cloud_save.json" in a folder (the data folder unless another is set);
// it is a plain local file, not protected in any way. Answers are posted to the main-thread queue,
// so they arrive on the next frame; while a failure text is set every answer carries it as an
// error. Main thread only.
class LocalBackendService {
 public:
  using Data = std::map<std::string, std::string>;
  using Errors = std::vector<std::string>;
  using LoginAnswer = std::function<void(const Errors& errors, const std::optional<Data>& cloudSave)>;
  using EventAnswer = std::function<void(const Errors& errors)>;

  static constexpr const char* kFileName = "backend_cloud_save.json";

  static LocalBackendService& shared();

  void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  std::filesystem::path filePath() const;
  void setFailure(std::optional<std::string> error) { failure_ = std::move(error); }

  void deviceLogin(LoginAnswer answer);
  // Only "UpdateCloudSave" is known here; other events answer with an error.
  void logEvent(std::string_view eventKey, const Data& data, EventAnswer answer);

 private:
  std::optional<Data> storedCloudSave() const;

  std::filesystem::path folder_;
  std::optional<std::string> failure_;
};

}  // namespace carom
