#pragma once

#include <string>
#include <string_view>

namespace carom {

// The player-facing text of a key for the screens and heart displays. Until the localisation
// tables are in the game it answers the English text of the keys these screens use, and the key
// itself for any other key, as the localised lookup does for a missing key.
class ScreenTexts {
 public:
  static std::string stringForKey(std::string_view key);
  // The key's text with "<1>" replaced by the value.
  static std::string withReplacement(std::string_view key, std::string_view replacement1);
};

}  // namespace carom
