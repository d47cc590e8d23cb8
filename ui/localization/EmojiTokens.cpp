/*
 * Copies the text between tokens unchanged and passes each token to Emoji::Get with both its
 * colons. A colon without a partner ends the loop, and the rest is copied as it stands.
 */
#include "ui/localization/EmojiTokens.h"

#include "engine/emoji/Emoji.h"

namespace carom {

std::string EmojiTokens::swapOutEmojiInString(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find(':', at);
    const std::size_t close = open == std::string_view::npos ? open : text.find(':', open + 1);
    if (close == std::string_view::npos) break;
    out.append(text.substr(at, open - at));
    out.append(Emoji::Get(text.substr(open, close - open + 1)));
    at = close + 1;
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace carom
