/*
 * Turns UTF-8 into code points and, when parsing tags, keeps a stack of open colours whose top is
 * recorded beside each code point. The two output sequences grow together, so one index serves
 * both. A tag is consumed only once it has been fully understood; otherwise its '<' is taken as an
 * ordinary character and the scan goes on right after it.
 */
#include "platform/text/RichText.h"

#include <map>

#include "platform/text/Utf8.h"

namespace carom {
namespace {

// Decodes one code point at i and moves i past it.
char32_t next(std::string_view s, std::size_t& i) {
  const Utf8::Decoded decoded = Utf8::decode(s, i);
  i += decoded.length;
  return decoded.codePoint;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Rgba> colourValue(std::string_view value) {
  static const std::map<std::string_view, Rgba> names{{"white", Rgba::white()},      {"black", Rgba::black()},
                                                      {"red", {1, 0, 0, 1}},         {"green", {0, 1, 0, 1}},
                                                      {"blue", {0, 0, 1, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
                                                      {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
  if (const auto it = names.find(value); it != names.end()) return it->second;
  if (value.size() != 7 && value.size() != 9) return std::nullopt;
  if (value[0] != '#') return std::nullopt;
  std::uint32_t packed = 0;
  for (std::size_t k = 1; k < value.size(); ++k) {
    const int d = hexDigit(value[k]);
    if (d < 0) return std::nullopt;
    packed = (packed << 4) | static_cast<std::uint32_t>(d);
  }
  // Six digits carry no alpha, so an opaque byte is appended: #FF8000 packs to 0xFF8000 and
  // becomes 0xFF8000FF. Eight digits already fill the 32 bits.
  if (value.size() == 7) packed = (packed << 8) | 0xFF;
  return Rgba::fromHex(packed);
}

}  // namespace

std::u32string RichText::decode(std::string_view utf8) {
  std::u32string out;
  // A code point takes at least one byte, so the byte count is an upper bound.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) out.push_back(next(utf8, i));
  return out;
}

RichText RichText::parse(std::string_view utf8, bool tags) {
  RichText text;
  text.codePoints.reserve(utf8.size());
  std::vector<Rgba> stack;
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (tags && utf8[i] == '<') {
      const std::size_t close = utf8.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = utf8.substr(i + 1, close - i - 1);
        // With no colour open, the closing tag is not consumed and shows as text.
        if (tag == "/color" && !stack.empty()) {
          stack.pop_back();
          i = close + 1;
          continue;
        }
        if (tag.starts_with("color=")) {
          std::string_view value = tag.substr(6);
          // Two characters are required so that a lone quote is not taken for both the opening and
          // the closing one.
          if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
          if (const auto colour = colourValue(value)) {
            stack.push_back(*colour);
            i = close + 1;
            continue;
          }
        }
      }
    }
    text.codePoints.push_back(next(utf8, i));
    text.colours.push_back(stack.empty() ? std::nullopt : std::optional<Rgba>(stack.back()));
  }
  return text;
}

}  // namespace carom
