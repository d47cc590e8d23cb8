#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace carom {

class HttpRequest;

// One look-up of this device's public address at the IP-echo service, whose answer is an HTML page
// holding "Current IP Address: " and the address. The address is a setting; only https, or http to
// this machine, is asked. Main thread only.
class PublicIpLookup {
 public:
  static constexpr const char* kUrlKey = "ip echo url";
  static constexpr long kTimeoutSeconds = 15;
  static constexpr const char* kFailed = "Error";

  // Starts the exchange; an unusable address fails at the first poll.
  PublicIpLookup();
  ~PublicIpLookup();
  PublicIpLookup(const PublicIpLookup&) = delete;
  PublicIpLookup& operator=(const PublicIpLookup&) = delete;

  // The address once the exchange ended ("Error" when it failed); none while it runs.
  std::optional<std::string> poll();

  // The text after "Current IP Address: " up to the next tag, trimmed; none when the marker is missing.
  static std::optional<std::string> addressInPage(std::string_view page);

 private:
  std::shared_ptr<HttpRequest> request_;
};

}  // namespace carom
