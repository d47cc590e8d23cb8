#pragma once

#include <string>
#include <string_view>

namespace carom {

// The URL-safe base64 alphabet without trailing "=" (as JSON web tokens write their parts).
class Base64Url {
 public:
  static std::string encode(std::string_view bytes);
};

}  // namespace carom
