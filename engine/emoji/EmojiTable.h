#pragma once

#include <string_view>
#include <vector>

namespace carom {

// Short names for consecutive code points: `names[i]` is the emoji at `firstCodePoint + i`.
struct EmojiRun {
  char32_t firstCodePoint;
  std::vector<std::string_view> names;
};

// A flag short name and its two-letter country code.
struct EmojiFlag {
  std::string_view name;
  std::string_view country;
};

// The source data of the emoji short names.
class EmojiTable {
 public:
  static const std::vector<EmojiRun>& runs();
  static const std::vector<EmojiFlag>& flags();
};

}  // namespace carom
