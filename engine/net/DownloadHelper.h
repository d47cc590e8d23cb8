#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/net/DownloadType.h"
#include "engine/net/FinishedDownload.h"
#include "platform/core/Routine.h"

namespace carom {

class Component;

// Fetches one web resource as a routine on a host component and reports through one of two
// callbacks tagged with the caller's download id. When the host goes away first, the exchange is
// dropped and no callback runs. Only https addresses are fetched. Addresses are logged without
// their query (it may carry tokens).
// Main thread only.
class DownloadHelper {
 public:
  static constexpr float kDefaultTimeout = 15.0f;
  static constexpr float kInternetCheckTimeout = 50.0f;
  // The configuration key of the page the internet check fetches (a deployment setting).
  static constexpr const char* kInternetCheckKey = "internetCheckURL";

  using CompletionAction = std::function<void(const std::string& downloadID, const FinishedDownload& request)>;
  using ErrorAction = std::function<void(const std::string& downloadID, const std::string& message)>;

  static void download(Component& host, std::string url, CompletionAction completionAction, ErrorAction errorAction,
                       std::string downloadID, DownloadType downloadType = DownloadType::Standard);
  // The timeout in seconds is rounded to a whole second (halves to even); below 1 s it is logged
  // and 15 s is used.
  static void download(Component& host, std::string url, CompletionAction completionAction, ErrorAction errorAction,
                       std::string downloadID, float timeout, DownloadType downloadType);

  static void checkInternetConnection(Component& host, std::function<void()> successAction,
                                      std::function<void()> failureAction);

  // The address up to its query or fragment.
  static std::string withoutQuery(std::string_view url);
  // The whole seconds a timeout gives; 0 or less means invalid.
  static long wholeSeconds(float timeout);

 private:
  static Routine doDownload(std::string url, CompletionAction completionAction, ErrorAction errorAction,
                            std::string downloadID, float timeout, DownloadType downloadType);
  static Routine doInternetCheck(std::string url, std::function<void()> successAction,
                                 std::function<void()> failureAction);
};

}  // namespace carom
