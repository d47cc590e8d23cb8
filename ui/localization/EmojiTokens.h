#pragma once

#include <string>
#include <string_view>

namespace carom {

// Emoji tokens in notification texts: a colon, any run of other characters (possibly none) and a
// colon. Scanned left to right, each token is replaced by its emoji (Emoji::Get) and the scan goes
// on after its closing colon; a token the table does not know stays as written. A linear scan, so
// long texts cost no more than their length.
class EmojiTokens {
 public:
  static std::string swapOutEmojiInString(std::string_view text);
};

}  // namespace carom
