#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

// One blocking GET of a remote-configuration document: https only, the server's certificate and
// host name verified, redirects only to https, the body capped. Safe to call from a worker thread.
class RemoteConfigDownload {
 public:
  static constexpr std::size_t kMaxBodyBytes = 1 << 20;
  static constexpr long kTimeoutSeconds = 15;

  // The body of a 200 answer; none (with the reason in `failure`) otherwise.
  static std::optional<std::string> get(std::string_view url, std::string& failure);
  static bool isHttps(std::string_view url);
};

}  // namespace carom
