#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

// The player's-language texts of event records: a key's text, or whether the current language has
// it at all (an event's description is optional).
class EventTexts {
 public:
  EventTexts() = delete;

  static std::string text(std::string_view key);
  // None when the current language lacks the key, or no language is loaded.
  static std::optional<std::string> textIfPresent(std::string_view key);
};

}  // namespace carom
