/*
 * Converts text between UTF-8 bytes and UTF-16 units, and sums those units. The two append
 * functions do the work: each grows the caller's string to the worst case, writes through a raw
 * pointer and trims to what was written, while fromUtf8 and toUtf8 start them on an empty string.
 * Sequences outside the short paths go through decodeOne, which also moves the caller's index on.
 */
#include "engine/storage/Utf16Text.h"

#include "platform/text/Utf8.h"

namespace carom {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Save texts carry unpaired surrogates as their own three bytes, so they decode to themselves.
char32_t decodeOne(std::string_view s, std::size_t& i) {
  const Utf8::Decoded next = Utf8::decode(s, i, Utf8Surrogates::Keep);
  i += next.length;
  return next.codePoint;
}

// Gives the sum of the two halves for a code point that needs a surrogate pair: U+1F600 splits
// into 0xD83D and 0xDE00, so it counts as 0x1B63D.
std::uint32_t unitSumOf(char32_t cp) {
  if (cp < 0x10000) return cp;
  cp -= 0x10000;
  return (0xD800 + (cp >> 10)) + (0xDC00 + (cp & 0x3FF));
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::u16string Utf16Text::fromUtf8(std::string_view utf8) {
  std::u16string out;
  appendFromUtf8(out, utf8);
  return out;
}

void Utf16Text::appendFromUtf8(std::u16string& out, std::string_view utf8) {
  // Never more units than bytes: size for that, write through a pointer, then trim.
  const std::size_t start = out.size();
  out.resize(start + utf8.size());
  char16_t* write = out.data() + start;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // Scrambled save texts are mostly two-byte sequences; take those without the general decoder.
    const auto b = static_cast<unsigned char>(utf8[i]);
    // Lead bytes 0xC0 and 0xC1 stay out of the two-byte path because they could only start
    // overlong forms; a lead byte without its continuation goes to decodeOne too. C3 A9 gives 3 <<
    // 6 | 0x29, which is 0xE9.
    if (b < 0x80) {
      *write++ = static_cast<char16_t>(b);
      ++i;
    } else if (b >= 0xC2 && b < 0xE0 && i + 1 < utf8.size() &&
               isContinuation(static_cast<unsigned char>(utf8[i + 1]))) {
      *write++ = static_cast<char16_t>((b & 0x1F) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      i += 2;
    } else {
      const char32_t cp = decodeOne(utf8, i);
      if (cp < 0x10000) {
        *write++ = static_cast<char16_t>(cp);
      } else {
        *write++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        *write++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      }
    }
  }
  // The length is measured from the start of the string, so text that was there before the call is
  // kept.
  out.resize(static_cast<std::size_t>(write - out.data()));
}

std::string Utf16Text::toUtf8(std::u16string_view units) {
  std::string out;
  appendToUtf8(out, units);
  return out;
}

void Utf16Text::appendToUtf8(std::string& out, std::u16string_view units) {
  // At most three bytes per unit (a pair takes four for two units).
  const std::size_t start = out.size();
  out.resize(start + units.size() * 3);
  char* write = out.data() + start;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t cp = units[i];
    if (cp < 0x80) {
      *write++ = static_cast<char>(cp);
      continue;
    }
    // A surrogate without its partner skips this branch and is encoded alone. D83D DE00 becomes
    // 0x10000 + 0xF400 + 0x200 = 0x1F600, and the extra step of i passes over the low half.
    if (isHighSurrogate(units[i]) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    write = Utf8::encode(cp, write);
  }
  out.resize(static_cast<std::size_t>(write - out.data()));
}

std::int32_t Utf16Text::unitSum(std::string_view utf8) {
  // Unsigned, because overflow then wraps by definition, where a signed sum would be undefined.
  std::uint32_t sum = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      sum += b;
      ++i;
    } else {
      sum += unitSumOf(decodeOne(utf8, i));
    }
  }
  return static_cast<std::int32_t>(sum);
}

std::int32_t Utf16Text::unitSum(std::u16string_view units) {
  std::uint32_t sum = 0;
  for (const char16_t u : units) sum += u;
  return static_cast<std::int32_t>(sum);
}

}  // namespace carom
