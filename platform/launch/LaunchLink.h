#pragma once

#include <cstddef>
#include <string_view>

namespace carom {

// A link the game was started with: the desktop's handler of the game's URL scheme starts
// `carom <link>`. The link is kept in the device preferences, where the game looks for the links it
// was sent; which scheme the game answers is its own business. Main thread only.
class LaunchLink {
 public:
  static constexpr const char* kPreferenceKey = "url";
  // Links come from outside the game and are kept, read and logged at every map showing: a longer
  // word is no link of ours.
  static constexpr std::size_t kMaxLength = 2048;

  // A word with a scheme ("name://...") and no space or control character, at most kMaxLength long.
  static bool looksLikeLink(std::string_view word);
  // Keeps the link for the game (in the data folder's preferences, saved at once).
  static void keep(std::string_view link);
};

}  // namespace carom
