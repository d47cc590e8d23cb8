#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace carom {

// SHA-256 digests as 64 lower-case hex digits. Callable from any thread.
class Sha256 {
 public:
  static std::string hex(std::span<const std::uint8_t> bytes);
  static std::string hex(std::string_view text);
};

}  // namespace carom
