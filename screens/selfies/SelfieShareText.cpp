/*
 * Builds the caption for a shared selfie by looking up a localised text and putting the world's
 * name into it. A key with no text stands in for its own text, and the "<1>" replacement still
 * runs on it.
 */
#include "screens/selfies/SelfieShareText.h"

#include "engine/random/KuldraRandom.h"
#include "engine/text/StringExtensions.h"
#include "ui/localization/LocalizationController.h"

namespace carom {

std::string SelfieShareText::withWorld(const std::string& key, const std::string& worldName) {
  std::string text = LocalizationController::stringForKey(key).value_or(key);
  StringExtensions::ReplaceAll(text, "<1>", worldName);
  return text;
}

std::string SelfieShareText::pick(const std::vector<std::string>& keys, const std::string& worldName) {
  // Returning here also keeps an empty list from using up one of the seeded draws.
  if (keys.empty()) return {};
  const auto at = KuldraRandom::Range(0, static_cast<std::int32_t>(keys.size()));
  return withWorld(keys[static_cast<std::size_t>(at)], worldName);
}

}  // namespace carom
