#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace carom {

// Turns the bytes of a text file into UTF-8 by its byte-order mark: a UTF-8 mark is dropped,
// UTF-16 LE and BE are converted, and text without a mark is taken as UTF-8 as it is.
class TextDecoding {
 public:
  static std::string toUtf8(std::span<const std::uint8_t> bytes);
  // Unpaired surrogates and a trailing odd byte become U+FFFD.
  static std::string utf16ToUtf8(std::span<const std::uint8_t> bytes, bool bigEndian);
};

}  // namespace carom
