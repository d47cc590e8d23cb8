/*
 * Checks the UTF-8 helpers in three directions: bytes to code points, code points to bytes and
 * back, and text to capitals. The decoding table runs each input through both surrogate modes and
 * the counter, so the three have to agree on how many replacements a malformed run yields.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/Utf8.h"

namespace carom {
namespace {

std::u32string decodeAll(std::string_view text, Utf8Surrogates surrogates = Utf8Surrogates::Replace) {
  std::u32string out;
  Utf8::forEachCodePoint(
      text, [&](char32_t codePoint) { out.push_back(codePoint); }, surrogates);
  return out;
}

TEST(Utf8, DecodesEachFormAndReplacesMalformedBytes) {
  constexpr char32_t R = Utf8::kReplacement;
  struct Case {
    const char* name;
    std::string_view bytes;
    std::u32string strict;
    std::u32string keepingSurrogates;
  };
  // An overlong form such as E0 80 AF yields one replacement for its whole length, while a cut-off
  // one such as E4 BD yields one per byte. The interrupted case splits its literal because b, c
  // and d are hex digits and would otherwise join the 9F escape.
  const std::vector<Case> cases = {
      {"one byte", "A\x7F", U"A\x7F", U"A\x7F"},
      {"two bytes, lowest and highest", "\xC2\x80\xDF\xBF", U"\u0080\u07FF", U"\u0080\u07FF"},
      {"three bytes", "\xE0\xA0\x80\xE4\xBD\xA0\xEF\xBF\xBF", U"\u0800\u4F60\uFFFF", U"\u0800\u4F60\uFFFF"},
      {"four bytes, lowest and highest", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF",
       U"\U00010000\U0010FFFF"},
      {"overlong forms take their whole length",
       "\xC0\xAF|\xE0\x80\xAF|\xF0\x80\x80\xAF",
       {R, '|', R, '|', R},
       {R, '|', R, '|', R}},
      {"surrogates", "\xED\xA0\x80\xED\xBF\xBF", {R, R}, {0xD800, 0xDFFF}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80\xF7\xBF\xBF\xBF", {R, R}, {R, R}},
      {"cut off at the end: one per byte", "a\xE4\xBD", {'a', R, R}, {'a', R, R}},
      {"interrupted by a new character",
       "\xF0\x9F"
       "bcd",
       {R, R, 'b', 'c', 'd'},
       {R, R, 'b', 'c', 'd'}},
      {"stray continuation and bytes that never lead", "\x80\xBF\xF8\xFF", {R, R, R, R}, {R, R, R, R}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeAll(c.bytes), c.strict) << c.name;
    EXPECT_EQ(decodeAll(c.bytes, Utf8Surrogates::Keep), c.keepingSurrogates) << c.name;
    // A surrogate is one code point whether replaced or kept, so the strict size serves for both
    // modes.
    EXPECT_EQ(Utf8::countCodePoints(c.bytes), c.strict.size()) << c.name;
  }
}

TEST(Utf8, EncodesEveryCodePointItDecodes) {
  // Pairs such as 0x7F and 0x80 sit on either side of a change in encoded length.
  const std::vector<char32_t> points = {0, 0x7F, 0x80, 0x7FF, 0x800, 0xD800, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF};
  for (const char32_t point : points) {
    std::string bytes;
    Utf8::append(bytes, point);
    // Keep is needed for 0xD800, which Replace would turn into the replacement character.
    const Utf8::Decoded back = Utf8::decode(bytes, 0, Utf8Surrogates::Keep);
    EXPECT_EQ(back.codePoint, point) << std::hex << std::uint32_t(point);
    EXPECT_EQ(back.length, bytes.size()) << std::hex << std::uint32_t(point);
  }
  std::string beyond;
  Utf8::append(beyond, 0x110000);
  EXPECT_EQ(beyond, "\xEF\xBF\xBD");
}

TEST(Utf8, CapitalsFollowEachScriptsCaseRules) {
  // Capitals can need more letters than the text, as ß becomes SS, and scripts without case pass
  // through unchanged.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Heroes Journey", "HEROES JOURNEY"},
      {"Путь героев", "ПУТЬ ГЕРОЕВ"},
      {"Voyage des héros", "VOYAGE DES HÉROS"},
      {"Straße", "STRASSE"},
      {"英雄之旅", "英雄之旅"},
      {"رحلة الأبطال", "رحلة الأبطال"},
      {"a\xff", "A\xef\xbf\xbd"},
  };
  for (const auto& [text, capitals] : cases) EXPECT_EQ(Utf8::upperCased(text), capitals) << text;
}

}  // namespace
}  // namespace carom
