/*
 * Looks up event texts in two ways: one takes whatever the lookup answers, the other checks for
 * the key first, so a caller can leave out a text that is absent.
 */
#include "meta/events/EventTexts.h"

#include "ui/localization/LocalizationController.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {

std::string EventTexts::text(std::string_view key) { return LocalizedTextLookup::stringForKey(key); }

std::optional<std::string> EventTexts::textIfPresent(std::string_view key) {
  const LocalizationController* texts = LocalizationController::instance();
  if (texts == nullptr || !texts->keyExists(key)) return std::nullopt;
  return LocalizedTextLookup::stringForKey(key);
}

}  // namespace carom
