/*
 * Converts between UTF-8 and code points by bit arithmetic, with decode as the one judge of what
 * is well formed. The helpers walk a text by the length decode reports, which is never zero, so
 * they always reach the end.
 */
#include "platform/text/Utf8.h"

#include <glib.h>

namespace carom {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
bool isSurrogate(char32_t codePoint) { return codePoint >= 0xD800 && codePoint <= 0xDFFF; }

}  // namespace

Utf8::Decoded Utf8::decode(std::string_view text, std::size_t at, Utf8Surrogates surrogates) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t codePoint = 0;
  // The least value that needs this many bytes, used to detect overlong forms: C0 AF yields 0x2F,
  // below 0x80, and is replaced.
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    return {kReplacement, 1};
  }
  // A text cut off after E2 82 gives two replacements: the lead byte counts alone, then 82 is met
  // as a stray byte.
  if (length > text.size() - at) return {kReplacement, 1};
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[at + k]);
    if (!isContinuation(byte)) return {kReplacement, 1};
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  const bool refused = codePoint < smallest || codePoint > kLastCodePoint ||
                       (surrogates == Utf8Surrogates::Replace && isSurrogate(codePoint));
  return {refused ? kReplacement : codePoint, length};
}

// The caller provides up to kMaxLength bytes, and no terminating zero is written. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
char* Utf8::encode(char32_t codePoint, char* out) {
  if (codePoint > kLastCodePoint) codePoint = kReplacement;
  if (codePoint < 0x80) {
    *out++ = static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (codePoint >> 18));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return out;
}

void Utf8::append(std::string& out, char32_t codePoint) {
  char bytes[kMaxLength];
  out.append(bytes, encode(codePoint, bytes));
}

std::size_t Utf8::countCodePoints(std::string_view text) {
  std::size_t count = 0;
  forEachCodePoint(text, [&](char32_t) { ++count; });
  return count;
}

std::string Utf8::upperCased(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  // Re-encoding what was decoded gives GLib the valid UTF-8 it requires.
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = decode(text, at);
    append(valid, d.codePoint);
    at += d.length;
  }
  // GLib allocates the result, so it is copied and then freed with g_free. Its length can differ
  // from the input's, as when "ß" becomes "SS".
  gchar* upper = g_utf8_strup(valid.data(), static_cast<gssize>(valid.size()));
  std::string result(upper);
  g_free(upper);
  return result;
}

}  // namespace carom
