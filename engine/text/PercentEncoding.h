#pragma once

#include <string>
#include <string_view>

namespace carom {

// Text put into a web address as one value: every byte but the unreserved ones (letters, digits,
// "-", ".", "_", "~") becomes "%XX" with upper-case hex digits, so "+", "/", "=", "&", spaces and
// UTF-8 survive the trip to the server unchanged.
class PercentEncoding {
 public:
  static std::string encode(std::string_view text);
};

}  // namespace carom
