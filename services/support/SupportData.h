#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/SaveFileDump.h"
#include "platform/core/Component.h"

namespace carom {

class HttpRequest;

// Uploads a support report, the purchase history and every save file, to the support service, so
// support staff can look at the player's state; the upload's id then goes into the issue report.
// Each upload ends in exactly one of its two callbacks. Runs on the scene object "SupportData",
// made on first use. Main thread only.
class SupportData : public Component {
 public:
  static constexpr const char* kObjectName = "SupportData";
  static constexpr const char* kUrlKey = "support data submit url";
  static constexpr const char* kTimeoutKey = "support data submit timeout";
  static constexpr const char* kGameIdKey = "support data game id";
  static constexpr int kDefaultTimeoutSeconds = 10;

  using Success = std::function<void(const std::string& uuid)>;
  using Fail = std::function<void()>;

  static void sendSupportData(const std::string& purchaseJSON, std::vector<SaveFileDump> saveFiles, Success onSuccess,
                              Fail onFail);
  // The document with its fields in order; an empty or malformed history is sent as {}.
  static std::string payload(const std::string& uuid, const std::string& purchaseJSON,
                             const std::vector<SaveFileDump>& encodedSaveFiles);
  // 32 random lower-case hexadecimal digits in groups 8-4-4-4-12.
  static std::string newUuid();

 protected:
  void update() override;
  void onDestroy() override;

 private:
  struct Upload {
    std::shared_ptr<HttpRequest> request;
    std::string uuid;
    Success onSuccess;
    Fail onFail;
  };

  static SupportData* instance();
  static void finish(const Upload& upload);

  std::vector<Upload> uploads_;
};

}  // namespace carom
