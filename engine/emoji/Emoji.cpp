/*
 * Builds one hash map from the run and flag tables on first use and answers lookups from it. Keys
 * are stored with their colons, and a miss hands the caller's own view back.
 */
#include "engine/emoji/Emoji.h"

#include <string>
#include <unordered_map>

#include "engine/emoji/EmojiTable.h"
#include "engine/text/AsciiCase.h"
#include "platform/text/Utf8.h"

namespace carom {

namespace {
using EmojiMap = std::unordered_map<std::string, std::string, AsciiCaseHash, AsciiCaseEqual>;

std::string token(std::string_view name) { return ":" + std::string(name) + ":"; }

// Flags are the two regional-indicator letters with a blank between them, not a joined pair.
std::string flagText(std::string_view country) {
  // The country must be two capital letters: "US" gives 0x1F1E6 + 20 and 0x1F1E6 + 18.
  constexpr char32_t kRegionalIndicatorA = 0x1F1E6;
  std::string text;
  Utf8::append(text, kRegionalIndicatorA + static_cast<char32_t>(country[0] - 'A'));
  text += ' ';
  Utf8::append(text, kRegionalIndicatorA + static_cast<char32_t>(country[1] - 'A'));
  return text;
}

const EmojiMap& emojiMap() {
  static const EmojiMap map = [] {
    EmojiMap built(1024);
    for (const EmojiRun& run : EmojiTable::runs()) {
      char32_t codePoint = run.firstCodePoint;
      for (std::string_view name : run.names) {
        std::string emoji;
        Utf8::append(emoji, codePoint++);
        // emplace keeps the first entry, so a repeated name does not replace it.
        built.emplace(token(name), std::move(emoji));
      }
    }
    for (const EmojiFlag& flag : EmojiTable::flags()) built.emplace(token(flag.name), flagText(flag.country));
    return built;
  }();
  return map;
}
}  // namespace

std::string_view Emoji::Get(std::string_view theKey) {
  if (theKey.empty()) return theKey;
  const EmojiMap& map = emojiMap();
  const auto found = map.find(theKey);
  // The map is not changed once built, so a view into it stays valid.
  return found == map.end() ? theKey : std::string_view(found->second);
}

std::size_t Emoji::size() { return emojiMap().size(); }

}  // namespace carom
