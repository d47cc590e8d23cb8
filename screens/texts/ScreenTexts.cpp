/*
 * Answers texts from a fixed English table and fills in a single placeholder. Both functions go
 * through the same lookup, so an unknown key comes back as itself and is then still searched for
 * "<1>".
 */
#include "screens/texts/ScreenTexts.h"

#include <map>

namespace carom {
namespace {

// The table is built on the first call and shared from then on. The transparent comparator
// std::less<> lets find take a string_view without building a string for each lookup.
const std::map<std::string, std::string, std::less<>>& englishTexts() {
  static const std::map<std::string, std::string, std::less<>> texts{
      {"achievement_level", "Level <1>"},
      {"daily_challenge_title", "Daily Challenge"},
      {"menu_level_end_poor", "Out of room!"},
      {"menu_continue", "Keep going?"},
      {"continue_title", "Last chance!"},
      {"menu_forward_control", "Aim: forward"},
      {"menu_reverse_control", "Aim: pull back"},
      {"exit_session_are_you_sure", "Leave this level? You will lose a heart."},
      {"exit_session_infinite_are_you_sure", "Leave this level?"},
      {"exit_session_three_stage_event_are_you_sure", "Leave this level? Your event run ends here."},
      {"life_full", "Full"},
      {"refill_fail_offer_description", "Refill your hearts and try again!"},
      {"refill_fail_offer_banner", "Out of hearts"},
      {"hint_aim_corners", "Aim into a corner: the balls bounce back into the blocks."},
      {"hint_bounce_behind", "Get a ball behind the blocks and it hits them again and again!"},
      {"hint_boosts", "Switch on a boost before the level starts for a head start."},
      {"hint_continue_rows", "A continue pushes the blocks back three rows."},
  };
  return texts;
}

}  // namespace

std::string ScreenTexts::stringForKey(std::string_view key) {
  const auto& texts = englishTexts();
  const auto found = texts.find(key);
  return found == texts.end() ? std::string(key) : found->second;
}

std::string ScreenTexts::withReplacement(std::string_view key, std::string_view replacement1) {
  std::string text = stringForKey(key);
  constexpr std::string_view placeholder = "<1>";
  // The search resumes behind the inserted value, so a value that itself contains "<1>" is not
  // replaced again and the loop ends. For "Level <1>" with "12" the hit is at 6, the text becomes
  // "Level 12" and the next search starts at 8.
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + replacement1.size())) {
    text.replace(at, placeholder.size(), replacement1);
  }
  return text;
}

}  // namespace carom
