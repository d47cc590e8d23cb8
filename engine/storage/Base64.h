#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

// Standard Base64 (RFC 4648 alphabet, with padding).
class Base64 {
 public:
  static std::string encode(std::string_view bytes);
  // Nothing when the text is not padded standard Base64.
  static std::optional<std::string> decode(std::string_view text);
};

}  // namespace carom
