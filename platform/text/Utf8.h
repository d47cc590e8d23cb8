#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace carom {

// Whether U+D800..U+DFFF written as three bytes decode to themselves. Strict UTF-8 replaces them;
// UTF-16 text with an unpaired half keeps it that way on disk (WTF-8) and reads it back as it was.
enum class Utf8Surrogates { Replace, Keep };

// UTF-8 decoding and encoding, one code point at a time. Malformed input never stops a decoder and
// always becomes U+FFFD:
// - a lead byte without all its continuation bytes (cut off at the end or interrupted), a stray
//   continuation byte and a byte that never starts a sequence each count one byte, so decoding
//   goes on with the next byte;
// - a complete sequence that is overlong, beyond U+10FFFF or a refused surrogate counts its whole
//   length.
class Utf8 {
 public:
  static constexpr char32_t kReplacement = U'\uFFFD';
  static constexpr char32_t kLastCodePoint = 0x10FFFF;
  // Enough room for any encoded code point.
  static constexpr std::size_t kMaxLength = 4;

  struct Decoded {
    char32_t codePoint;
    std::size_t length;  // bytes taken, at least one
  };

  // The code point starting at `at`, which must lie inside the text.
  static Decoded decode(std::string_view text, std::size_t at, Utf8Surrogates surrogates = Utf8Surrogates::Replace);

  // Writes the code point at `out` and returns the end. Values beyond U+10FFFF are written as
  // U+FFFD; surrogates as their three bytes, so a lone half survives the trip.
  static char* encode(char32_t codePoint, char* out);
  static void append(std::string& out, char32_t codePoint);

  // Calls visit(codePoint) for each code point of the text, in order.
  template <class Visit>
  static void forEachCodePoint(std::string_view text, Visit&& visit,
                               Utf8Surrogates surrogates = Utf8Surrogates::Replace) {
    for (std::size_t i = 0; i < text.size();) {
      const Decoded next = decode(text, i, surrogates);
      visit(next.codePoint);
      i += next.length;
    }
  }

  // Code points the decoder reads from the text (each U+FFFD it makes counts one).
  static std::size_t countCodePoints(std::string_view text);

  // The text in capitals by the Unicode case rules (scripts without case stay as they are);
  // malformed input becomes U+FFFD first.
  static std::string upperCased(std::string_view text);
};

}  // namespace carom
