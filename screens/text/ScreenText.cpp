#include "screens/text/ScreenText.h"

#include <map>

#include "foundation/clock/LocalizedTextLookup.h"

namespace carom {
namespace {

const std::map<std::string, std::string, std::less<>>& english() {
  static const std::map<std::string, std::string, std::less<>> texts{
      {"achievement_level", "Level <1>"},
      {"menu_level_title", "Level <1>"},
      {"menu_level_objective_clearall", "Clear every block in <1> rows"},
      {"menu_level_objective_gems", "Collect <1> gems"},
      {"menu_level_objective_pinatas", "Smash <1> piñatas"},
      {"menu_level_objective_pineapples", "Free <1> pineapples"},
      {"menu_level_objective_oozes", "Pop <1> oozes"},
      {"menu_level_objective_painting2", "Paint <1> blocks"},
      {"menu_level_high_score", "Best: <1>"},
      {"menu_level_boosts", "Start with a boost"},
      {"menu_play", "Play"},
      {"menu_continue", "Continue"},
      {"menu_share", "Share"},
      {"menu_leaderboard_you", "You"},
      {"menu_level_end_perfect", "Perfect!"},
      {"menu_level_end_good", "Level Complete!"},
      {"daily_challenge_title", "Daily Challenge"},
      {"menu_leaderboard_login", "Log in to see your friends"},
      {"menu_leaderboard_no_scores", "No scores yet"},
      {"tutorialv3_press_canofballs", "Tap to start with extra balls!"},
      {"tutorialv3_press_bouncevision", "Tap to start with Bounce Vision!"},
      {"tutorialv3_press_superwumble", "Tap to start with a Super Ball!"},
  };
  return texts;
}

void replaceAll(std::string& text, std::string_view token, std::string_view value) {
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
    text.replace(at, token.size(), value);
  }
}

}  // namespace

std::string ScreenText::text(std::string_view key) {
  // The installed localisation wins; until one answers with a text of its own, English shows.
  std::string localized = LocalizedTextLookup::stringForKey(key);
  // A missing key comes back empty from the game's library, or as itself from the bare lookup.
  if (!localized.empty() && localized != key) return localized;
  const auto found = english().find(key);
  return found == english().end() ? std::string(key) : found->second;
}

std::string ScreenText::dynamic(std::string_view key, std::string_view one, std::string_view two,
                                std::string_view three) {
  std::string result = text(key);
  replaceAll(result, "<1>", one);
  replaceAll(result, "<2>", two);
  replaceAll(result, "<3>", three);
  return result;
}

std::string ScreenText::groupedNumber(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

}  // namespace carom
