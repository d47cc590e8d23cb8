#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

class RemoteConfigService;

// Which remote values are configuration lines and how they split. A handled key begins with "rc_"
// and, lower-cased, not with "rc_demo_"; its value is lines joined by "[br]".
class RemoteConfigCommands {
 public:
  static bool shouldHandleKey(std::string_view key);
  // The value split at every "[br]", empty pieces included; no value gives no lines.
  static std::vector<std::string> breakdownCommand(const std::optional<std::string>& commandRaw);
  // The first line of a handled key, in the service's key order, that does not begin with "//" and
  // contains the text.
  static std::optional<std::string> findCommandThatContains(const RemoteConfigService& service,
                                                            std::string_view containsSearchString);
};

}  // namespace carom
