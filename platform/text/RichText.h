#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Rgba.h"

namespace carom {

// Text split into code points, each with the colour its tags give it (none = the text's colour).
// Tags: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> (white, black, red, green, blue,
// yellow, orange, grey) up to </color>; they nest. Anything else, a bad tag included, is text.
// Bytes that are not UTF-8 read as U+FFFD.
struct RichText {
  std::u32string codePoints;
  std::vector<std::optional<Rgba>> colours;

  static RichText parse(std::string_view utf8, bool tags = true);
  static std::u32string decode(std::string_view utf8);
};

}  // namespace carom
