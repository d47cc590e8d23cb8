#pragma once

#include <any>
#include <string_view>

namespace carom {

// The number a counter's notification carries, or the counter's default when it carries none (or
// something else, which is logged).
class CounterPayload {
 public:
  static int intOr(const std::any& payload, int fallback, std::string_view reader);
};

}  // namespace carom
