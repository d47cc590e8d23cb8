#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace carom {

// The 48-byte SNTP exchange. The request carries a random stamp in its transmit field; a reply
// counts only when it is a full server answer that echoes that stamp as its origin.
class SntpPacket {
 public:
  static constexpr std::size_t kSize = 48;
  using Bytes = std::array<std::uint8_t, kSize>;

  // Leap indicator 0, version 3, mode 3 (client); bytes 40-47 hold `stamp`.
  static Bytes request(std::uint64_t stamp);
  // A fresh random stamp, never 0.
  static std::uint64_t newStamp();

  // Network time in Unix milliseconds, or the reason the reply is refused.
  struct Reading {
    std::optional<std::int64_t> unixMilliseconds;
    std::string error;
  };
  static Reading read(std::span<const std::uint8_t> reply, std::uint64_t stamp);

  // Seconds and 2^-32 fractions since 1900 to Unix milliseconds (fraction cut to whole ms). Seconds
  // with the top bit clear belong to the era that starts in 2036.
  static std::int64_t unixMilliseconds(std::uint32_t seconds, std::uint32_t fraction);
};

}  // namespace carom
