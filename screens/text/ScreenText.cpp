/*
 * Looks up screen texts, fills their numbered placeholders and groups the digits of numbers.
 */
#include "screens/text/ScreenText.h"

#include "engine/text/StringExtensions.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {

std::string ScreenText::text(std::string_view key) {
  // A missing key comes back empty from the game's library: show the key rather than a blank.
  std::string localized = LocalizedTextLookup::stringForKey(key);
  return localized.empty() ? std::string(key) : localized;
}

std::string ScreenText::dynamic(std::string_view key, std::string_view one, std::string_view two,
                                std::string_view three) {
  std::string result = text(key);
  // The passes run one after another over the whole text, so a "<2>" inside the first value would
  // be filled by the second pass.
  StringExtensions::ReplaceAll(result, "<1>", one);
  StringExtensions::ReplaceAll(result, "<2>", two);
  StringExtensions::ReplaceAll(result, "<3>", three);
  return result;
}

std::string ScreenText::groupedNumber(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Commas go in from the right so that earlier positions stay valid: 1234567 becomes 1234,567 at
  // position 4 and then 1,234,567 at position 1. The sign is left off until the end so that it is
  // not counted as a digit.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

}  // namespace carom
