#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace carom {

// UTF-8 <-> UTF-16 code units, lossless in both directions: a lone surrogate is carried as its
// own three-byte sequence (WTF-8), so scrambled save texts survive the trip to disk and back.
// Bytes that are not UTF-8 at all decode to U+FFFD.
class Utf16Text {
 public:
  static std::u16string fromUtf8(std::string_view utf8);
  static void appendFromUtf8(std::u16string& out, std::string_view utf8);
  static std::string toUtf8(std::u16string_view units);
  static void appendToUtf8(std::string& out, std::u16string_view units);

  // Sum of the UTF-16 units of a UTF-8 text, each taken unsigned, wrapping in 32 bits.
  static std::int32_t unitSum(std::string_view utf8);
  static std::int32_t unitSum(std::u16string_view units);
};

}  // namespace carom
