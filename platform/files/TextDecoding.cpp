/*
 * Picks a decoder from the first bytes of a text and hands UTF-16 input, its mark already cut off,
 * to one converter for both byte orders. Input without a mark is copied without checking that it
 * is valid UTF-8. No state is kept between calls.
 */
#include "platform/files/TextDecoding.h"

#include "platform/text/Utf8.h"

namespace carom {
namespace {

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string TextDecoding::toUtf8(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    return {reinterpret_cast<const char*>(bytes.data()) + 3, bytes.size() - 3};
  }
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return utf16ToUtf8(bytes.subspan(2), false);
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return utf16ToUtf8(bytes.subspan(2), true);
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string TextDecoding::utf16ToUtf8(std::span<const std::uint8_t> bytes, bool bigEndian) {
  // Rounds down so unitAt never reads past the end: 5 bytes give 2 units.
  const std::size_t count = bytes.size() / 2;
  auto unitAt = [&](std::size_t i) -> char32_t {
    const std::uint8_t first = bytes[2 * i];
    const std::uint8_t second = bytes[2 * i + 1];
    return bigEndian ? (char32_t(first) << 8 | second) : (char32_t(second) << 8 | first);
  };
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t unit = unitAt(i);
    if (isHighSurrogate(unit) && i + 1 < count && isLowSurrogate(unitAt(i + 1))) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      Utf8::append(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
      ++i;
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      // Only this unit is consumed, so whatever follows a lone high surrogate is still decoded.
      Utf8::append(out, Utf8::kReplacement);
    } else {
      Utf8::append(out, unit);
    }
  }
  if (bytes.size() % 2 != 0) Utf8::append(out, Utf8::kReplacement);
  return out;
}

}  // namespace carom
