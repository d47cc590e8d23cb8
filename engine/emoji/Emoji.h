#pragma once

#include <string_view>

namespace carom {

// Turns an emoji token, a short name between colons (":Smile:", any case), into its emoji in UTF-8.
// The table is built on first use; a lookup is one hash probe without allocation. Main thread only.
class Emoji {
 public:
  // The emoji for a known token; anything else (empty text included) comes back as given, so the
  // answer may point into `theKey`.
  static std::string_view Get(std::string_view theKey);
  // How many tokens the table knows.
  static std::size_t size();
};

}  // namespace carom
